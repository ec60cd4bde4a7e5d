#!/usr/bin/env bash
# quorvin-convert.exe under Wine on the identity table: every icon byte for byte the one the Linux
# program makes, as recorded in the table's SHA-256 list.
#   converter_identity_test.sh WRITE_TABLE_PICTURES.exe QUORVIN_CONVERT.exe RECORD
set -u
here=$(dirname "$0")
write_pictures=$1
converter=$2
record=$3
run() { "$here/wine_run.sh" "$@"; }
# Wine's drive Z: is the Unix root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run "$write_pictures" "$(windows_path "$work/pictures")"
status=$?
[ $status -eq 77 ] && exit 77
[ $status -eq 0 ] || { echo "FAIL: the table's pictures were not written"; exit 1; }

status=0
pictures=()
for picture in "$work"/pictures/*; do
  [ "$(basename "$picture")" = option-sets.tsv ] && continue
  pictures+=("$(windows_path "$picture")")
done
while IFS=$'\t' read -r name arguments; do
  IFS=$'\t' read -ra options <<<"$arguments"
  mkdir -p "$work/icons/$name"
  # Some pictures of the table are refused, so the run reports failures (exit code 1).
  run "$converter" "${options[@]}" -o "$(windows_path "$work/icons/$name")" "${pictures[@]}" \
    >"$work/$name.out" 2>&1
  code=$?
  if [ $code -ne 1 ]; then
    echo "FAIL: $name: exit code $code"
    cat "$work/$name.out"
    status=1
  fi
done <"$work/pictures/option-sets.tsv"

(cd "$work/icons" && sha256sum -c --quiet "$record") && echo "every icon as recorded" || status=1
if [ "$(cd "$work/icons" && ls */*.ico | wc -l)" -ne "$(wc -l <"$record")" ]; then
  echo "FAIL: icons beyond the record"
  status=1
fi
exit $status
