// WebP: lossless and lossy pictures with and without alpha, reduced by libwebp while decoding, an
// animation's first frame on its canvas, short and broken files, and the work budget.
#include <gtest/gtest.h>

#include "codecs/formats.h"
#include "codecs/limits.h"
#include "tests/codecs/fixtures.h"
#include "tests/codecs/webp_fixture.h"

namespace quorvin::codecs::testing {
namespace {

// Each pixel different, alpha included, with fully transparent pixels of a colour of their own.
Expected Pattern(int width, int height) {
  Expected e{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto a = static_cast<std::uint8_t>((x + y) % 5 == 0 ? 0 : 60 + (x * 7 + y * 3) % 196);
      e.bgra.insert(e.bgra.end(),
                    {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 11),
                     static_cast<std::uint8_t>(x * y), a});
    }
  }
  return e;
}

Expected Opaque(Expected e) {
  for (std::size_t i = 3; i < e.bgra.size(); i += 4) e.bgra[i] = 255;
  return e;
}

// Left half `left`, right half `right`.
Expected Halves(int width, int height, std::array<std::uint8_t, 4> left,
                std::array<std::uint8_t, 4> right) {
  Expected e = Expected::Filled(width, height, left);
  for (int y = 0; y < height; ++y) {
    for (int x = width / 2; x < width; ++x) std::copy(right.begin(), right.end(), e.At(x, y));
  }
  return e;
}

TEST(Webp, LosslessKeepsEveryByte) {
  const Expected picture = Pattern(23, 17);
  const DecodeResult withAlpha = DecodePicture(EncodeWebp({picture, true, true}));
  EXPECT_EQ(withAlpha.format, PictureFormat::kWebp);
  EXPECT_EQ(MaxDifference(withAlpha.picture, picture), 0) << Describe(withAlpha);
  EXPECT_EQ(withAlpha.picture->alpha, AlphaMeaning::kBlend);

  const DecodeResult opaque = DecodePicture(EncodeWebp({picture, true, false}));
  EXPECT_EQ(MaxDifference(opaque.picture, Opaque(picture)), 0) << Describe(opaque);
  EXPECT_EQ(opaque.picture->alpha, AlphaMeaning::kOpaque);
}

TEST(Webp, LossyKeepsColoursCloseAndAlphaExact) {
  const Expected flat = Halves(32, 16, {40, 120, 200, 255}, {200, 60, 20, 255});
  const DecodeResult opaque = DecodePicture(EncodeWebp({flat, false, false, 95}));
  ASSERT_TRUE(opaque.picture) << Describe(opaque);
  EXPECT_EQ(opaque.picture->alpha, AlphaMeaning::kOpaque);
  // Away from the edge between the halves, where the chroma of 4:2:0 blurs.
  for (int y : {0, 15}) {
    for (int x : {0, 5, 26, 31}) {
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * 32 + x) * 4 + c;
        EXPECT_NEAR(opaque.picture->bgra[i], flat.bgra[i], 6) << x << "," << y << " channel " << c;
      }
    }
  }

  Expected translucent = flat;
  for (int y = 0; y < 16; ++y) translucent.At(3, y)[3] = static_cast<std::uint8_t>(y * 17);
  const DecodeResult blended = DecodePicture(EncodeWebp({translucent, false, true, 95}));
  ASSERT_TRUE(blended.picture) << Describe(blended);
  EXPECT_EQ(blended.picture->alpha, AlphaMeaning::kBlend);
  for (std::size_t i = 3; i < translucent.bgra.size(); i += 4) {
    ASSERT_EQ(blended.picture->bgra[i], translucent.bgra[i]) << "pixel " << i / 4;
  }
}

// The colour of transparent pixels must not darken the opaque ones next to them when the picture
// is reduced.
TEST(Webp, ReducedToTheFitWithoutAFringe) {
  const Expected picture = Halves(200, 100, {255, 255, 255, 255}, {0, 0, 0, 0});
  for (bool lossless : {true, false}) {
    const DecodeResult r = DecodePicture(EncodeWebp({picture, lossless, true, 100}), {25, 40});
    ASSERT_TRUE(r.picture) << Describe(r);
    EXPECT_EQ(r.picture->width, 25);
    EXPECT_EQ(r.picture->height, 40);
    EXPECT_EQ(r.picture->sourceWidth, 200);
    EXPECT_EQ(r.picture->sourceHeight, 100);
    for (int x = 0; x < 25; ++x) {
      const std::uint8_t* p = &r.picture->bgra[(20 * 25 + x) * 4];
      if (p[3] < 8) continue;  // too transparent for its colour to matter
      EXPECT_GE(p[0], 235) << (lossless ? "lossless" : "lossy") << " column " << x << " alpha "
                           << int{p[3]};
    }
    EXPECT_GE(r.picture->bgra[(20 * 25 + 0) * 4 + 3], 250);
    EXPECT_LE(r.picture->bgra[(20 * 25 + 24) * 4 + 3], 5);
  }
}

TEST(Webp, AnimationShowsItsFirstFrameOnItsCanvas) {
  const Expected red = Expected::Filled(20, 10, {0, 0, 255, 255});
  const Expected blue = Expected::Filled(40, 30, {255, 0, 0, 255});
  const ByteSet file =
      EncodeWebpAnimation(40, 30, {{{red, true, false}, 10, 6}, {{blue, true, false}, 0, 0}});
  const DecodeResult r = DecodePicture(file);
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.format, PictureFormat::kWebp);
  EXPECT_EQ(r.picture->alpha, AlphaMeaning::kBlend);
  Expected expected = Expected::Filled(40, 30, {0, 0, 0, 0});
  for (int y = 6; y < 16; ++y) {
    for (int x = 10; x < 30; ++x) std::copy_n(red.bgra.begin(), 4, expected.At(x, y));
  }
  EXPECT_EQ(MaxDifference(r.picture, expected), 0);

  // Reduced, the frame lands where it is scaled to.
  const DecodeResult reduced = DecodePicture(file, {20, 15});
  ASSERT_TRUE(reduced.picture) << Describe(reduced);
  EXPECT_EQ(reduced.picture->width, 20);
  EXPECT_EQ(reduced.picture->height, 15);
  const auto at = [&](int x, int y) { return &reduced.picture->bgra[(y * 20 + x) * 4]; };
  EXPECT_EQ(at(10, 5)[2], 255);
  EXPECT_EQ(at(10, 5)[3], 255);
  EXPECT_EQ(at(2, 2)[3], 0);
  EXPECT_EQ(at(17, 12)[3], 0);

  // A first frame that covers the whole canvas without alpha is opaque.
  const DecodeResult full =
      DecodePicture(EncodeWebpAnimation(40, 30, {{{blue, true, false}, 0, 0}}));
  ASSERT_TRUE(full.picture) << Describe(full);
  EXPECT_EQ(full.picture->alpha, AlphaMeaning::kOpaque);
  EXPECT_EQ(MaxDifference(full.picture, blue), 0);
}

TEST(Webp, AShortFileKeepsTheRowsItHolds) {
  const Expected picture = Pattern(64, 64);
  const ByteSet file = EncodeWebp({Opaque(picture), true, false});
  const ByteSet half(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
  const DecodeResult r = DecodePicture(half);
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->width, 64);
  EXPECT_EQ(r.picture->height, 64);
  const std::uint8_t* last = &r.picture->bgra[(63 * 64 + 63) * 4];
  EXPECT_EQ((std::array<int, 4>{last[0], last[1], last[2], last[3]}),
            (std::array<int, 4>{0, 0, 0, 255}));           // black: never reached
  EXPECT_EQ(r.picture->bgra[4], Opaque(picture).bgra[4]);  // the first row is there

  const ByteSet headerOnly(file.begin(), file.begin() + 30);
  const DecodeResult none = DecodePicture(headerOnly);
  EXPECT_FALSE(none.picture);
  EXPECT_EQ(none.error, DecodeError::kPixelsCutShort) << Describe(none);
}

TEST(Webp, BrokenFilesGiveNoPictureAndAReason) {
  const ByteSet good = EncodeWebp({Pattern(16, 16), false, false});
  ByteSet badStartCode = good;
  ASSERT_EQ(badStartCode[23], 0x9D);  // a key frame's start code: 9D 01 2A
  badStartCode[23] = 0;
  ByteSet wrongChunk = good;
  wrongChunk[12] = 'X';  // "VP8 " becomes "XP8 "
  const ByteSet riffOnly{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'};
  for (const ByteSet& bytes : {badStartCode, wrongChunk, riffOnly}) {
    const DecodeResult r = DecodePicture(bytes, {8, 8});
    EXPECT_EQ(r.format, PictureFormat::kWebp);
    EXPECT_FALSE(r.picture) << Describe(r);
    EXPECT_NE(r.error, DecodeError::kNone);
  }
}

// A lossless header stating 16383 x 16383 (held whole while decoding) is refused before anything
// is decoded, and so is a lossy picture with more data than the work budget admits.
TEST(Webp, BudgetsRefuseBeforeDecoding) {
  ByteSet lossless = EncodeWebp({Pattern(8, 8), true, false});
  // VP8L: the signature byte 0x2F, then 14 bits of width - 1 and 14 of height - 1.
  ASSERT_EQ(lossless[20], 0x2F);
  lossless[21] = 0xFE;
  lossless[22] = 0xFF;
  lossless[23] = 0xFF;
  lossless[24] = (lossless[24] & 0xF0) | 0x0F;
  const DecodeResult big = DecodePicture(lossless, {48, 48});
  EXPECT_EQ(big.error, DecodeError::kTooLargeToHold) << Describe(big);

  // A lossy picture followed, inside the file, by a chunk larger than the budget allows.
  ByteSet padded = EncodeWebp({Pattern(8, 8), false, false});
  const std::size_t padding = kMaxWebpWork / kWebpWorkPerByte;
  const ByteSet header{'J',
                       'U',
                       'N',
                       'K',
                       static_cast<std::uint8_t>(padding),
                       static_cast<std::uint8_t>(padding >> 8),
                       static_cast<std::uint8_t>(padding >> 16),
                       static_cast<std::uint8_t>(padding >> 24)};
  padded.insert(padded.end(), header.begin(), header.end());
  padded.resize(padded.size() + padding, 0);
  const std::uint32_t riffSize = static_cast<std::uint32_t>(padded.size() - 8);
  for (int i = 0; i < 4; ++i) padded[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
  const DecodeResult work = DecodePicture(padded, {48, 48});
  EXPECT_EQ(work.error, DecodeError::kWebpWorkBudget) << Describe(work);
}

}  // namespace
}  // namespace quorvin::codecs::testing
