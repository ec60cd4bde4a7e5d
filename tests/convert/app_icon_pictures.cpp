/*
 * Samples a Drawing row by row into PNG or JPEG bytes, and defines two Drawings for icon logos.
 */
#include "tests/convert/app_icon_pictures.h"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "tests/codecs/fixtures.h"

namespace quorvin::convert::test {

ByteSet PngOf(int width, int height, const Drawing& pixel) {
  codecs::testing::PngFixture desc;
  desc.width = width;
  desc.height = height;
  desc.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = pixel(x, y);
      desc.samples.insert(desc.samples.end(), {c[0], c[1], c[2], c[3]});
    }
  }
  return codecs::testing::EncodePng(desc);
}

ByteSet JpegOf(int width, int height, const Drawing& pixel) {
  codecs::testing::JpegFixture desc;
  desc.width = width;
  desc.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha is dropped, leaving three samples per pixel.
      const Rgba c = pixel(x, y);
      desc.samples.insert(desc.samples.end(), {c[0], c[1], c[2]});
    }
  }
  return codecs::testing::EncodeJpeg(desc);
}

Drawing WhiteLogo(int size, float fade) {
  return [size, fade](int x, int y) -> Rgba {
    const float centre = size / 2.0f;
    const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
    // Alpha is 1 out to radius 0.4·size − fade, then falls linearly to 0 at 0.4·size; for example
    // size 100 and fade 4 at d = 38 give 0.5, which becomes 128.
    const float a = std::clamp((size * 0.4f - d) / fade, 0.0f, 1.0f);
    if (a <= 0.0f) return {0, 0, 0, 0};
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
  };
}

Drawing ColourLogo(int size) {
  return [size](int x, int y) -> Rgba {
    const float s = static_cast<float>(size);
    const float px = (x + 0.5f) / s, py = (y + 0.5f) / s;
    const float d = std::hypot(px - 0.5f, py - 0.5f);
    // The ring is centred at radius 0.38 with a half-width of 0.04 and fades over 3 pixels at each
    // edge; at size 320 its middle gives 4.27, which is clamped to 1.
    const float ring = std::clamp((0.04f - std::abs(d - 0.38f)) * s / 3, 0.0f, 1.0f);
    if (ring > 0) {
      return {30, 120, 220, static_cast<std::uint8_t>(std::lround(ring * 255))};
    }
    // The ring is tested first, so it wins wherever the shapes overlap.
    if (px > 0.3f && px < 0.55f && py > 0.3f && py < 0.55f) return {230, 60, 40, 255};
    // A line about 1.2 pixels wide along the diagonal px = py, drawn only in the right half, with
    // alpha 200.
    if (std::abs(px - py) < 0.6f / s * 2 && px > 0.5f) return {20, 160, 60, 200};
    return {0, 0, 0, 0};
  };
}

}  // namespace quorvin::convert::test
