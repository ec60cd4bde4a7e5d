// ICO and CUR: which entry is shown, DIB entries with their AND mask or alpha, PNG entries, and
// directories that point where they should not.
#include <gtest/gtest.h>
#include <png.h>

#include "codecs/byte_writer.h"
#include "codecs/limits.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {

// A w x h entry in one colour, with a transparent top-left pixel (by mask or alpha).
ByteSet SolidEntry(int w, int h, int bitCount, std::uint32_t argb) {
  // Builds the DIB bytes of one icon entry whose pixels all share a colour. The AND mask marks
  // only the first pixel transparent. At 1, 4 and 8 bits that colour is palette entry 1 and every
  // pixel indexes it, so the black entry 0 is never used. At 32 bits the first pixel's alpha byte
  // is also cleared, so transparency shows through both alpha and mask. At 24 bits it comes from
  // the mask alone.
  DibFixture desc;
  desc.width = w;
  desc.height = h;
  desc.bitCount = bitCount;
  desc.iconMask = true;
  // One mask value per pixel: 0 for opaque, 1 for transparent. Only index 0, the top-left pixel,
  // is transparent.
  desc.mask.assign(static_cast<std::size_t>(w) * h, 0);
  desc.mask[0] = 1;
  if (bitCount <= 8) {
    // The second entry takes its components from argb's bytes at shifts 16, 8 and 0; the alpha
    // byte is dropped.
    desc.palette = {{0, 0, 0},
                    {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                     static_cast<std::uint8_t>(argb)}};
    desc.coloursUsed = 2;  // an icon's pixels follow the palette it declares
    desc.pixels.assign(static_cast<std::size_t>(w) * h, 1);
  } else {
    desc.pixels.assign(static_cast<std::size_t>(w) * h, argb);
    // Only the top 8 bits are cleared, so pixel 0 keeps its colour and loses only its alpha.
    if (bitCount == 32) desc.pixels[0] &= 0x00FFFFFF;
  }
  return EncodeDib(desc);
}

// shown is the index in entries that the decoder is expected to pick.
struct EntryChoiceCase {
  const char* name;
  std::vector<std::pair<int, int>> entries;  // width byte, colour count
  int shown;
};

class IcoEntryChoiceTest : public ::testing::TestWithParam<EntryChoiceCase> {};

// The expected rule: the first entry whose width byte is 32 and whose colour count is over 15
// wins; a count of 0 does not qualify. If none qualifies, the last entry wins. For example,
// {48,0},{32,255},{16,0} picks index 1, and {48,16},{0,16},{24,16} falls back to index 2.
TEST_P(IcoEntryChoiceTest, ShowsTheFirst32PixelEntryWithMoreThan15ColoursElseTheLast) {
  const auto& c = GetParam();
  std::vector<IcoEntry> entries;
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    // Each image is (i + 1) pixels wide, so the decoded width tells which one was shown.
    entries.push_back({static_cast<std::uint8_t>(c.entries[i].first), 0,
                       static_cast<std::uint8_t>(c.entries[i].second),
                       SolidEntry(static_cast<int>(i) + 1, 2, 4, 0xFF336699)});
  }
  // Type 1 and type 2 must choose the same entry; only the reported format follows the type field.
  for (int type : {1, 2}) {
    const DecodeResult r = DecodePicture(EncodeIco(entries, type));
    ASSERT_TRUE(r.picture) << Describe(r);
    EXPECT_EQ(r.format, type == 1 ? PictureFormat::kIco : PictureFormat::kCur);
    // Entry i is i + 1 pixels wide, so index 1 decodes 2 wide.
    EXPECT_EQ(r.picture->width, c.shown + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directories, IcoEntryChoiceTest,
    ::testing::Values(EntryChoiceCase{"SingleEntry", {{16, 0}}, 0},
                      EntryChoiceCase{"First32With16Colours", {{16, 16}, {32, 16}, {32, 16}}, 1},
                      EntryChoiceCase{"TrueColourCountZeroDoesNotQualify", {{32, 0}, {16, 16}}, 1},
                      EntryChoiceCase{"FifteenColoursDoNotQualify", {{32, 15}, {48, 0}}, 1},
                      EntryChoiceCase{"Count255Qualifies", {{48, 0}, {32, 255}, {16, 0}}, 1},
                      EntryChoiceCase{"OtherWidthsDoNotQualify", {{48, 16}, {0, 16}, {24, 16}}, 2},
                      EntryChoiceCase{"TwoQualifyFirstWins", {{32, 0}, {32, 16}, {32, 16}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct DepthCase {
  const char* name;
  int bitCount;
};

class IcoDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(IcoDepthTest, ColourWithTransparencyFromMaskOrAlpha) {
  const int bits = GetParam().bitCount;
  const DecodeResult r = DecodePicture(EncodeIco({{3, 2, 0, SolidEntry(3, 2, bits, 0xFF336699)}}));
  ASSERT_TRUE(r.picture) << Describe(r);
  // Kept as kBlend at every depth, including those without an alpha channel, because the mask
  // alone can make pixels transparent.
  EXPECT_EQ(r.picture->alpha, AlphaMeaning::kBlend);
  // 0xFF336699 laid out as BGRA gives 0x99, 0x66, 0x33, then 255 for alpha.
  Expected e = Expected::Filled(3, 2, {0x99, 0x66, 0x33, 255});
  // Byte 3 is the top-left pixel's alpha, which must be 0 at every depth. Its colour bytes are not
  // checked; pixels 1 to 5 are compared whole below.
  EXPECT_EQ(r.picture->bgra[3], 0);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(std::vector<std::uint8_t>(r.picture->bgra.begin() + i * 4,
                                        r.picture->bgra.begin() + i * 4 + 4),
              std::vector<std::uint8_t>(e.bgra.begin() + i * 4, e.bgra.begin() + i * 4 + 4))
        << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, IcoDepthTest,
                         ::testing::Values(DepthCase{"Bpp1", 1}, DepthCase{"Bpp4", 4},
                                           DepthCase{"Bpp8", 8}, DepthCase{"Bpp24", 24},
                                           DepthCase{"Bpp32", 32}),
                         [](const auto& info) { return std::string(info.param.name); });

// When any alpha byte is nonzero, alpha decides and the mask {1, 0} is ignored. When every alpha
// byte is zero, the mask decides instead.
TEST(Ico, ThirtyTwoBitAlphaWinsOverTheMaskUnlessItIsAllZero) {
  DibFixture desc;
  desc.width = 2;
  desc.height = 1;
  desc.bitCount = 32;
  desc.iconMask = true;
  desc.mask = {1, 0};  // says: first transparent, second opaque
  desc.pixels = {0x80102030, 0x40102030};
  DecodeResult r = DecodePicture(EncodeIco({{2, 1, 0, EncodeDib(desc)}}));
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->bgra[3], 0x80);
  EXPECT_EQ(r.picture->bgra[7], 0x40);

  desc.pixels = {0x00102030, 0x00102030};  // written for systems that ignore the fourth byte
  r = DecodePicture(EncodeIco({{2, 1, 0, EncodeDib(desc)}}));
  ASSERT_TRUE(r.picture) << Describe(r);
  // Mask 1 gives alpha 0 and mask 0 gives alpha 255.
  EXPECT_EQ(r.picture->bgra[3], 0);
  EXPECT_EQ(r.picture->bgra[7], 255);
}

// Every pixel has samples 10, 20, 30. With alpha, pixel 0 gets 0 and every other pixel gets 200.
ByteSet PngEntry(int w, int h, bool alpha) {
  PngFixture desc;
  desc.width = w;
  desc.height = h;
  desc.colourType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  for (int i = 0; i < w * h; ++i) {
    desc.samples.insert(desc.samples.end(), {10, 20, 30});
    if (alpha) desc.samples.push_back(i == 0 ? 0 : 200);
  }
  return EncodePng(desc);
}

// The directory's size and colour bytes are all 0; the decoded width of 5 comes from the PNG
// itself.
TEST(Ico, PngEntriesKeepTheirAlphaAndAreBlended) {
  for (bool alpha : {true, false}) {
    const DecodeResult r = DecodePicture(EncodeIco({{0, 0, 0, PngEntry(5, 4, alpha)}}));
    ASSERT_TRUE(r.picture) << Describe(r);
    EXPECT_EQ(r.picture->alpha, AlphaMeaning::kBlend);
    EXPECT_EQ(r.picture->width, 5);
    // With an alpha channel, pixel 0 stays transparent; without one, every pixel is opaque.
    EXPECT_EQ(r.picture->bgra[3], alpha ? 0 : 255);
    // BGRA byte 2 of pixel 1 is red, the first sample, 10. It stays 10 beside alpha 200, so the
    // colour is not scaled by alpha.
    EXPECT_EQ(r.picture->bgra[4 + 2], 10);
    EXPECT_EQ(r.picture->bgra[4 + 3], alpha ? 200 : 255);
  }
}

TEST(Ico, IconsAreNeverReduced) {
  const ByteSet ico = EncodeIco({{64, 64, 0, SolidEntry(64, 64, 32, 0xFF112233)}});
  // Even with a 16 x 16 fit, the icon keeps its full 64 x 64.
  const DecodeResult r = DecodePicture(ico, {16, 16});
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->width, 64);
  EXPECT_EQ(r.picture->height, 64);
}

TEST(Ico, MissingMaskRowsAreOpaque) {
  ByteSet entry = SolidEntry(3, 2, 24, 0xFF336699);
  // A 3-pixel row of 1-bit mask pads to 4 bytes. Rows are stored bottom-up, so dropping the last 4
  // bytes leaves the top row unmasked, and its masked pixel 0 decodes opaque as 255.
  entry.resize(entry.size() - 4);  // the mask row stored last: the top one
  const DecodeResult r = DecodePicture(EncodeIco({{3, 2, 0, entry}}));
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->bgra[3], 255);
}

TEST(Ico, SizeTooSmallForAnyImageIsIgnored) {
  ByteSet ico = EncodeIco({{3, 2, 0, SolidEntry(3, 2, 8, 0xFF336699)}});
  // Byte 14 is the low byte of entry 0's size field. Setting only that byte relies on the real
  // size fitting in one byte. A size of 8 cannot hold even a DIB header, so it is ignored, whereas
  // a plausible but short size such as 200 is honoured below.
  ico[6 + 8] = 8;  // bytes in resource: 8, as some cursor writers leave it
  const DecodeResult r = DecodePicture(ico);
  EXPECT_TRUE(r.picture) << Describe(r);
}

// damage edits the encoded file in place before decoding.
struct BrokenIcoCase {
  const char* name;
  std::function<void(ByteSet&)> damage;
  DecodeError expected;
};

class BrokenIcoTest : public ::testing::TestWithParam<BrokenIcoCase> {};

TEST_P(BrokenIcoTest, ShowsNoPicture) {
  // A 16 x 16, 8-bit entry whose palette holds 2 colours: header at 22, palette 8 bytes, then 256
  // bytes of colour rows.
  ByteSet ico = EncodeIco({{16, 16, 0, SolidEntry(16, 16, 8, 0xFF336699)}});
  GetParam().damage(ico);
  const DecodeResult r = DecodePicture(ico, {128, 128});
  EXPECT_FALSE(r.picture) << Describe(r);
  EXPECT_EQ(r.error, GetParam().expected) << Describe(r);
}

// Byte offsets: directory entry 0 at 6 (size at 14, offset at 18); its DIB header at 22.
INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenIcoTest,
    ::testing::Values(
        BrokenIcoCase{"NoEntries", [](ByteSet& b) { b[4] = 0; }, DecodeError::kIcoDirectoryEmpty},
        BrokenIcoCase{"DirectoryCutShort", [](ByteSet& b) { b[4] = 79; },
                      DecodeError::kHeaderCutShort},
        BrokenIcoCase{"TooManyEntries",
                      [](ByteSet& b) {
                        // The entry count is split little-endian over bytes 4 and 5.
                        b[4] = (kMaxIcoEntries + 1) & 0xFF;
                        b[5] = (kMaxIcoEntries + 1) >> 8;
                        // Appending 16 bytes per extra entry lets the over-long directory fit
                        // inside the file, so the error comes from the count and not from
                        // truncation.
                        b.resize(b.size() + 16 * kMaxIcoEntries);
                      },
                      DecodeError::kIcoDirectoryTooLong},
        BrokenIcoCase{
            "OffsetPastTheEnd",
            [](ByteSet& b) { ByteWriter(b).PutU32le(18, static_cast<std::uint32_t>(b.size())); },
            DecodeError::kPixelsOutsideFile},
        BrokenIcoCase{"OffsetHuge", [](ByteSet& b) { ByteWriter(b).PutU32le(18, 0xFFFFFFF0u); },
                      DecodeError::kPixelsOutsideFile},
        BrokenIcoCase{"OffsetIntoTheDirectory", [](ByteSet& b) { ByteWriter(b).PutU32le(18, 2); },
                      DecodeError::kPixelsOutsideFile},
        BrokenIcoCase{"SizeShorterThanTheColourRows",
                      [](ByteSet& b) { ByteWriter(b).PutU32le(14, 200); },
                      DecodeError::kPixelsCutShort},
        BrokenIcoCase{"ColourRowsCutShort", [](ByteSet& b) { b.resize(22 + 40 + 8 + 100); },
                      DecodeError::kPixelsCutShort},
        BrokenIcoCase{"PaletteBeyondTheImage",
                      [](ByteSet& b) { ByteWriter(b).PutU32le(22 + 32, 0x10000000); },
                      DecodeError::kPaletteOutsideFile},
        BrokenIcoCase{"HugeDib",
                      [](ByteSet& b) {
                        // Width 65535 at header offset 4 and height 2 * 65535 at offset 8, since
                        // an icon DIB's height counts the mask rows too.
                        ByteWriter(b).PutU32le(22 + 4, 65535);
                        ByteWriter(b).PutU32le(22 + 8, 2 * 65535);
                      },
                      DecodeError::kSizeOutOfRange},
        BrokenIcoCase{"CompressedDib", [](ByteSet& b) { b[22 + 16] = 1; },
                      DecodeError::kUnsupportedCompression},
        BrokenIcoCase{"SixteenBitDib", [](ByteSet& b) { b[22 + 14] = 16; },
                      DecodeError::kUnsupportedDepth},
        BrokenIcoCase{"BrokenPngEntry",
                      [](ByteSet& b) {
                        // A PNG signature laid over the DIB header makes the entry be read as PNG.
                        // The bytes after it are still DIB data, so PNG decoding fails.
                        const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
                        std::copy(signature, signature + 8, b.begin() + 22);
                      },
                      DecodeError::kCorruptData}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvin::codecs::testing
