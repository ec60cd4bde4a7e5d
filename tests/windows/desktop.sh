# Finding and driving the Windows programs' windows in the display scripts/windows-test started.
# Sourced by the tests that drive windows; the sourcing test defines fail().

# xdotool matches titles in its own locale: a Chinese title needs a UTF-8 one, and the Chinese
# locale Wine is started in may not be generated on this machine.
xdotool() { env LC_ALL=C.UTF-8 xdotool "$@"; }

# The visible windows whose title (_NET_WM_NAME, as the window manager shows it) is TITLE. Wine
# writes the older WM_NAME, which xdotool's --name matches, in the locale's code page: without
# the Chinese locale that is "??:" for 信息：.
windows_titled() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done
}

# What a failing test saw: the titles of the visible windows and which one had the keyboard.
visible_windows() {
  local w active
  active=$(xdotool getactivewindow 2>/dev/null)
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    printf 'window %s%s: %s\n' "$w" "$([ "$w" = "$active" ] && echo ' (active)')" \
      "$(xdotool getwindowname "$w" 2>/dev/null)"
  done
}

# Waits up to 30 s for a visible window titled TITLE; prints its id.
find_window() {
  local id
  for _ in $(seq 60); do
    id=$(windows_titled "$1" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

# Waits up to 10 s for no visible window to be titled TITLE.
gone() {
  for _ in $(seq 40); do
    [ -z "$(windows_titled "$1")" ] && return 0
    sleep 0.25
  done
  return 1
}

# Presses Esc in WINDOW until the program of process PID ends, for up to 30 s; then fails. A
# window that has only just appeared may not take the first key yet on a slow machine, and an
# unanswered key would leave the test waiting for the program for ever.
end_with_escape() {
  local window=$1 pid=$2
  for _ in $(seq 15); do
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key Escape
    for _ in $(seq 8); do
      kill -0 "$pid" 2>/dev/null || return 0
      sleep 0.25
    done
  done
  kill "$pid" 2>/dev/null
  fail "Esc did not end the program"
}
