#include "platform/svg_rendering.h"

// A build without Qt SVG (the Windows build's libraries have none): an SVG is recognised by its
// content, and reported as a kind of picture this build does not draw.
namespace quorvin::platform {

DrawnSvg DrawSvg(std::span<const std::uint8_t>, QSize) {
  return {QImage(), codecs::DecodeError::kSvgNeedsRenderer};
}

bool CanDrawSvg() {
  return false;
}

}  // namespace quorvin::platform
