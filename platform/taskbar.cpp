#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace quorvin::platform {

#if QT_CONFIG(xcb)

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  xcb_atom_t atom = XCB_ATOM_NONE;
  if (reply != nullptr) atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_intern_atom_cookie_t Intern(xcb_connection_t* connection, const char* name) {
  return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
}

// The states the window carries already: Qt merges its own into the property when it maps the
// window, so the property is read and extended rather than replaced.
std::vector<xcb_atom_t> StatesOf(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property) {
  std::vector<xcb_atom_t> states;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply != nullptr && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    states.assign(atoms, atoms + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return states;
}

}  // namespace

void KeepOffTaskbar(QWidget& window) {
  // The offscreen platform answers as an X11 application too, without a connection and with
  // windows that are not X11 windows.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  // Makes the native window, still unmapped.
  const auto id = static_cast<xcb_window_t>(window.winId());

  const std::array cookies = {Intern(connection, "_NET_WM_STATE"),
                              Intern(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                              Intern(connection, "_NET_WM_STATE_SKIP_PAGER")};
  const xcb_atom_t property = Atom(connection, cookies[0]);
  const std::array skip = {Atom(connection, cookies[1]), Atom(connection, cookies[2])};
  if (property == XCB_ATOM_NONE) return;

  std::vector<xcb_atom_t> states = StatesOf(connection, id, property);
  for (xcb_atom_t state : skip) {
    if (state != XCB_ATOM_NONE && std::find(states.begin(), states.end(), state) == states.end()) {
      states.push_back(state);
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

#else

void KeepOffTaskbar(QWidget&) {}

#endif

}  // namespace quorvin::platform
