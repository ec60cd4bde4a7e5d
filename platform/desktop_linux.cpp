#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include "platform/desktop.h"
#include "platform/display_request.h"

namespace quorvin::platform {

namespace {

// Connects as Qt's xcb plugin would: to the named display, or the one DISPLAY names, with the
// user's X authority.
bool X11Answers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// Finds the compositor as libwayland does: a connection handed down in WAYLAND_SOCKET, or the
// socket WAYLAND_DISPLAY names (wayland-0 when unset), in XDG_RUNTIME_DIR unless it is a path.
bool WaylandAnswers() {
  const char* handed = std::getenv("WAYLAND_SOCKET");
  if (handed != nullptr && *handed != '\0') return true;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') name = "wayland-0";
  std::string path = name;
  if (name[0] != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    path = std::string(runtime) + '/' + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answers;
}

}  // namespace

bool HasDesktop(int argc, char* argv[]) {
  const DisplayRequest request = ReadDisplayRequest(argc, argv, std::getenv("QT_QPA_PLATFORM"));
  return CanShowWindows(request, {.x11 = X11Answers, .wayland = WaylandAnswers});
}

}  // namespace quorvin::platform
