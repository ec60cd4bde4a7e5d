#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks what a desktop finds there: the
# desktop entry and the AppStream metadata validate, the theme icons and the manual pages are where
# they are looked for, the main window's WM_CLASS is the entry's StartupWMClass; then starts the
# installed program in a virtual display (the smoke test).
#   installed_tree_test.sh BUILD_DIR SMOKE_TEST
set -u
build=$1
smoke=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! cmake --install "$build" --prefix "$prefix" >/dev/null; then
  echo "cmake --install failed"
  exit 1
fi

status=0
fail() {
  echo "$*"
  status=1
}
expect() {
  [ -s "$prefix/$1" ] || fail "missing from the installed tree: $1"
}
desktop=share/applications/quorvin.desktop
metainfo=share/metainfo/org.quorvin.quorvin.metainfo.xml
expect bin/quorvin
expect bin/quorvin-convert
expect "$desktop"
expect "$metainfo"
expect share/man/man1/quorvin.1.gz
expect share/man/zh_CN/man1/quorvin.1.gz
expect share/man/man1/quorvin-convert.1.gz
expect share/man/zh_CN/man1/quorvin-convert.1.gz
for size in 16 32 48 128 256; do expect "share/icons/hicolor/${size}x${size}/apps/quorvin.png"; done
[ "$status" -eq 0 ] || exit "$status"

# field KEY: the value of KEY in the desktop entry.
field() { sed -n "s/^$1=//p" "$prefix/$desktop"; }
[ "$(field Exec)" = quorvin ] || fail "Exec is '$(field Exec)'"
[ "$(field Icon)" = quorvin ] || fail "Icon is '$(field Icon)'"
for key in 'Name\[zh_CN\]' GenericName 'GenericName\[zh_CN\]' StartupWMClass; do
  [ -n "$(field "$key")" ] || fail "the desktop entry has no $key"
done
for word in 图标 icon ico favicon; do
  tr ';' '\n' <<<"$(field 'Keywords\[zh_CN\]')" | grep -qx "$word" || fail "Keywords[zh_CN] lacks $word"
done
for word in icon ico favicon; do
  tr ';' '\n' <<<"$(field Keywords)" | grep -qx "$word" || fail "Keywords lacks $word"
done
desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate complains"

# The metainfo alone, then with the desktop entry and icon it points to.
appstreamcli validate --no-net --pedantic "$prefix/$metainfo" || fail "the metainfo does not validate"
appstreamcli validate-tree --no-net --pedantic "$prefix" || fail "the installed tree does not validate"
grep -q '<launchable type="desktop-id">quorvin.desktop</launchable>' "$prefix/$metainfo" ||
  fail "the metainfo does not launch quorvin.desktop"

# The manual pages render without a warning from man or groff, as lintian checks them.
english_pages=(share/man/man1/quorvin.1.gz share/man/man1/quorvin-convert.1.gz)
chinese_pages=(share/man/zh_CN/man1/quorvin.1.gz share/man/zh_CN/man1/quorvin-convert.1.gz)
for page in "${english_pages[@]}" "${chinese_pages[@]}"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
  LC_ALL=C.UTF-8 man -E UTF-8 -l "$prefix/$page" 2>/dev/null | grep -q '^SYNOPSIS\|^概要' ||
    fail "$page has no synopsis"
done
# A line break in the source of a Chinese page must not leave a space between Chinese sentences.
for page in "${chinese_pages[@]}"; do
  stray=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$prefix/$page" 2>/dev/null |
    LC_ALL=C.UTF-8 grep -n '[，。：；、）] ')
  [ -z "$stray" ] || fail "$page has a space after Chinese punctuation: $stray"
done
# The English pages read whole under the C locale, where man draws in ASCII: no warning, and no
# window text lost (an empty quote is a Chinese label groff could not draw).
for page in "${english_pages[@]}"; do
  warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$prefix/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page under the C locale: $warnings"
  shown=$(LC_ALL=C MANWIDTH=80 man -l "$prefix/$page" 2>/dev/null)
  grep -q '^DESCRIPTION' <<<"$shown" || fail "$page under the C locale has no description"
  lost=$(grep -n '""\|\[\]\|()' <<<"$shown")
  [ -z "$lost" ] || fail "$page under the C locale lost text: $lost"
done
[ "$status" -eq 0 ] || exit "$status"

# The installed program runs from its prefix, with nothing of the build tree on its paths.
cd "$prefix"
wm_class=$("$(dirname "$0")/wm_class.sh" "$prefix/bin/quorvin")
case $? in
  0) [ "$wm_class" = "$(field StartupWMClass)" ] ||
       fail "the main window's class is '$wm_class', the entry's StartupWMClass '$(field StartupWMClass)'" ;;
  77) echo "WM_CLASS not checked: $wm_class" ;;
  *) fail "$wm_class" ;;
esac
[ "$status" -eq 0 ] || exit "$status"
exec "$smoke" "$prefix/bin/quorvin"
