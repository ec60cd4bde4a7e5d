#pragma once

class QWidget;

namespace quorvin::platform {

// Keeps a top-level window out of the desktop's taskbar and pager while leaving it parentless.
// Qt offers no flag for it: on X11 the window carries _NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, set before it is mapped so that a taskbar never shows a button for
// it, not even for a moment. On Windows Qt gives a tool window the WS_EX_TOOLWINDOW style, which
// already keeps it off the taskbar. Elsewhere (offscreen, Wayland) it does nothing.
// Call it while the window is hidden, before show().
void KeepOffTaskbar(QWidget& window);

}  // namespace quorvin::platform
