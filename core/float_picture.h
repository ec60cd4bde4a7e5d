#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/byte_set.h"

namespace quorvin {

// A picture held as floats for resampling: premultiplied blue, green, red and alpha, each from 0
// to 1, rows top-down. Premultiplied, so that a transparent pixel's colour weighs nothing when
// pixels are mixed: no dark or light fringe where the picture turns transparent.
struct FloatPicture {
  int width = 0;
  int height = 0;
  std::vector<float> bgra;

  bool empty() const { return width <= 0 || height <= 0; }
  float* At(int x, int y) { return &bgra[Index(x, y)]; }
  const float* At(int x, int y) const { return &bgra[Index(x, y)]; }

  // A transparent picture, or an empty one when the size is out of range.
  static FloatPicture Transparent(int width, int height);

 private:
  std::size_t Index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4;
  }
};

// Largest number of pixels a FloatPicture holds: 16 MB of them are 256 MiB of floats. Icons are
// drawn from pictures decoded to at most 256 x 256.
inline constexpr std::int64_t kMaxFloatPixels = std::int64_t{1} << 24;

// From rows of 8-bit premultiplied BGRA, `stride` bytes apart. Empty when the bytes are too few
// or the size is out of range.
FloatPicture FromPremultipliedBgra(std::span<const std::uint8_t> bytes, int width, int height,
                                   std::size_t stride);

// 8-bit straight BGRA, top-down rows of width * 4 bytes. Alpha is clamped to 0 ... 1 and colour to
// 0 ... alpha first; a pixel whose alpha rounds to 0 is all zero.
ByteSet ToStraightBgra(const FloatPicture& picture);

// The alpha and colour of every pixel brought back into range: alpha 0 ... 1, colour 0 ... alpha.
void ClampPremultiplied(FloatPicture& picture);

}  // namespace quorvin
