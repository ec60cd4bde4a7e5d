#pragma once

namespace quorvin::platform {

// Whether the windows have somewhere to appear. Call with main's arguments before the QApplication
// exists: when Qt would be asked for an X11 or Wayland display (by default, by -platform or by
// QT_QPA_PLATFORM) and can reach none of them, it would abort, so the program says it needs a
// graphical desktop instead. Other Qt platforms (offscreen for the tests, vnc, eglfs) are left to
// Qt. On Windows there is always a desktop.
bool HasDesktop(int argc, char* argv[]);

}  // namespace quorvin::platform
