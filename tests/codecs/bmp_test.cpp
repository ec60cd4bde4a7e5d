// BMP: the depths and layouts that are drawn, palettes, padding, row order, and what is refused.
#include <gtest/gtest.h>

#include "codecs/byte_writer.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {

// Colours stored as {r, g, b}; the samples swap them into the B, G, R order that decoded pictures
// use.
const std::vector<Rgb> kPalette16 = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

// A 5 x 3 picture (5 columns leave row padding at every depth) and what it must decode to.
struct Sample {
  // desc is what EncodeBmp writes; expected is the decoded picture it must match pixel for pixel.
  DibFixture desc;
  Expected expected;
};

// Builds the encoded description and the expected picture in one pass, so both always describe the
// same 15 pixels, top row first.
Sample MakeSample(int bitCount, bool topDown, int headerSize) {
  Sample s;
  s.desc.width = 5;
  s.desc.height = 3;
  s.desc.bitCount = bitCount;
  s.desc.topDown = topDown;
  s.desc.headerSize = headerSize;
  // Every expected pixel starts opaque black; the loop below overwrites B, G and R and leaves
  // alpha at 255.
  s.expected = Expected::Filled(5, 3, {0, 0, 0, 255});
  // 1-bit gets 2 palette entries, 4-bit and 8-bit get 16 (8-bit is capped from 256), and 24 or 32
  // bits get none and store colours directly.
  const int colours = bitCount <= 8 ? std::min(1 << bitCount, 16) : 0;
  s.desc.palette.assign(kPalette16.begin(), kPalette16.begin() + colours);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      std::uint8_t* e = s.expected.At(x, y);
      if (colours) {
        // Indices walk the palette diagonally: at 1 bit (3 + 2) % 2 = 1 for x = 3, y = 1; at 8
        // bits the bottom-right pixel takes (4 + 4) % 16 = 8.
        const int index = (x + 2 * y) % colours;
        s.desc.pixels.push_back(index);
        e[0] = kPalette16[index][2], e[1] = kPalette16[index][1], e[2] = kPalette16[index][0];
      } else {
        // The largest values are r = 160, g = 200 and b = 7 + 8 = 15, so none of them wraps in a
        // byte.
        const std::uint8_t r = 40 * x, g = 100 * y, b = 7 + x * y;
        // The fourth byte of a 32-bit BMP is not alpha: the picture stays opaque.
        s.desc.pixels.push_back(0x11000000u | r << 16 | g << 8 | b);
        e[0] = b, e[1] = g, e[2] = r;
      }
    }
  }
  return s;
}

struct LayoutCase {
  const char* name;
  int bitCount;
  bool topDown;
  int headerSize;
};

class BmpLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Each layout must decode with no difference at all and be marked opaque.
TEST_P(BmpLayoutTest, DecodesExactlyAndOpaque) {
  const auto& c = GetParam();
  const Sample s = MakeSample(c.bitCount, c.topDown, c.headerSize);
  const DecodeResult r = DecodePicture(EncodeBmp(s.desc));
  EXPECT_EQ(r.format, PictureFormat::kBmp);
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->alpha, AlphaMeaning::kOpaque);
  EXPECT_EQ(MaxDifference(r.picture, s.expected), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpLayoutTest,
                         ::testing::Values(LayoutCase{"Bpp1", 1, false, 40},
                                           LayoutCase{"Bpp4", 4, false, 40},
                                           LayoutCase{"Bpp8", 8, false, 40},
                                           LayoutCase{"Bpp24", 24, false, 40},
                                           LayoutCase{"Bpp32AlphaIgnored", 32, false, 40},
                                           LayoutCase{"Bpp8TopDown", 8, true, 40},
                                           LayoutCase{"Bpp24TopDown", 24, true, 40},
                                           LayoutCase{"Bpp8Os2CoreHeader", 8, false, 12},
                                           LayoutCase{"Bpp24CoreHeader", 24, false, 12},
                                           LayoutCase{"Bpp4V5Header", 4, false, 124}),
                         [](const auto& info) { return std::string(info.param.name); });

// With only two colours stored and declared, index 200 falls outside the palette and must come out
// opaque black while decoding still succeeds.
TEST(Bmp, IndexPastTheStoredPaletteDrawsBlack) {
  Sample s = MakeSample(8, false, 40);
  s.desc.palette.resize(2);
  s.desc.coloursUsed = 2;
  s.desc.pixels.assign(15, 1);
  s.desc.pixels[0] = 200;  // top-left
  const DecodeResult r = DecodePicture(EncodeBmp(s.desc));
  ASSERT_TRUE(r.picture) << Describe(r);
  // The first pixel is black from the bad index; the second uses index 1, red 128, so its bytes
  // are 0, 0, 128, 255.
  EXPECT_EQ(std::vector<std::uint8_t>(r.picture->bgra.begin(), r.picture->bgra.begin() + 8),
            (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 128, 255}));
}

struct RefusalCase {
  const char* name;
  std::function<void(ByteSet&)> damage;
  DecodeError expected;
};

// Byte offsets in a BMP with a 40-byte header.
constexpr std::size_t kDataOffsetField = 10, kWidthField = 18, kHeightField = 22, kPlanesField = 26,
                      kBitCountField = 28, kCompressionField = 30, kColoursUsedField = 46;

class BmpRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Each case damages a valid 8-bit sample after encoding. The file must still be recognised as BMP,
// but the decoder must give no picture and name the exact error.
TEST_P(BmpRefusalTest, ShowsNoPicture) {
  ByteSet bmp = EncodeBmp(MakeSample(8, false, 40).desc);
  GetParam().damage(bmp);
  const DecodeResult r = DecodePicture(bmp, {128, 128});
  EXPECT_EQ(r.format, PictureFormat::kBmp);
  EXPECT_FALSE(r.picture) << Describe(r);
  EXPECT_EQ(r.error, GetParam().expected) << Describe(r);
}

// Byte 14 is the first byte of the info header's own size field, so 66 there names a header size
// that no known layout has.
INSTANTIATE_TEST_SUITE_P(
    Damage, BmpRefusalTest,
    ::testing::Values(
        RefusalCase{"Rle8", [](ByteSet& b) { b[kCompressionField] = 1; },
                    DecodeError::kUnsupportedLayout},
        RefusalCase{"Bitfields", [](ByteSet& b) { b[kCompressionField] = 3; },
                    DecodeError::kUnsupportedLayout},
        RefusalCase{"SixteenBits", [](ByteSet& b) { b[kBitCountField] = 16; },
                    DecodeError::kUnsupportedLayout},
        RefusalCase{"TwoBits", [](ByteSet& b) { b[kBitCountField] = 2; },
                    DecodeError::kUnsupportedLayout},
        RefusalCase{"TwoPlanes", [](ByteSet& b) { b[kPlanesField] = 2; },
                    DecodeError::kUnsupportedLayout},
        RefusalCase{"UnknownHeaderSize", [](ByteSet& b) { b[14] = 66; },
                    DecodeError::kUnsupportedLayout},
        RefusalCase{"ZeroWidth", [](ByteSet& b) { ByteWriter(b).PutU32le(kWidthField, 0); },
                    DecodeError::kSizeOutOfRange},
        RefusalCase{"NegativeWidth", [](ByteSet& b) { ByteWriter(b).PutU32le(kWidthField, -5); },
                    DecodeError::kSizeOutOfRange},
        RefusalCase{"ZeroHeight", [](ByteSet& b) { ByteWriter(b).PutU32le(kHeightField, 0); },
                    DecodeError::kSizeOutOfRange},
        RefusalCase{"LowestHeight",
                    [](ByteSet& b) { ByteWriter(b).PutU32le(kHeightField, 0x80000000u); },
                    DecodeError::kSizeOutOfRange},
        RefusalCase{"HugeSize",
                    [](ByteSet& b) {
                      // Both values are positive and fit in 32 bits, but together they make
                      // 6,000,000,000,000 pixels, which must be refused as a size before anything
                      // is allocated.
                      ByteWriter(b).PutU32le(kWidthField, 3000000);
                      ByteWriter(b).PutU32le(kHeightField, 2000000);
                    },
                    DecodeError::kSizeOutOfRange},
        RefusalCase{"PaletteLargerThanFile",
                    [](ByteSet& b) { ByteWriter(b).PutU32le(kColoursUsedField, 0xFF000006u); },
                    DecodeError::kPaletteOutsideFile},
        RefusalCase{"DataOffsetPastEnd",
                    [](ByteSet& b) {
                      // An offset equal to the file size puts the first pixel byte just past the
                      // end.
                      ByteWriter(b).PutU32le(kDataOffsetField,
                                             static_cast<std::uint32_t>(b.size()));
                    },
                    DecodeError::kPixelsOutsideFile},
        RefusalCase{"DataOffsetInsideHeader",
                    [](ByteSet& b) { ByteWriter(b).PutU32le(kDataOffsetField, 20); },
                    DecodeError::kPixelsOutsideFile},
        RefusalCase{"RowsCutShort", [](ByteSet& b) { b.resize(b.size() - 9); },
                    DecodeError::kPixelsCutShort},
        RefusalCase{"HeaderCutShort", [](ByteSet& b) { b.resize(30); },
                    DecodeError::kHeaderCutShort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bmp, LastRowMayLackItsPadding) {
  ByteSet bmp = EncodeBmp(MakeSample(24, false, 40).desc);
  // An 8-bit 5-wide row takes 5 bytes padded to 8, so the nine bytes cut in RowsCutShort reach
  // pixel data; the single byte here removes only padding, and decoding must still give the exact
  // picture.
  bmp.resize(bmp.size() - 1);  // 5 pixels of 3 bytes: one byte of padding per row
  const DecodeResult r = DecodePicture(bmp);
  EXPECT_EQ(MaxDifference(r.picture, MakeSample(24, false, 40).expected), 0) << Describe(r);
}

}  // namespace
}  // namespace quorvin::codecs::testing
