#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/icon_entry.h"

// Icons with several sizes in one file, as Windows 10 and 11 want an application's icon: each
// size drawn straight from the picture (not through the window's 128 x 128 box), the picture's
// own alpha kept, the large sizes stored as PNG.
namespace quorvin::convert {

struct IconSettings;
struct IconOutcome;

// --app-icon: what Windows 11 shows in menus, title bars and the tray (16 ... 64), and on Start.
inline constexpr int kAppIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

inline constexpr int kSmallestEntrySize = 16;
inline constexpr int kLargestEntrySize = 256;

struct AppIconSettings {
  std::vector<int> sizes;  // each once, 16 ... 256, largest first: the directory's order
  IconFit fit = IconFit::kContain;
  bool sharpen = true;
  int pngFrom = kLargestEntrySize;  // sizes of this and more are stored as PNG
  // Nothing is removed unless --key was given; then the key of IconSettings (or the corner).
  bool removeKey = false;
};

// The bytes of a picture file made into a multi-size icon with `settings.appIcon`.
IconOutcome MakeAppIcon(std::span<const std::uint8_t> picture, const IconSettings& settings);

}  // namespace quorvin::convert
