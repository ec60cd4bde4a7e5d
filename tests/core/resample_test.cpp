// Reducing a picture to an icon's sizes: the Lanczos filter, the sharpening of small sizes, and
// the placing in the square, on pictures drawn here as floats.
#include "core/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/icon_entry.h"

namespace quorvin {
namespace {

struct Straight {
  float b, g, r, a;
};

FloatPicture Draw(int width, int height, const std::function<Straight(int, int)>& pixel) {
  FloatPicture picture = FloatPicture::Transparent(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Straight s = pixel(x, y);
      float* p = picture.At(x, y);
      p[0] = s.b * s.a;
      p[1] = s.g * s.a;
      p[2] = s.r * s.a;
      p[3] = s.a;
    }
  }
  return picture;
}

TEST(Resample, AFlatColourStaysFlatAtEverySize) {
  const FloatPicture flat = Draw(200, 120, [](int, int) {
    return Straight{0.2f, 0.6f, 0.9f, 0.5f};
  });
  for (const auto& [w, h] : {std::pair{16, 16}, {37, 23}, {256, 256}, {200, 7}, {1, 1}}) {
    const FloatPicture out = Resample(flat, w, h);
    ASSERT_EQ(out.width, w);
    ASSERT_EQ(out.height, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        EXPECT_NEAR(out.At(x, y)[1], 0.3f, 1e-5) << w << "x" << h << " at " << x << "," << y;
        EXPECT_NEAR(out.At(x, y)[3], 0.5f, 1e-5);
      }
    }
  }
}

TEST(Resample, TheSameSizeGivesThePictureBack) {
  const FloatPicture picture = Draw(31, 17, [](int x, int y) {
    return Straight{x / 31.0f, y / 17.0f, 0.5f, 1.0f};
  });
  EXPECT_EQ(Resample(picture, 31, 17).bgra, picture.bgra);
}

// Stripes finer than the new pixels must average out, not fold into coarse false stripes: the
// filter is widened by the reduction factor.
TEST(Resample, FineStripesAverageToGreyWhenReduced) {
  const FloatPicture stripes = Draw(256, 256, [](int x, int) {
    return Straight{1.0f, 1.0f, 1.0f, (x / 2) % 2 ? 1.0f : 0.0f};
  });
  for (const int size : {16, 20, 24, 40, 48, 64}) {
    const FloatPicture out = Resample(stripes, size, size);
    for (int x = 1; x + 1 < size; ++x) {
      EXPECT_NEAR(out.At(x, size / 2)[3], 0.5f, 0.03f) << "size " << size << " column " << x;
    }
  }
}

// A white logo whose edge fades out over transparency, with black in its transparent pixels:
// mixed with premultiplied alpha, no pixel on the way out turns grey or dark, and the soft edge
// stays soft at every size.
TEST(IconEntry, SoftEdgesOfAWhiteLogoStayWhiteAtEverySize) {
  const FloatPicture logo = Draw(256, 256, [](int x, int y) {
    const float d = std::hypot(x + 0.5f - 128.0f, y + 0.5f - 128.0f);
    const float a = std::clamp((110.0f - d) / 24.0f, 0.0f, 1.0f);
    return a > 0 ? Straight{1, 1, 1, a} : Straight{0, 0, 0, 0};
  });
  for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
    for (const bool sharpen : {true, false}) {
      const ByteSet bgra =
          ToStraightBgra(DrawIconEntry(logo, 256, 256, size, IconFit::kContain, sharpen));
      int soft = 0;
      for (std::size_t i = 0; i < bgra.size(); i += 4) {
        if (bgra[i + 3] == 0) continue;
        EXPECT_GE(std::min({bgra[i], bgra[i + 1], bgra[i + 2]}), 254) << "size " << size;
        if (bgra[i + 3] < 255) ++soft;
      }
      EXPECT_GE(soft, size / 2) << "size " << size << ": the fading edge was lost";
    }
  }
}

// A one-pixel dark line on mid-grey ground, reduced from 256: the darkest its column gets and the
// lightest any pixel gets.
struct LineLook {
  float darkest = 1.0f;
  float lightest = 0.0f;
};

LineLook ReducedLine(int size, bool sharpen) {
  const FloatPicture picture = Draw(256, 256, [](int x, int) {
    const float v = x == 100 ? 0.1f : 0.6f;
    return Straight{v, v, v, 1.0f};
  });
  const FloatPicture out = DrawIconEntry(picture, 256, 256, size, IconFit::kStretch, sharpen);
  LineLook look;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      look.darkest = std::min(look.darkest, out.At(x, y)[1]);
      look.lightest = std::max(look.lightest, out.At(x, y)[1]);
    }
  }
  return look;
}

TEST(IconEntry, SmallSizesDeepenThinLinesWithoutHalos) {
  for (const int size : {16, 20, 24, 32}) {
    const LineLook plain = ReducedLine(size, false), sharp = ReducedLine(size, true);
    const float plainDepth = 0.6f - plain.darkest, sharpDepth = 0.6f - sharp.darkest;
    EXPECT_GE(sharpDepth, plainDepth * 1.2f) << "size " << size;
    // The ground beside the line keeps its grey: no light halo.
    EXPECT_LE(sharp.lightest, 0.6f + 0.5f / 255) << "size " << size;
  }
  // Larger sizes are left as the filter makes them.
  EXPECT_EQ(ReducedLine(40, true).darkest, ReducedLine(40, false).darkest);
}

// Across the edge of a red square on light grey, at places spread over a new pixel's width, each
// channel goes one way only: no light rim outside, no dark rim inside.
TEST(IconEntry, EdgesStayMonotoneWithoutRimsAtEverySize) {
  for (int edge = 90; edge < 122; edge += 4) {
    const FloatPicture picture = Draw(300, 256, [edge](int x, int) {
      const bool inside = x >= edge && x < 300 - edge;
      return inside ? Straight{30 / 255.0f, 30 / 255.0f, 200 / 255.0f, 1}
                    : Straight{0.94f, 0.94f, 0.94f, 1};
    });
    for (const int size : {16, 20, 32, 48}) {
      for (const bool sharpen : {true, false}) {
        const FloatPicture out = DrawIconEntry(picture, 300, 256, size, IconFit::kStretch, sharpen);
        // Every channel falls from the grey to the red (240 to 200, 30 and 30) and stays there.
        for (int x = 1; x < size / 2; ++x) {
          for (int c = 0; c < 3; ++c) {
            EXPECT_LE(out.At(x, size / 2)[c], out.At(x - 1, size / 2)[c] + 0.5f / 255)
                << "edge at " << edge << ", size " << size << ", column " << x;
          }
        }
      }
    }
  }
}

TEST(IconEntry, ContainKeepsTheProportionsCentredOnTransparency) {
  // 300 x 100 decoded to 256 x 100, as a decoder reduces it for a fit of 256 x 256.
  const FloatPicture wide = Draw(256, 100, [](int, int) { return Straight{0, 0, 1, 1}; });
  const FloatPicture entry = DrawIconEntry(wide, 300, 100, 48, IconFit::kContain, true);
  ASSERT_EQ(entry.width, 48);
  ASSERT_EQ(entry.height, 48);
  // 48 x 16 in the middle: rows 16 to 31.
  for (int y = 0; y < 48; ++y) {
    const bool inside = y >= 16 && y < 32;
    EXPECT_FLOAT_EQ(entry.At(0, y)[3], inside ? 1.0f : 0.0f) << "row " << y;
    EXPECT_FLOAT_EQ(entry.At(47, y)[3], inside ? 1.0f : 0.0f) << "row " << y;
  }
  const FloatPicture stretched = DrawIconEntry(wide, 300, 100, 48, IconFit::kStretch, true);
  EXPECT_FLOAT_EQ(stretched.At(0, 0)[3], 1.0f);
  EXPECT_FLOAT_EQ(stretched.At(47, 47)[3], 1.0f);
}

}  // namespace
}  // namespace quorvin
