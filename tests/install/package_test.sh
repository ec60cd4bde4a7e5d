#!/usr/bin/env bash
# Builds the Debian package from this build tree, as `make package` does from the Release build,
# and checks it: the whole control data with its Depends and Recommends, lintian --pedantic clean
# (scripts/check-package), the manual pages and the metainfo shipped, and the shipped program
# hardened: PIE, RELRO with BIND_NOW, the stack protector and fortified calls.
# Exits 77 (skipped) in a build without Debian's hardening flags (the sanitizer build) or without
# the packaging tools.
#   package_test.sh BUILD_DIR SOURCE_DIR HARDENED
set -u
build=$1
source=$2
hardened=$3

if [ "$hardened" != ON ]; then
  echo "package test skipped: this build has no hardening flags (QUORVIN_HARDEN=$hardened)"
  exit 77
fi
for tool in cpack dpkg-deb fakeroot lintian readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "package test skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  echo "cpack failed:"
  cat "$work/cpack.log"
  exit 1
fi
deb=$(ls "$work"/quorvin_*.deb)

status=0
fail() {
  echo "$*"
  status=1
}

"$source/scripts/check-package" "$deb" || status=1

depends=$(dpkg-deb --field "$deb" Depends)
recommends=$(dpkg-deb --field "$deb" Recommends)
# The libraries come from dpkg-shlibdeps: Qt SVG and libwebp draw and decode two of the formats.
for package in qt6-qpa-plugins fonts-wqy-zenhei libc6 libqt6svg6 libwebp7 libwebpdemux2; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done
for package in qt6-wayland qt6-translations-l10n; do
  grep -q "\b$package\b" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done

files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/quorvin ./usr/share/man/man1/quorvin.1.gz ./usr/share/man/zh_CN/man1/quorvin.1.gz \
  ./usr/bin/quorvin-convert ./usr/share/man/man1/quorvin-convert.1.gz \
  ./usr/share/man/zh_CN/man1/quorvin-convert.1.gz \
  ./usr/share/metainfo/org.quorvin.quorvin.metainfo.xml ./usr/share/applications/quorvin.desktop; do
  grep -qx "$path" <<<"$files" || fail "the package does not ship $path"
done

dpkg-deb --extract "$deb" "$work/root"
for program in "$work/root/usr/bin/quorvin" "$work/root/usr/bin/quorvin-convert"; do
  readelf --file-header "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "the program is not PIE"
  readelf --program-headers "$program" | grep -q GNU_RELRO || fail "the program has no RELRO"
  readelf --dynamic "$program" | grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' || fail "the program lacks BIND_NOW"
  symbols=$(readelf --dyn-syms --wide "$program")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
  fortified=$(grep -o '__[a-z_]*_chk@' <<<"$symbols" | grep -v __stack_chk_fail | sort -u | tr -d @ | tr '\n' ' ')
  [ -n "$fortified" ] || fail "the program calls no fortified function"
  echo "$(basename "$program") hardening: PIE, RELRO, BIND_NOW, stack protector; fortified calls: $fortified"
done
exit "$status"
