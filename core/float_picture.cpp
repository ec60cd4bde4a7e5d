/*
 * Converts between 8-bit BGRA rows and FloatPicture, a premultiplied float image, and keeps its
 * values in range. Pictures come in through FromPremultipliedBgra, are worked on as floats, can be
 * brought back into range by ClampPremultiplied, and leave as straight 8-bit bytes through
 * ToStraightBgra.
 */
#include "core/float_picture.h"

#include <algorithm>
#include <cmath>

namespace quorvin {

FloatPicture FloatPicture::Transparent(int width, int height) {
  FloatPicture picture;
  // The product is taken in 64 bits, so width times height cannot overflow int. For example, 5000
  // x 5000 is 25,000,000, which is over the 16,777,216 limit and gives an empty picture.
  if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > kMaxFloatPixels) {
    return picture;
  }
  picture.width = width;
  picture.height = height;
  picture.bgra.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
  return picture;
}

FloatPicture FromPremultipliedBgra(std::span<const std::uint8_t> bytes, int width, int height,
                                   std::size_t stride) {
  FloatPicture picture = FloatPicture::Transparent(width, height);
  if (picture.empty()) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (stride < rowBytes ||
      bytes.size() < stride * static_cast<std::size_t>(height - 1) + rowBytes) {
    return {};
  }
  constexpr float kScale = 1.0f / 255.0f;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bytes.data() + stride * static_cast<std::size_t>(y);
    float* out = picture.At(0, y);
    for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<float>(row[i]) * kScale;
  }
  return picture;
}

void ClampPremultiplied(FloatPicture& picture) {
  for (std::size_t i = 0; i + 3 < picture.bgra.size(); i += 4) {
    float* p = &picture.bgra[i];
    p[3] = std::clamp(p[3], 0.0f, 1.0f);
    for (int c = 0; c < 3; ++c) p[c] = std::clamp(p[c], 0.0f, p[3]);
  }
}

ByteSet ToStraightBgra(const FloatPicture& picture) {
  ByteSet out(picture.bgra.size(), 0);
  for (std::size_t i = 0; i + 3 < picture.bgra.size(); i += 4) {
    const float* p = &picture.bgra[i];
    const float alpha = std::clamp(p[3], 0.0f, 1.0f);
    const long a = std::lround(alpha * 255.0f);
    if (a == 0) continue;
    out[i + 3] = static_cast<std::uint8_t>(a);
    for (int c = 0; c < 3; ++c) {
      // Alpha here rounds to at least 1 of 255, so it is above zero and the division is defined.
      // Colour 0.25 at alpha 0.5 gives 0.5, stored as 128.
      const float straight = std::clamp(p[c], 0.0f, alpha) / alpha;
      out[i + c] = static_cast<std::uint8_t>(std::lround(straight * 255.0f));
    }
  }
  return out;
}

}  // namespace quorvin
