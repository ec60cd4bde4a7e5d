#pragma once

#include <cstdint>
#include <functional>

#include "codecs/bitmap_header.h"
#include "codecs/byte_writer.h"
#include "core/byte_set.h"

namespace quorvin::test {

struct Bgr {
  std::uint8_t b, g, r;
};

// A 24-bit bottom-up BMP as the platform's snapshot gives it: 54-byte header, then rows of
// packed BGR pixels, bottom row first. `pixel(x, y)` gives the colour at column x, row y (0-based,
// row 0 at the top as displayed).
inline ByteSet MakeSnapshot(int n, const std::function<Bgr(int, int)>& pixel) {
  const std::uint32_t data = static_cast<std::uint32_t>(n * n * 3);
  ByteSet bmp;
  codecs::ByteWriter w(bmp);
  codecs::WriteBitmapFileHeader(w, 54 + data, 54);
  codecs::WriteBitmapInfoHeader(w, {.width = n, .height = n, .bitCount = 24, .imageBytes = data});
  for (int row = n - 1; row >= 0; --row) {
    for (int x = 0; x < n; ++x) {
      const Bgr c = pixel(x, row);
      bmp.insert(bmp.end(), {c.b, c.g, c.r});
    }
  }
  return bmp;
}

}  // namespace quorvin::test
