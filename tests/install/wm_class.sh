#!/usr/bin/env bash
# Prints the class part of the WM_CLASS of PROGRAM's main window, as a desktop matches it against
# a desktop entry's StartupWMClass: the program in a virtual display, read with xprop, then ended.
# Exits 77 when the virtual display tools are missing.
#   wm_class.sh PROGRAM
set -u
program=$1

if [ "${QUORVIN_WM_CLASS_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed"
      exit 77
    fi
  done
  export QUORVIN_WM_CLASS_INSIDE=1
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$program"
fi

"$program" 2>/dev/null &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvin v2.0$' | head -n 1)
if [ -z "$window" ]; then
  echo "no visible window titled Quorvin v2.0 appeared"
  kill "$pid" 2>/dev/null
  exit 1
fi
# WM_CLASS(STRING) = "instance", "class"
xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
