#include "platform/font_families.h"

namespace quorvin::platform {

namespace {

// 宋体 and 黑体 are SimSun and SimHei, the faces the layouts were drawn with. A Windows without
// the Chinese supplemental fonts lacks SimHei (and may lack SimSun) but has Microsoft YaHei. The
// default GUI font is SimSun, as on a Chinese Windows.
constexpr const char* kSongFamilies[] = {"SimSun", "NSimSun", "Microsoft YaHei"};
constexpr const char* kHeiFamilies[] = {"SimHei", "Microsoft YaHei"};

constexpr FaceFamilies kFaces[] = {{"宋体", kSongFamilies}, {"黑体", kHeiFamilies}};

}  // namespace

std::span<const char* const> GuiFamilies() {
  return kSongFamilies;
}

std::span<const FaceFamilies> LayoutFaces() {
  return kFaces;
}

}  // namespace quorvin::platform
