#!/usr/bin/env bash
# The converter needs no desktop: it links neither Qt Widgets nor the X11, Wayland or D-Bus
# libraries, and converts a picture with no display and no platform plugin named.
#   headless_test.sh CONVERTER PICTURE_WRITER
set -u
converter=$1
write_pictures=$2

needed=$(readelf -d "$converter" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$needed"
status=0
for unwanted in libQt6Widgets libxcb libX11 libwayland libQt6DBus libdbus; do
  if grep -q "^$unwanted" <<<"$needed"; then
    echo "FAIL: the converter links $unwanted"
    status=1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$write_pictures" "$work" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
  "$converter" -o "$work" "$work/photo.jpg"
if [ $? -ne 0 ] || [ ! -s "$work/photo.ico" ]; then
  echo "FAIL: no icon without a display"
  status=1
fi
exit $status
