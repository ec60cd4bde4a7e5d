#pragma once

#include <span>

// Which installed font families draw the program's texts on this system; the build picks the
// Linux or the Windows table.
namespace quorvin::platform {

// The families that stand for one face a layout names, in order of preference.
struct FaceFamilies {
  const char* face;  // as the layouts write it: "宋体", "黑体"
  std::span<const char* const> families;
};

// The default GUI font's family, in order of preference.
std::span<const char* const> GuiFamilies();

// Every face the layouts name.
std::span<const FaceFamilies> LayoutFaces();

}  // namespace quorvin::platform
