// A picture larger than the fit it is decoded for, in every format that reduces: it comes out at
// the fit, each pixel the mean of the source pixels it stands for, and it still tells its own size.
#include <gtest/gtest.h>

#include <functional>

#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {

struct FitCase {
  const char* name;
  std::function<ByteSet()> encode;
  int sourceWidth, sourceHeight;
  FitSize fit;
  std::function<Expected()> expected;
  int tolerance;  // for the lossy formats
};

class LargePicture : public ::testing::TestWithParam<FitCase> {};

TEST_P(LargePicture, IsAveragedDownToTheFit) {
  const FitCase& c = GetParam();
  const DecodeResult r = DecodePicture(c.encode(), c.fit);
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->sourceWidth, c.sourceWidth);
  EXPECT_EQ(r.picture->sourceHeight, c.sourceHeight);
  const int diff = MaxDifference(r.picture, c.expected());
  EXPECT_GE(diff, 0);
  EXPECT_LE(diff, c.tolerance);
}

// Each pixel the rounded mean of a block x block square of `source`.
Expected BlockMeans(const Expected& source, int block) {
  Expected means = Expected::Filled(source.width / block, source.height / block, {0, 0, 0, 0});
  const int count = block * block;
  for (int y = 0; y < means.height; ++y) {
    for (int x = 0; x < means.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < block; ++dy) {
          for (int dx = 0; dx < block; ++dx) {
            sum += source.bgra[((y * block + dy) * source.width + x * block + dx) * 4 + c];
          }
        }
        means.At(x, y)[c] = static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return means;
}

// 200 x 100 in 2 x 2 blocks of grey 0/100 over 50/150: every block averages to 75.
ByteSet GreyBlocksBmp() {
  DibFixture desc;
  desc.width = 200;
  desc.height = 100;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t v = (x % 2) * 100 + (y % 2) * 50;
      desc.pixels.push_back(v << 16 | v << 8 | v);
    }
  }
  return EncodeBmp(desc);
}

// 200 x 100, columns alternately black and red: each pair averages to half red.
ByteSet RedColumnsGif() {
  GifImage image;
  image.width = 200;
  image.height = 100;
  for (int i = 0; i < 200 * 100; ++i) image.indices.push_back(i % 2);
  GifFixture desc;
  desc.screenWidth = 200;
  desc.screenHeight = 100;
  desc.globalColours = {{0, 0, 0}, {255, 0, 0}};
  desc.images = {image};
  return EncodeGif(desc);
}

// The same columns as an RGB PNG.
ByteSet RedColumnsPng() {
  PngFixture desc;
  desc.width = 200;
  desc.height = 100;
  desc.colourType = 2;  // PNG_COLOR_TYPE_RGB
  for (int i = 0; i < 200 * 100; ++i) {
    const std::uint16_t red = i % 2 ? 255 : 0;
    desc.samples.insert(desc.samples.end(), {red, 0, 0});
  }
  return EncodePng(desc);
}

// 64 x 64 in three planes, the red one alternating 100 and 200: each pair averages to 150.
ByteSet RedColumnsPcx() {
  PcxFixture desc;
  desc.width = 64;
  desc.height = 64;
  desc.planes = 3;
  for (int y = 0; y < 64; ++y) {
    std::vector<std::uint8_t> line(3 * PcxBytesPerLine(desc), 0);
    for (int x = 0; x < 64; ++x) line[x] = (x % 2) ? 200 : 100;
    desc.lines.push_back(line);
  }
  return EncodePcx(desc);
}

// 1024 x 512 to 128 x 64 is exactly 8 x 8 blocks, which the DCT scaling reduces a little off the
// block means.
JpegFixture GradientPhoto() {
  JpegFixture desc;
  desc.width = 1024;
  desc.height = 512;
  desc.samples = Gradient(1024, 512, 3);
  return desc;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LargePicture,
    ::testing::Values(FitCase{"Bmp",
                              GreyBlocksBmp,
                              200,
                              100,
                              {100, 50},
                              [] {
                                return Expected::Filled(100, 50, {75, 75, 75, 255});
                              },
                              0},
                      FitCase{"Gif",
                              RedColumnsGif,
                              200,
                              100,
                              {100, 50},
                              [] {
                                return Expected::Filled(100, 50, {0, 0, 128, 255});
                              },
                              0},
                      FitCase{"Png",
                              RedColumnsPng,
                              200,
                              100,
                              {100, 50},
                              [] {
                                return Expected::Filled(100, 50, {0, 0, 128, 255});
                              },
                              0},
                      FitCase{"Pcx",
                              RedColumnsPcx,
                              64,
                              64,
                              {32, 32},
                              [] {
                                return Expected::Filled(32, 32, {0, 0, 150, 255});
                              },
                              0},
                      FitCase{"Jpeg",
                              [] { return EncodeJpeg(GradientPhoto()); },
                              1024,
                              512,
                              {128, 64},
                              [] { return BlockMeans(FromSamples(GradientPhoto()), 8); },
                              6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvin::codecs::testing
