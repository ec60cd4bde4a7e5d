#!/usr/bin/env bash
# quorvin.exe under Wine, driven as a user drives it in the display scripts/windows-test started:
# 生成 with no picture shows the "信息：" box and Esc closes it; a picture opened by typing its
# path into the file dialog; 生成; 保存 by typing a path; the saved icon is byte for byte the Linux
# program's (the identity table's record); Esc ends the program with exit code 0.
#   window_test.sh QUORVIN.exe WRITE_TABLE_PICTURES.exe RECORD
set -u
here=$(dirname "$0")
program=$1
write_pictures=$2
record=$3
for tool in xdotool sha256sum; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "no display: run through scripts/windows-test"; exit 77; }
run() { "$here/wine_run.sh" "$@"; }
source "$here/desktop.sh"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
fail() {
  echo "FAIL: $*"
  visible_windows
  [ -n "${shots:-}" ] && import -window root "$shots/failure.png" 2>/dev/null
  exit 1
}

work=$(mktemp -d)
shots=${QUORVIN_WINDOWS_SHOTS:-$work}
# Ending wine's own process leaves the Windows program running (and ctest waiting for it).
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
run "$write_pictures" "$(windows_path "$work/pictures")" || fail "pictures not written"

# A button of the main window's layout, by its centre in client coordinates.
click() {
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool mousemove --window "$main" "$1" "$2" click 1
}
# The dialog that has the keyboard once the main window gave it up: types a path, then Enter.
answer_file_dialog() {
  local dialog=""
  for _ in $(seq 60); do
    dialog=$(xdotool getactivewindow 2>/dev/null)
    [ -n "$dialog" ] && [ "$dialog" != "$main" ] && break
    sleep 0.5
  done
  [ -n "$dialog" ] && [ "$dialog" != "$main" ] || fail "no file dialog came up"
  sleep 1
  # The name field may hold the last name chosen; Wine's edit control has no Ctrl+A.
  xdotool key End shift+Home
  xdotool type --delay 20 "$1"
  xdotool key Return
  gone_dialog=$dialog
  for _ in $(seq 40); do
    xdotool getwindowname "$gone_dialog" >/dev/null 2>&1 || return 0
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] && return 0
    sleep 0.25
  done
}

started=$(date +%s.%N)
run "$program" &
app=$!
main=$(find_window 'Quorvin v2.0') || fail "the main window did not appear"
echo "main window up after $(echo "$(date +%s.%N) - $started" | bc) s"
import -window root "$shots/main.png" 2>/dev/null

click 216 211  # 生成 without a picture
box=$(find_window '信息：') || fail "生成 without a picture showed no 信息： box"
xdotool windowactivate --sync "$box" 2>/dev/null
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Escape
gone '信息：' || fail "Esc did not close the 信息： box"

click 91 176  # 更换图片
answer_file_dialog "$(windows_path "$work/pictures/photo.jpg")"
click 216 211  # 生成
sleep 1
import -window root "$shots/generated.png" 2>/dev/null
click 216 176  # 保存
answer_file_dialog "$(windows_path "$work/saved")"
for _ in $(seq 40); do [ -s "$work/saved.ico" ] && break; sleep 0.25; done
[ -s "$work/saved.ico" ] || fail "保存 wrote no saved.ico"
want=$(awk '$2 == "defaults/photo.ico" {print $1}' "$record")
got=$(sha256sum "$work/saved.ico" | cut -d' ' -f1)
[ "$got" = "$want" ] || fail "the saved icon differs from the Linux program's ($got, not $want)"
echo "saved icon as recorded"

end_with_escape "$main" "$app"
wait "$app"
code=$?
[ $code -eq 0 ] || fail "the program ended with exit code $code"
echo "ended with exit code 0"
