/*
 * Works out which Qt platform plugins a start-up will try and which X display it names, then
 * decides whether any of them can show a window. ReadDisplayRequest starts from QT_QPA_PLATFORM
 * and lets a `-platform` argument replace it. CanShowWindows walks that list in order and asks the
 * caller's probes, so a test can supply any answer.
 */
#include "platform/display_request.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quorvin::platform {

namespace {

// "wayland;xcb:nosync" -> {"wayland", "xcb"}.
std::vector<std::string> PlatformNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(';'), list.size());
    const std::string_view entry = list.substr(0, end);
    const std::string_view name = entry.substr(0, std::min(entry.find(':'), entry.size()));
    if (!name.empty()) names.emplace_back(name);
    // The min keeps the last entry, which has no ';', from stepping past the end: for "xcb", end
    // is 3 and 3 bytes are removed, leaving the list empty.
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return names;
}

// Qt reads "--platform" as "-platform".
bool IsOption(const char* argument, const char* option) {
  if (std::strncmp(argument, "--", 2) == 0) ++argument;
  return std::strcmp(argument, option) == 0;
}

bool IsX11(const std::string& name) {
  return name == "xcb";
}

// Qt's Wayland plugins: wayland, wayland-egl, wayland-brcm.
bool IsWayland(const std::string& name) {
  return name.starts_with("wayland");
}

}  // namespace

DisplayRequest ReadDisplayRequest(int argc, const char* const argv[], const char* qpaPlatform) {
  DisplayRequest request;
  if (qpaPlatform != nullptr) request.platforms = PlatformNames(qpaPlatform);
  // An option given as the last argument has no value and is ignored. A later `-platform` replaces
  // an earlier one.
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == nullptr || argv[i + 1] == nullptr) continue;
    if (IsOption(argv[i], "-platform")) {
      request.platforms = PlatformNames(argv[++i]);
    } else if (IsOption(argv[i], "-display")) {
      request.x11Display = argv[++i];
    }
  }
  return request;
}

bool CanShowWindows(const DisplayRequest& request, const DisplayProbes& probes) {
  // With no platform named, Qt picks its default, so either display answering is enough.
  if (request.platforms.empty()) return probes.wayland() || probes.x11(request.x11Display);
  for (const std::string& name : request.platforms) {
    if (IsX11(name)) {
      if (probes.x11(request.x11Display)) return true;
    } else if (IsWayland(name)) {
      if (probes.wayland()) return true;
    } else {
      return true;  // a platform without a display
    }
  }
  return false;
}

}  // namespace quorvin::platform
