#pragma once

// WebP files made by the tests with libwebp's own encoder.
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

// Large pictures for the budgets, encoded as fast as libwebp can: all one grey (a lossy one made
// straight from its YUV planes, so that even 16383 x 16383 needs only 400 MiB to make), smooth
// gradients (small when lossless, but not a palette, so libwebp holds 4 bytes a pixel), or noise
// (random bytes of a fixed seed), which codes densely.
enum class WebpContent { kFlat, kGradient, kNoise };
ByteSet LargeWebp(int width, int height, WebpContent content, bool lossless, bool alpha,
                  int quality = 75);

}  // namespace quorvin::codecs::testing
