// PCX: every layout drawn, run-length coding across lines, palettes, and what is refused.
#include <gtest/gtest.h>

#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {

// Sixteen distinct colours for the header palette, which the multi-plane 1-bit, 2-bit and 4-bit
// cases index; entry 3, for instance, is {48, 231, 15}.
std::array<Rgb, 16> HeaderPalette() {
  std::array<Rgb, 16> p{};
  for (int i = 0; i < 16; ++i) {
    p[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 8),
            static_cast<std::uint8_t>(i * 5)};
  }
  return p;
}

// A 256-entry palette whose green wraps through the uint8_t cast: entry 100 is {100, 44, 155},
// since 300 mod 256 is 44. MakePcx and the run tests call it again to look up the colour an index
// should become.
std::array<Rgb, 256> VgaPalette() {
  std::array<Rgb, 256> p{};
  for (int i = 0; i < 256; ++i) {
    p[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
            static_cast<std::uint8_t>(255 - i)};
  }
  return p;
}

// A picture of `colours` colour indices (or RGB for 24-bit), its scanlines and expected pixels.
struct PcxCase {
  const char* name;
  int bits;
  int planes;
  bool vga = true;  // 8-bit, one plane: the palette at the end, else grey
};

// Builds the scanlines and the BGRA picture the decoder should give. Each line holds `planes`
// blocks of bpl bytes, plane p starting at p * bpl. Every byte starts as 0xA5, so the padding past
// the pixels is never zero and the decoder has to ignore it. Sub-byte pixels are packed most
// significant bit first.
std::pair<PcxFixture, Expected> MakePcx(const PcxCase& c, int width, int height) {
  PcxFixture desc;
  desc.width = width;
  desc.height = height;
  desc.bitsPerPixel = c.bits;
  desc.planes = c.planes;
  desc.headerPalette = HeaderPalette();
  // Only an 8-bit single-plane picture carries the trailing VGA palette; with vga false the index
  // is expected back as a grey level.
  if (c.bits == 8 && c.planes == 1 && c.vga) desc.vgaPalette = VgaPalette();
  const int bpl = PcxBytesPerLine(desc);
  Expected e = Expected::Filled(width, height, {0, 0, 0, 255});
  for (int y = 0; y < height; ++y) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(bpl) * c.planes, 0xA5);  // padding
    // Clear the bits the pixels use, then set them.
    for (int p = 0; p < c.planes; ++p) {
      for (int x = 0; x < width; ++x) {
        if (c.bits == 8) {
          line[p * bpl + x] = 0;
        } else {
          const int bit = x * c.bits;
          // Clears just this pixel's bits. For 2 bits at x = 5, bit is 10, so byte 1 loses mask
          // 0b11 << 4 = 0x30. The unused low bits of a line's last byte keep the 0xA5 pattern.
          line[p * bpl + bit / 8] &= ~(((1 << c.bits) - 1) << (8 - c.bits - bit % 8));
        }
      }
    }
    for (int x = 0; x < width; ++x) {
      Rgb colour;
      // Three or four 8-bit planes hold R, G and B. A fourth plane is filled with 7, which must
      // not show up as alpha. At x = 2, y = 1 the colour is {40, 30, 3}.
      if (c.bits == 8 && c.planes >= 3) {
        colour = {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                  static_cast<std::uint8_t>(x + y)};
        for (int p = 0; p < c.planes; ++p) line[p * bpl + x] = p < 3 ? colour[p] : 7;
      } else {
        // With 1 bit per plane the planes together form the index, so four planes give 16 colours;
        // otherwise the bits alone decide. At x = 3, y = 2 in the EGA case the index is 21 % 16 =
        // 5.
        const int colours = c.bits == 1 ? 1 << c.planes : 1 << c.bits;
        const int index = (x * 5 + y * 3) % colours;
        if (c.bits == 8) {
          line[x] = static_cast<std::uint8_t>(index);
          const auto v = static_cast<std::uint8_t>(index);
          colour = c.vga ? VgaPalette()[index] : Rgb{v, v, v};
        } else if (c.bits == 1) {
          for (int p = 0; p < c.planes; ++p) {
            // Plane p holds bit p of the index; x = 9 sets mask 0x40 in byte 1 of that plane.
            if ((index >> p) & 1) line[p * bpl + x / 8] |= 0x80 >> (x % 8);
          }
          // A single-plane monochrome picture ignores the header palette, and a set bit is white.
          // With several planes the index picks a header palette entry.
          colour = c.planes == 1 ? (index ? Rgb{255, 255, 255} : Rgb{0, 0, 0})
                                 : desc.headerPalette[index];
        } else {
          const int bit = x * c.bits;
          // Packed 2- or 4-bit pixels in one plane: for 4 bits at x = 3, bit is 12, so the index
          // lands in the low nibble of byte 1.
          line[bit / 8] |= index << (8 - c.bits - bit % 8);
          colour = desc.headerPalette[index];
        }
      }
      std::uint8_t* px = e.At(x, y);
      // Rgb is red, green, blue and the expected picture is BGRA, so the order is reversed.
      px[0] = colour[2], px[1] = colour[1], px[2] = colour[0];
    }
    desc.lines.push_back(line);
  }
  return {desc, e};
}

class PcxLayoutTest : public ::testing::TestWithParam<PcxCase> {};

TEST_P(PcxLayoutTest, DecodesExactlyAndOpaque) {
  // 13 columns end partway through a byte at 1, 2 and 4 bits, so the last byte of each line mixes
  // pixel bits with 0xA5 padding bits.
  const auto [desc, expected] = MakePcx(GetParam(), 13, 4);
  const DecodeResult r = DecodePicture(EncodePcx(desc));
  EXPECT_EQ(r.format, PictureFormat::kPcx);
  ASSERT_TRUE(r.picture) << Describe(r);
  // Every layout, the four-plane one included, is expected to decode as opaque.
  EXPECT_EQ(r.picture->alpha, AlphaMeaning::kOpaque);
  EXPECT_EQ(MaxDifference(r.picture, expected), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PcxLayoutTest,
    ::testing::Values(PcxCase{"MonochromeSetBitIsWhite", 1, 1}, PcxCase{"TwoPlanes", 1, 2},
                      PcxCase{"ThreePlanes", 1, 3}, PcxCase{"FourPlanesEga", 1, 4},
                      PcxCase{"Cga2Bits", 2, 1}, PcxCase{"Packed4Bits", 4, 1},
                      PcxCase{"Vga8Bits", 8, 1}, PcxCase{"GreyWithoutPalette", 8, 1, false},
                      PcxCase{"Rgb24", 8, 3}, PcxCase{"Rgba32AlphaIgnored", 8, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines are dropped from the fixture, so EncodePcx writes only the header, 5 bytes of padding
// and the palette. The stream coded from all lines at once goes in at offset 128, straight after
// the 128-byte header.
TEST(Pcx, RunsMayCrossScanlinesAndThePaletteMayFollowPadding) {
  auto [desc, expected] = MakePcx({"Vga", 8, 1}, 6, 3);
  // Encode all scanlines as one stream, so runs go on from one line into the next.
  std::vector<std::uint8_t> all;
  for (const auto& line : desc.lines) all.insert(all.end(), line.begin(), line.end());
  for (auto& line : desc.lines) line.assign(line.size(), 0);  // replaced below
  desc.paddingBeforePalette = 5;
  desc.lines.clear();
  ByteSet pcx = EncodePcx(desc);
  const ByteSet stream = PcxRle(all);
  pcx.insert(pcx.begin() + 128, stream.begin(), stream.end());
  const DecodeResult r = DecodePicture(pcx);
  EXPECT_EQ(MaxDifference(r.picture, expected), 0) << Describe(r);
}

// A byte with its top two bits set is a count in its low six bits, followed by the value it
// repeats. So 0xC0 carries count 0 and swallows 0x55. The line length of 100 is set directly,
// since the fixture has no lines to size it from.
TEST(Pcx, LongRunsAndZeroLengthRunsDecode) {
  PcxFixture desc;
  desc.width = 100;
  desc.height = 1;
  desc.bytesPerLine = 100;
  desc.vgaPalette = VgaPalette();
  ByteSet pcx = EncodePcx(desc);
  // 0xC0 repeats nothing; then 63 + 37 copies of index 9.
  const ByteSet data = {0xC0, 0x55, 0xFF, 9, 0xC0 | 37, 9};
  pcx.insert(pcx.begin() + 128, data.begin(), data.end());
  const DecodeResult r = DecodePicture(pcx);
  const Rgb c = VgaPalette()[9];
  EXPECT_EQ(MaxDifference(r.picture, Expected::Filled(100, 1, {c[2], c[1], c[0], 255})), 0)
      << Describe(r);
}

TEST(Pcx, TruncatedFileKeepsTheLinesDecoded) {
  auto [desc, expected] = MakePcx({"Rgb", 8, 3}, 10, 6);
  ByteSet pcx = EncodePcx(desc);
  pcx.resize(128 + PcxRle(desc.lines[0]).size() + PcxRle(desc.lines[1]).size() + 3);
  const DecodeResult r = DecodePicture(pcx);
  ASSERT_TRUE(r.picture) << Describe(r);
  // Two whole lines, then black.
  EXPECT_TRUE(std::equal(expected.bgra.begin(), expected.bgra.begin() + 2 * 10 * 4,
                         r.picture->bgra.begin()));
  EXPECT_EQ(r.picture->bgra[2 * 10 * 4 + 2], 0);
}

// The offsets follow the PCX header layout: byte 65 is the plane count, 66 to 67 the little-endian
// bytes per line, 4 to 5 xMin and 8 to 9 xMax. The good file is 10 x 2 at 8 bits and 3 planes.
TEST(Pcx, UnsupportedOrInconsistentHeadersShowNoPicture) {
  auto [good, expected] = MakePcx({"Rgb", 8, 3}, 10, 2);
  const ByteSet base = EncodePcx(good);
  ByteSet twoPlanes8 = base;
  twoPlanes8[65] = 2;
  ByteSet shortLines = base;
  shortLines[66] = 9;  // bytes per line below the width
  shortLines[67] = 0;
  ByteSet inverted = base;
  inverted[8] = 0;  // xMax below xMin
  inverted[4] = 5;
  // A full header with no pixel bytes is refused, unlike the truncated file above whose whole
  // lines survive.
  ByteSet headerOnly(base.begin(), base.begin() + 128);
  // 100 bytes stop inside the 128-byte header.
  ByteSet cut(base.begin(), base.begin() + 100);
  const std::pair<ByteSet, DecodeError> cases[] = {
      {twoPlanes8, DecodeError::kUnsupportedLayout},
      {shortLines, DecodeError::kPcxLinesShorterThanWidth},
      {inverted, DecodeError::kSizeOutOfRange},
      {headerOnly, DecodeError::kPixelsCutShort},
      {cut, DecodeError::kHeaderCutShort}};
  for (const auto& [pcx, expected] : cases) {
    const DecodeResult r = DecodePicture(pcx);
    EXPECT_FALSE(r.picture) << Describe(r);
    EXPECT_EQ(r.error, expected) << Describe(r);
  }
}

}  // namespace
}  // namespace quorvin::codecs::testing
