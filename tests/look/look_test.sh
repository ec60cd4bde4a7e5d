#!/usr/bin/env bash
# The program's windows look the same whatever the desktop's Qt platform theme says: the main
# window and the editor are shown in a virtual display plainly, as a GNOME session starts Qt
# programs (its GTK platform theme loaded), and the same with a dark GTK theme. Their client areas
# must be pixel-identical, and so must the icons made from a picture with transparent parts.
# Exits 77 (skipped) when the virtual display or the GTK platform theme is missing.
#   look_test.sh LOOK_CAPTURE
set -u
capture=$1

if [ "${QUORVIN_LOOK_INSIDE:-}" != 1 ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "look test skipped: xvfb-run is not installed"
    exit 77
  fi
  if ! ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1; then
    echo "look test skipped: Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"
    exit 77
  fi
  export QUORVIN_LOOK_INSIDE=1
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$capture"
fi

unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME XDG_CURRENT_DESKTOP
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME [VAR=value...]: the capture in its own folder; its "desktop face" line is kept.
run() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  if ! env "$@" "$capture" "$work/$name" >"$work/$name/out.txt"; then
    echo "$name: the capture failed"
    cat "$work/$name/out.txt"
    exit 1
  fi
}
run plain
run gnome XDG_CURRENT_DESKTOP=GNOME
run dark XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark

# Without a dark face in the dark run the theme was never loaded and the comparison proves nothing.
if cmp -s "$work/plain/out.txt" "$work/dark/out.txt"; then
  echo "the dark GTK theme did not reach Qt: $(cat "$work/dark/out.txt")"
  exit 1
fi

status=0
for setup in gnome dark; do
  for file in main.png editor.png icon.ico; do
    if cmp -s "$work/plain/$file" "$work/$setup/$file"; then
      echo "$setup: $file identical"
    else
      echo "$setup: $file differs from the plain run"
      status=1
    fi
  done
done
exit $status
