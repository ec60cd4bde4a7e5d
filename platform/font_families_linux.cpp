#include "platform/font_families.h"

namespace quorvin::platform {

namespace {

// fonts-wqy-zenhei is the one the program is packaged with. Without a substitution fontconfig
// answers "宋体" and "黑体" with a Latin font and the Chinese glyphs come only from per-glyph
// fallback, so both faces map to the CJK family.
constexpr const char* kCjkFamilies[] = {"WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                        "Noto Serif CJK SC", "AR PL UMing CN"};

constexpr FaceFamilies kFaces[] = {{"宋体", kCjkFamilies}, {"黑体", kCjkFamilies}};

}  // namespace

std::span<const char* const> GuiFamilies() {
  return kCjkFamilies;
}

std::span<const FaceFamilies> LayoutFaces() {
  return kFaces;
}

}  // namespace quorvin::platform
