#!/usr/bin/env bash
# Starts the real program as a native Wayland client of weston, sees its main window mapped by the
# compositor, closes it with Esc and expects exit code 0 and not a line of warnings.
# weston runs nested in a virtual X display (its X11 backend), because that is where a key can be
# pressed: the headless backend has no input devices, and a signal would end the program with
# another exit code. The program itself sees only the Wayland socket. The compositor's scene graph
# (weston --debug, read with weston-debug) says whether the window is mapped.
# Exits 77 (skipped) when weston, its X11 backend, Qt's Wayland plugin or the X tools are missing.
#   wayland_smoke_test.sh PROGRAM
set -u
program=$1

if [ "${QUORVIN_WAYLAND_INSIDE:-}" != 1 ]; then
  for tool in weston weston-debug xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "Wayland smoke test skipped: $tool is not installed"
      exit 77
    fi
  done
  if ! ls /usr/lib/*/libweston-*/x11-backend.so >/dev/null 2>&1; then
    echo "Wayland smoke test skipped: weston has no X11 backend"
    exit 77
  fi
  if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "Wayland smoke test skipped: Qt's Wayland plugin (qt6-wayland) is not installed"
    exit 77
  fi
  export QUORVIN_WAYLAND_INSIDE=1
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$program"
fi

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
socket=quorvin-wayland-test
weston_pid=""
program_pid=""
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket="$socket" \
  --debug --log="$work/weston.log" 2>"$work/weston.err" &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$work/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$work/$socket" ]; then
  echo "weston did not start:"
  cat "$work/weston.log" "$work/weston.err"
  exit 1
fi

# The X keyboard focus follows the pointer (no window manager): the pointer rests in weston's window
# from before the program starts, so that weston has the keyboard when it maps the program.
output=$(timeout 30 xdotool search --sync --onlyvisible --class weston | head -n 1)
if [ -z "$output" ]; then
  echo "weston's window did not appear in the virtual display"
  exit 1
fi
xdotool mousemove --sync --window "$output" 1000 750

# Only the Wayland socket: without DISPLAY the program cannot fall back to X11.
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  "$program" 2>"$work/program.log" &
program_pid=$!

# scene_has_window: whether the compositor's scene graph holds the main window, mapped.
scene_has_window() {
  mapped=$(WAYLAND_DISPLAY="$socket" timeout 5 weston-debug scene-graph 2>/dev/null |
    grep "top-level window 'Quorvin v2.0'")
  [ -n "$mapped" ]
}
for _ in $(seq 60); do
  scene_has_window && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$mapped" ]; then
  echo "no window titled Quorvin v2.0 was mapped by weston"
  cat "$work/program.log"
  exit 1
fi
echo "weston maps: $(sed 's/^[[:space:]]*//' <<<"$mapped")"

# Esc goes through weston's window, and weston gives the keyboard to the window it mapped last.
# A key that reaches weston before the program has the keyboard is lost, so Esc is pressed again
# every two seconds until the program ends, for at most 30 seconds.
for tick in $(seq 300); do
  [ $((tick % 20)) -eq 1 ] && xdotool key Escape
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  if scene_has_window; then
    echo "the main window was still open after Esc"
  else
    # Seen with Qt 6.4's Wayland plugin: the main thread waits in ~QWaylandDisplay for Qt's
    # Wayland event thread, which waits in wl_display_read_events; the process never ends.
    echo "Esc closed the main window, but the program did not end within 30 seconds"
  fi
  exit 1
fi
wait "$program_pid"
status=$?
program_pid=""
echo "exit code $status"
if [ -s "$work/program.log" ]; then
  echo "the program wrote to stderr under Wayland:"
  cat "$work/program.log"
  exit 1
fi
[ "$status" -eq 0 ]
