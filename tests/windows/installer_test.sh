#!/usr/bin/env bash
# The per-user installer under Wine: `msiexec /i … /qn` installs both programs side by side with
# a Start menu entry and an entry in the list of programs, the installed window starts and ends
# on Esc, and `msiexec /x` takes everything away again.
#   installer_test.sh PACKAGE.msi
set -u
msi=$1
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || { echo "run through scripts/windows-test"; exit 77; }
export WINEDEBUG=-all
source "$(dirname "$0")/desktop.sh"
# Every call into Wine is bounded, so that a hang fails here with its step named, not at ctest's
# time limit.
wine() { timeout 120 wine "$@"; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
fail() {
  echo "FAIL: $*"
  visible_windows
  wineserver -k 2>/dev/null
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
command wine "$programs/quorvin.exe" &
app=$!
window=$(find_window 'Quorvin v2.0') || { kill $app; fail "the installed program showed no window"; }
end_with_escape "$window" "$app"
wait $app || fail "the installed program ended with $?"
echo "the installed program started and ended"

wine msiexec /x "$(windows_path "$msi")" /qn || fail "msiexec /x ended with $?"
[ ! -e "$programs/quorvin.exe" ] || fail "quorvin.exe is still there after msiexec /x"
[ ! -e "$start_menu/Quorvin.lnk" ] || fail "the Start menu entry is still there"
listed && fail "Quorvin is still in the list of programs"
echo "removed"
