#pragma once

#include <cstdint>
#include <span>

#include "core/byte_set.h"

namespace quorvin::codecs {

// A complete PNG file of 8-bit RGBA (colour type 6) from straight (not premultiplied) BGRA,
// top-down rows of width * 4 bytes, written by libpng. It marks its colours as sRGB. Nothing when
// the bytes are too few, the size is out of range (kMaxSide, kMaxHeldPixels) or libpng fails.
ByteSet EncodePng(int width, int height, std::span<const std::uint8_t> bgra);

}  // namespace quorvin::codecs
