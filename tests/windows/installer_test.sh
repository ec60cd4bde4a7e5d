#!/usr/bin/env bash
# The per-user installer under Wine: `msiexec /i … /qn` installs both programs side by side with
# a Start menu entry and an entry in the list of programs, the installed window starts and ends
# on Esc, and `msiexec /x` takes everything away again.
#   installer_test.sh PACKAGE.msi
set -u
msi=$1
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || { echo "run through scripts/windows-test"; exit 77; }
export WINEDEBUG=-all
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
fail() {
  echo "FAIL: $*"
  wine msiexec /x "$(windows_path "$msi")" /qn >/dev/null 2>&1
  exit 1
}
listed() { wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -q "Quorvin"; }

user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
programs="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Quorvin"
start_menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

wine msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with $?"
for file in quorvin.exe quorvin-convert.exe README.txt LICENSES.txt; do
  [ -f "$programs/$file" ] || fail "$file is not in $programs"
done
[ -f "$start_menu/Quorvin.lnk" ] || fail "no Start menu entry Quorvin"
listed || fail "Quorvin is not in the list of programs"
echo "installed into ${programs#"$WINEPREFIX"/}"

version=$(wine "$programs/quorvin-convert.exe" --version 2>/dev/null | tr -d '\r')
[ "$version" = "quorvin-convert 2.0" ] || fail "the installed converter said '$version'"
wine "$programs/quorvin.exe" &
app=$!
window=""
for _ in $(seq 60); do
  window=$(xdotool search --onlyvisible --name '^Quorvin v2.0$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { kill $app; fail "the installed program showed no window"; }
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key Escape
wait $app || fail "the installed program ended with $?"
echo "the installed program started and ended"

wine msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x ended with $?"
[ ! -e "$programs/quorvin.exe" ] || fail "quorvin.exe is still there after msiexec /x"
[ ! -e "$start_menu/Quorvin.lnk" ] || fail "the Start menu entry is still there"
listed && fail "Quorvin is still in the list of programs"
echo "removed"
