#pragma once

// WebP files made by the tests with libwebp's own encoder and muxer.
#include <vector>

#include "core/byte_set.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {

struct WebpFixture {
  Expected picture;  // BGRA; its alpha bytes are written when `alpha`
  bool lossless = true;
  bool alpha = false;
  int quality = 90;  // lossy only; the alpha plane is always stored losslessly
};
// Lossless files keep the colour under fully transparent pixels exactly.
ByteSet EncodeWebp(const WebpFixture& desc);

struct WebpFrame {
  WebpFixture image;
  int x = 0;  // even: WebP stores offsets halved
  int y = 0;
};
// An animation on a canvas of `width` x `height`, one frame after another (100 ms each).
ByteSet EncodeWebpAnimation(int width, int height, const std::vector<WebpFrame>& frames);

}  // namespace quorvin::codecs::testing
