#!/usr/bin/env bash
# Starts the real program in a virtual display and waits for MainWindow to appear. Loads a
# picture through the open dialog, generates the icon, opens the editor and its instructions:
# the editor and the instructions window carry skip-taskbar and skip-pager from the moment they
# are mapped, the main window neither. Then Esc in the main window ends the program with exit
# code 0. Exits 77 (skipped) when the virtual display tools are missing.
#   smoke_test.sh PROGRAM
set -u
program=$1

if [ "${QUORVIN_SMOKE_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xdotool xprop /usr/bin/import; do
    if ! command -v "$tool" >/dev/null; then
      echo "smoke test skipped: $tool is not installed"
      exit 77
    fi
  done
  export QUORVIN_SMOKE_INSIDE=1
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$program"
fi

work=$(mktemp -d)
pid=
fail() {
  echo "$*"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid"
  rm -rf "$work"
  exit 1
}

# A 4 x 4 24-bit BMP, red with a white top row, made here so the test needs no file of its own.
picture=$work/picture.bmp
{
  printf 'BM\x66\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x04\x00\x00\x00\x04\x00\x00\x00\x01\x00\x18\x00'
  printf '\x00\x00\x00\x00\x30\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'
  for _ in 1 2 3; do printf '\x00\x00\xff%.0s' 1 2 3 4; done
  printf '\xff\xff\xff%.0s' 1 2 3 4
} >"$picture"

# The first visible window of the program that is none of the given ones, within 30 seconds.
new_window() {
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      case " $* " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
    done
    sleep 0.1
  done
  return 1
}

# window_of_size SIZE: a visible window of the program of that client size, within 30 seconds.
window_of_size() {
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      if [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/^ *Geometry: //p')" = "$1" ]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Names and sizes of the program's visible windows, for a failure's message.
shown_windows() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    printf '%s "%s" %s; ' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)" \
      "$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/^ *Geometry: //p')"
  done
}

# shows_red X Y: the main window's pixel there is pure red, the test picture's colour.
shows_red() {
  /usr/bin/import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -q '#FF0000'
}

# skip_states WINDOW: the skip-taskbar and skip-pager states the window carries.
skip_states() {
  xprop -id "$1" _NET_WM_STATE | grep -o '_NET_WM_STATE_SKIP_[A-Z]*' | sort | tr '\n' ' '
}
want_skipped() {
  local states
  states=$(skip_states "$2")
  [ "$states" = "_NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_SKIP_TASKBAR " ] ||
    fail "$1 ($2) lacks skip-taskbar or skip-pager: $(xprop -id "$2" _NET_WM_STATE)"
  echo "$1 is window $2: skips taskbar and pager"
}

"$program" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvin v2.0$' | head -n 1)
[ -n "$window" ] || fail "no visible window titled Quorvin v2.0 appeared"
echo "MainWindow is window $window"
[ -z "$(skip_states "$window")" ] || fail "MainWindow skips the taskbar: $(xprop -id "$window" _NET_WM_STATE)"

# 更换图片, then the open dialog takes the picture's path.
xdotool mousemove --window "$window" 91 176 click 1
dialog=$(new_window "$window") || fail "the open dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 20 "$picture"
xdotool key Return
# The source box shows the picture, then 生成 makes the preview show the icon: a click that comes
# while the dialog is still going away is lost, so it is repeated until the preview shows red.
for _ in $(seq 300); do
  shows_red 91 81 && break
  sleep 0.1
done
shows_red 91 81 || fail "the source box does not show the picture: $(shown_windows)"
for _ in $(seq 300); do
  xdotool mousemove --window "$window" 216 211 click 1
  sleep 0.1
  shows_red 216 124 && break
done
shows_red 216 124 || fail "the preview does not show the icon: $(shown_windows)"
# 修改 opens the editor.
xdotool mousemove --window "$window" 216 246 click 1
editor=$(window_of_size 316x317) || fail "the editor did not appear: $(shown_windows)"
want_skipped EditorWindow "$editor"
# The link 操作说明 opens the instructions.
xdotool mousemove --window "$editor" 254 301 click 1
instructions=$(window_of_size 374x61) || fail "the instructions did not appear: $(shown_windows)"
want_skipped InstructionsWindow "$instructions"

xdotool windowfocus --sync "$window"
xdotool key Escape

# Esc must end the program by itself; wait for it at most 30 seconds.
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program was still running after Esc"
wait "$pid"
status=$?
rm -rf "$work"
echo "exit code $status"
[ "$status" -eq 0 ]
