#pragma once

#include <functional>
#include <string>
#include <vector>

// What the Linux desktop check asks of Qt and of the displays, apart from the connections
// themselves, so that a test can try every combination.
namespace quorvin::platform {

// The platform plugins Qt will try in turn, as its start-up reads them: `-platform NAME` (or
// `--platform`) among the arguments, else QT_QPA_PLATFORM; each a list separated by ';', whose
// entries may carry options after ':'. Also the X display named by `-display`.
struct DisplayRequest {
  std::vector<std::string> platforms;  // without their options; empty: Qt's default
  std::string x11Display;              // empty: the one DISPLAY names
};

DisplayRequest ReadDisplayRequest(int argc, const char* const argv[], const char* qpaPlatform);

// Whether each kind of display answers a connection.
struct DisplayProbes {
  std::function<bool(const std::string& x11Display)> x11;
  std::function<bool()> wayland;
};

// True when Qt will find somewhere to show the windows: a platform of the request needs no
// display (offscreen, vnc ...), or an X11 or Wayland display it names answers. Qt's default
// platform is X11 or Wayland, whichever the session has.
bool CanShowWindows(const DisplayRequest& request, const DisplayProbes& probes);

}  // namespace quorvin::platform
