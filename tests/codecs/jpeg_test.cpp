// JPEG: colour spaces, progressive files, truncation, and reduction through DCT scaling.
#include <gtest/gtest.h>

#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {

// Gradient supplies components samples per pixel, row by row.
JpegFixture Photo(int width, int height, int components = 3) {
  JpegFixture desc;
  desc.width = width;
  desc.height = height;
  desc.components = components;
  desc.samples = Gradient(width, height, components);
  return desc;
}

TEST(Jpeg, ColourAndGreyDecodeCloseToTheSourceAndOpaque) {
  for (int components : {3, 1}) {
    for (bool progressive : {false, true}) {
      JpegFixture desc = Photo(61, 45, components);
      desc.progressive = progressive;
      const DecodeResult r = DecodePicture(EncodeJpeg(desc));
      EXPECT_EQ(r.format, PictureFormat::kJpeg);
      ASSERT_TRUE(r.picture) << Describe(r);
      EXPECT_EQ(r.picture->alpha, AlphaMeaning::kOpaque);
      const int diff = MaxDifference(r.picture, FromSamples(desc));
      EXPECT_GE(diff, 0);
      // Lossy coding may move each channel by up to 12.
      EXPECT_LE(diff, 12) << components << " components, progressive " << progressive;
    }
  }
}

// Four flat patches of ink: cyan, magenta, yellow, half black.
JpegFixture InkPatches(bool ycck) {
  // Each 16-pixel-wide column band takes the ink at x / 16, so 64 pixels give four patches.
  const std::uint8_t inks[4][4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 128}};
  JpegFixture desc;
  desc.width = 64;
  desc.height = 16;
  desc.components = 4;
  desc.ycck = ycck;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Stored inverted, as Adobe applications write CMYK (libjpeg marks it with an Adobe segment).
      for (int c = 0; c < 4; ++c) desc.samples.push_back(255 - inks[x / 16][c]);
    }
  }
  return desc;
}

TEST(Jpeg, AdobeCmykAndYcckBecomeTheRightColours) {
  // Expected values in BGR order: cyan is blue plus green, and so on. Half black, K of 128, comes
  // out as 255 - 128 = 127 grey.
  const std::uint8_t expectedBgr[4][3] = {
      {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {127, 127, 127}};
  for (bool ycck : {false, true}) {
    const DecodeResult r = DecodePicture(EncodeJpeg(InkPatches(ycck)));
    ASSERT_TRUE(r.picture) << Describe(r);
    for (int patch = 0; patch < 4; ++patch) {
      // Samples pixel (patch * 16 + 8, 8), the middle of each patch, away from its edges.
      const std::uint8_t* p = &r.picture->bgra[(8 * 64 + patch * 16 + 8) * 4];
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(p[c], expectedBgr[patch][c], 6) << "ycck " << ycck << " patch " << patch;
      }
      EXPECT_EQ(p[3], 255);
    }
  }
}

TEST(Jpeg, TruncatedFileShowsWhatWasDecoded) {
  const JpegFixture desc = Photo(64, 64);
  ByteSet jpeg = EncodeJpeg(desc);
  // Keeps 60 percent of the bytes. The picture must still report the full 64 x 64.
  jpeg.resize(jpeg.size() * 6 / 10);
  const DecodeResult r = DecodePicture(jpeg);
  ASSERT_TRUE(r.picture) << Describe(r);
  ASSERT_EQ(r.picture->width, 64);
  ASSERT_EQ(r.picture->height, 64);
  const Expected source = FromSamples(desc);
  // 64 * 4 * 8 is eight rows of 64 BGRA pixels. Rows further down are not checked.
  for (std::size_t i = 0; i < 64 * 4 * 8; ++i) {  // the first 8 rows are intact
    EXPECT_NEAR(r.picture->bgra[i], source.bgra[i], 12) << i;
  }
}

TEST(Jpeg, BrokenStreamsShowNoPicture) {
  const ByteSet good = EncodeJpeg(Photo(16, 16));
  // The first 20 bytes cut the stream before any frame.
  ByteSet headerOnly(good.begin(), good.begin() + 20);
  ByteSet twelveBit = good;  // a precision this libjpeg does not decode
  for (std::size_t i = 2; i + 4 < twelveBit.size(); ++i) {
    // Finds the baseline frame marker. The precision byte sits 4 bytes on, after the 2 marker
    // bytes and the 2 length bytes.
    if (twelveBit[i] == 0xFF && twelveBit[i + 1] == 0xC0) {
      twelveBit[i + 4] = 12;
      break;
    }
  }
  // A tables-only stream and a header-only cut both lack a frame, so both give kNoImage, while
  // 12-bit precision is refused as a layout.
  const std::pair<ByteSet, DecodeError> cases[] = {{EncodeJpegTablesOnly(), DecodeError::kNoImage},
                                                   {headerOnly, DecodeError::kNoImage},
                                                   {twelveBit, DecodeError::kUnsupportedLayout}};
  for (const auto& [bytes, expected] : cases) {
    const DecodeResult r = DecodePicture(bytes);
    EXPECT_EQ(r.format, PictureFormat::kJpeg);
    EXPECT_FALSE(r.picture) << Describe(r);
    EXPECT_EQ(r.error, expected) << Describe(r);
  }
}

TEST(Jpeg, EachSideIsReducedOnlyWhenLargerThanTheFit) {
  const struct {
    int width, height;
    FitSize fit;
    int expectedWidth, expectedHeight;
  } cases[] = {{1000, 100, {128, 128}, 128, 100},
               {100, 40, {128, 128}, 100, 40},
               {333, 250, {238, 238}, 238, 238},
               {20, 700, {48, 48}, 20, 48}};
  for (const auto& c : cases) {
    const DecodeResult r = DecodePicture(EncodeJpeg(Photo(c.width, c.height)), c.fit);
    ASSERT_TRUE(r.picture) << Describe(r);
    EXPECT_EQ(r.picture->width, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(r.picture->height, c.expectedHeight) << c.width << "x" << c.height;
  }
}

TEST(Jpeg, PictureSmallerThanOneBlockIsExact) {
  // A 2 x 2 picture at its own size: a scaled IDCT would also give 2 x 2, but other pixels.
  JpegFixture desc;
  desc.width = 2;
  desc.height = 2;
  // Four RGB pixels, so 12 samples, at top quality.
  desc.samples = {250, 10, 10, 10, 250, 10, 10, 10, 250, 250, 250, 10};
  desc.quality = 100;
  const DecodeResult fitted = DecodePicture(EncodeJpeg(desc), {128, 128});
  const DecodeResult full = DecodePicture(EncodeJpeg(desc));
  ASSERT_TRUE(fitted.picture && full.picture);
  // The fitted and unfitted decodes must match byte for byte.
  EXPECT_EQ(fitted.picture->bgra, full.picture->bgra);
}

}  // namespace
}  // namespace quorvin::codecs::testing
