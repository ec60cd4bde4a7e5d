#pragma once

#include <functional>

namespace quorvin::platform {

// The busy cursor over every window of the program while the one GUI thread works: a picture
// box decoding a picture, a window running a handler. Scopes nest; the cursor goes up with the
// outermost and comes down with it.
//
// It goes up as the work starts, not once the work has lasted 0.1 s, because nothing else can
// run on this thread part-way through the work: no timer fires, and Qt's cursor may be touched
// from no other thread. The start is the only moment the program can switch it for work that
// will turn out slow. Work that ends within a screen refresh, as a click's handler does, shows
// it for less than one frame, once per click, which the eye does not take for a change. What
// would flicker is switching it many times a second, so the handlers of events that come in
// streams (pointer moves, slider drags, clock ticks) are not wrapped; they do small, bounded
// work, and a picture decode they start is wrapped by the picture box (see Window::Dispatch).
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  static bool Shown();
};

// While a modal dialog waits for the user the program is not busy, though a handler opened it:
// the busy cursor comes down for the dialog and goes back up after it. Work done inside the
// dialog's own loop shows it as any other.
class BusyCursorPause {
 public:
  BusyCursorPause();
  ~BusyCursorPause();
  BusyCursorPause(const BusyCursorPause&) = delete;
  BusyCursorPause& operator=(const BusyCursorPause&) = delete;

 private:
  int pausedDepth_;
};

// Told true each time the busy cursor goes up and false when it comes down; nullptr for none.
// Tests watch through it, since the offscreen platform draws no pointer.
void WatchBusyCursor(std::function<void(bool shown)> watcher);

}  // namespace quorvin::platform
