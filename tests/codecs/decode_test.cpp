// The entry point: recognising the format by the first bytes alone, and "no picture" (never an
// exception) for whatever is not a picture.
#include <gtest/gtest.h>

#include "tests/codecs/fixtures.h"
#include "tests/codecs/webp_fixture.h"

namespace quorvin::codecs::testing {
namespace {

// The name becomes the test's suffix, so it must be unique and usable as a test name.
struct SniffCase {
  const char* name;
  ByteSet bytes;
  PictureFormat format;
};

using namespace std::string_view_literals;

// Callers pass `sv` literals, so the embedded zero bytes of a RIFF size survive. A plain char
// literal would end at the first zero.
ByteSet Text(std::string_view text) {
  return ByteSet(text.begin(), text.end());
}

class SniffTest : public ::testing::TestWithParam<SniffCase> {};

TEST_P(SniffTest, RecognisesTheFormatByItsFirstBytes) {
  EXPECT_EQ(SniffFormat(GetParam().bytes), GetParam().format);
}

// Each accepted signature sits next to near misses that must give kNone. PNG needs its first byte
// and its CR LF intact. JPEG needs more than two bytes. GIF needs version 87a or 89a, BMP needs
// "BM", and an icon header needs type 1 or 2. PCX accepts version 5, and version 0 at 1 bit, but
// only run-length encoding and known depths. SVG may follow a byte-order mark, prolog, comments, a
// DOCTYPE with an internal subset or processing instructions, and may carry a prefix. It may not
// follow text or an unclosed comment.
INSTANTIATE_TEST_SUITE_P(
    Signatures, SniffTest,
    ::testing::Values(
        SniffCase{"Png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, PictureFormat::kPng},
        SniffCase{
            "PngWithoutItsFirstByte", {'P', 'N', 'G', 13, 10, 26, 10, 0}, PictureFormat::kNone},
        SniffCase{
            "PngMangledByTextMode", {0x89, 'P', 'N', 'G', 10, 26, 10, 0}, PictureFormat::kNone},
        SniffCase{"Jpeg", {0xFF, 0xD8, 0xFF, 0xE0}, PictureFormat::kJpeg},
        SniffCase{"JpegTooShort", {0xFF, 0xD8}, PictureFormat::kNone},
        SniffCase{"Gif87a", {'G', 'I', 'F', '8', '7', 'a'}, PictureFormat::kGif},
        SniffCase{"Gif89a", {'G', 'I', 'F', '8', '9', 'a'}, PictureFormat::kGif},
        SniffCase{"GifUnknownVersion", {'G', 'I', 'F', '8', '8', 'a'}, PictureFormat::kNone},
        SniffCase{"Bmp", {'B', 'M', 0, 0}, PictureFormat::kBmp},
        SniffCase{"Os2BitmapArray", {'B', 'A', 0, 0}, PictureFormat::kNone},
        SniffCase{"Ico", {0, 0, 1, 0, 1, 0}, PictureFormat::kIco},
        SniffCase{"Cur", {0, 0, 2, 0, 1, 0}, PictureFormat::kCur},
        SniffCase{"IconOfAnotherType", {0, 0, 3, 0, 1, 0}, PictureFormat::kNone},
        SniffCase{"Pcx", {0x0A, 5, 1, 8}, PictureFormat::kPcx},
        SniffCase{"PcxVersion0With1Bit", {0x0A, 0, 1, 1}, PictureFormat::kPcx},
        SniffCase{"PcxUnknownVersion", {0x0A, 1, 1, 8}, PictureFormat::kNone},
        SniffCase{"PcxNotRunLength", {0x0A, 5, 0, 8}, PictureFormat::kNone},
        SniffCase{"PcxUnknownDepth", {0x0A, 5, 1, 3}, PictureFormat::kNone},
        SniffCase{"Webp", Text("RIFF\x10\0\0\0WEBPVP8 "sv), PictureFormat::kWebp},
        SniffCase{"RiffOfAnotherKind", Text("RIFF\x10\0\0\0WAVEfmt "sv), PictureFormat::kNone},
        SniffCase{"Svg", Text("<svg xmlns='http://www.w3.org/2000/svg'/>"), PictureFormat::kSvg},
        SniffCase{
            "SvgAfterAProlog",
            Text("\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- by hand -->\n"
                 "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' '' [ <!ATTLIST svg x CDATA ''> ]>"
                 "<?xml-stylesheet href='a.css'?>\r\n<svg>"),
            PictureFormat::kSvg},
        SniffCase{"SvgWithAPrefix", Text("<svg:svg xmlns:svg='http://www.w3.org/2000/svg'>"),
                  PictureFormat::kSvg},
        SniffCase{"XmlOfAnotherKind", Text("<?xml version='1.0'?><svgx/>"), PictureFormat::kNone},
        SniffCase{"SvgAfterText", Text("hello <svg>"), PictureFormat::kNone},
        SniffCase{"SvgCommentNeverEnds", Text("<!-- <svg>"), PictureFormat::kNone},
        SniffCase{"Empty", {}, PictureFormat::kNone},
        SniffCase{"Text", {'h', 'e', 'l', 'l', 'o'}, PictureFormat::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Each input is empty, junk, or a recognised header with nothing after it. It must give no picture
// and an error, while still reporting the format SniffFormat finds.
TEST(DecodePicture, WhatIsNotAPictureGivesNoPictureAndAReason) {
  for (const ByteSet& bytes :
       {ByteSet{}, ByteSet{'x'}, ByteSet(1000, 0xAB), ByteSet{'B', 'M'}, ByteSet{0, 0, 1, 0},
        ByteSet{0xFF, 0xD8, 0xFF}, ByteSet{0x0A, 5, 1, 8}, ByteSet{'G', 'I', 'F', '8', '9', 'a'}}) {
    const DecodeResult r = DecodePicture(bytes, {128, 128});
    EXPECT_FALSE(r.picture) << Describe(r);
    EXPECT_NE(r.error, DecodeError::kNone);
    EXPECT_EQ(r.format, SniffFormat(bytes));
  }
}

TEST(DecodePicture, NamesEveryFormat) {
  const std::pair<PictureFormat, std::string> names[] = {
      {PictureFormat::kNone, "none"}, {PictureFormat::kBmp, "BMP"}, {PictureFormat::kJpeg, "JPEG"},
      {PictureFormat::kPng, "PNG"},   {PictureFormat::kIco, "ICO"}, {PictureFormat::kCur, "CUR"},
      {PictureFormat::kGif, "GIF"},   {PictureFormat::kPcx, "PCX"}, {PictureFormat::kWebp, "WebP"},
      {PictureFormat::kSvg, "SVG"}};
  for (const auto& [format, name] : names) EXPECT_EQ(FormatName(format), name);
}

// Every prefix of a valid file of each format: never a crash, and a picture only when well formed.
TEST(DecodePicture, EveryPrefixOfAFileIsSafe) {
  DibFixture dib;
  dib.width = 9;
  dib.height = 7;
  // The 9 by 7 fixtures hold 63 pixels each.
  dib.pixels.assign(63, 0x00336699);
  JpegFixture jpeg;
  jpeg.width = 9;
  jpeg.height = 7;
  jpeg.samples = Gradient(9, 7, 3);
  PngFixture png;
  png.width = 9;
  png.height = 7;
  png.interlaced = true;
  png.samples.assign(63, 77);
  GifFixture gif;
  gif.screenWidth = 9;
  gif.screenHeight = 7;
  gif.globalColours = {{1, 2, 3}, {4, 5, 6}};
  // The fifth field is the interlace flag (CutCases sets the same member by name), so this GIF is
  // interlaced, with all 63 indices pointing at the second colour.
  gif.images.push_back({0, 0, 9, 7, true, std::vector<std::uint8_t>(63, 1), {}, -1});
  DibFixture iconDib = dib;
  iconDib.iconMask = true;
  PcxFixture pcx;
  pcx.width = 9;
  pcx.height = 7;
  pcx.planes = 3;
  // Each of the seven rows holds three planes of PcxBytesPerLine bytes.
  pcx.lines.assign(7, std::vector<std::uint8_t>(3 * PcxBytesPerLine(pcx), 200));
  const Expected webp = Expected::Filled(9, 7, {10, 20, 30, 128});
  const ByteSet files[] = {EncodeBmp(dib),
                           EncodeJpeg(jpeg),
                           EncodePng(png),
                           EncodeGif(gif),
                           EncodeIco({{9, 7, 0, EncodeDib(iconDib)}}),
                           EncodePcx(pcx),
                           EncodeWebp({webp, false, true}),
                           EncodeWebp({webp, true, true}),
                           EncodeWebpAnimation(12, 10, {{{webp, true, false}, 2, 2}})};
  for (const ByteSet& file : files) {
    // The loop runs n up to file.size(), so both the empty input and the whole file are tried,
    // each at two fits.
    for (std::size_t n = 0; n <= file.size(); ++n) {
      const ByteSet prefix(file.begin(), file.begin() + n);
      for (FitSize fit : {FitSize{}, FitSize{4, 4}}) {
        const DecodeResult r = DecodePicture(prefix, fit);
        if (r.picture) {
          ASSERT_EQ(r.picture->bgra.size(),
                    static_cast<std::size_t>(r.picture->width) * r.picture->height * 4);
        }
      }
    }
    // The whole file must decode, which shows the fixture is valid and the prefixes above really
    // were cut from a picture.
    EXPECT_TRUE(DecodePicture(file).picture) << Describe(DecodePicture(file));
  }
}

// A file cut short: the decoders say so (`truncated`) whenever what they give is not the whole
// picture, and never for a whole one, in every format where a cut file still shows a picture.
struct CutCase {
  const char* name;
  ByteSet file;
  // With 0, the "without end" decode below uses the whole file.
  std::size_t endBytes;  // the closing marker or chunk, which a whole picture may lack
  // The cut length must fall where the format can still show a partial picture, or fail with
  // kPixelsCutShort.
  std::size_t cutTo;     // a length it is cut to: 0 for half the file
  bool cutShows;         // the cut file still shows a picture (BMP needs every row)
};

class CutShortTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutShortTest, SaysSoWheneverThePictureIsNotWhole) {
  const ByteSet& file = GetParam().file;
  const DecodeResult whole = DecodePicture(file);
  ASSERT_TRUE(whole.picture) << Describe(whole);
  EXPECT_FALSE(whole.truncated);

  // Dropping only the closing marker must still give the identical, untruncated picture.
  const DecodeResult withoutEnd =
      DecodePicture(ByteSet(file.begin(), file.end() - GetParam().endBytes));
  ASSERT_TRUE(withoutEnd.picture) << Describe(withoutEnd);
  EXPECT_FALSE(withoutEnd.truncated) << "only the closing marker is missing";
  EXPECT_EQ(withoutEnd.picture->bgra, whole.picture->bgra);

  // A cutTo of 0 means half the file. For a 10000-byte file that is 5000 bytes.
  const std::size_t cutTo = GetParam().cutTo != 0 ? GetParam().cutTo : file.size() / 2;
  const DecodeResult cut = DecodePicture(ByteSet(file.begin(), file.begin() + cutTo));
  // Showing a picture and saying `truncated` must go together, and both must match cutShows.
  EXPECT_EQ(cut.picture.has_value(), GetParam().cutShows) << Describe(cut);
  EXPECT_EQ(cut.truncated, GetParam().cutShows);
  if (!cut.picture) {
    EXPECT_EQ(cut.error, DecodeError::kPixelsCutShort) << Describe(cut);
  }

  // Every prefix near the end, and enough before it: a picture that does not say it was cut
  // short is the whole picture.
  const std::size_t step = file.size() / 1000 + 1;
  // The loop steps by file.size()/1000 + 1 while more than 64 bytes remain, then by 1. For 10000
  // bytes it takes every 11th prefix, and then each of the last 64.
  for (std::size_t n = 0; n < file.size(); n += n + 64 < file.size() ? step : 1) {
    const DecodeResult r = DecodePicture(ByteSet(file.begin(), file.begin() + n));
    if (!r.picture || r.truncated) continue;
    ASSERT_EQ(r.picture->bgra, whole.picture->bgra) << n << " of " << file.size() << " bytes";
  }
}

// Bytes that hardly compress, so that every format's data is many blocks long: a cut falls in the
// middle of the pixels, not inside a header or the only block of data.
std::vector<std::uint8_t> Noise(std::size_t count, int levels) {
  // A linear congruential generator with a fixed seed gives the same bytes each run. The top byte
  // of the state, modulo `levels`, keeps each value below `levels`.
  std::vector<std::uint8_t> bytes(count);
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>((state >> 24) % levels);
  }
  return bytes;
}

std::vector<CutCase> CutCases() {
  // 64 by 48 gives 3072 pixels, so rgb holds 9216 bytes.
  constexpr int kWidth = 64, kHeight = 48;
  constexpr std::size_t kPixels = kWidth * kHeight;
  PngFixture png;
  png.width = kWidth;
  png.height = kHeight;
  // Colour type 2 is PNG truecolour RGB, which matches the three bytes per pixel in `samples`.
  png.colourType = 2;
  const std::vector<std::uint8_t> rgb = Noise(kPixels * 3, 256);
  png.samples.assign(rgb.begin(), rgb.end());
  PngFixture interlacedPng = png;
  interlacedPng.interlaced = true;
  JpegFixture jpeg;
  jpeg.width = kWidth;
  jpeg.height = kHeight;
  jpeg.samples = rgb;
  JpegFixture progressive = jpeg;
  progressive.progressive = true;
  GifFixture gif;
  gif.screenWidth = kWidth;
  gif.screenHeight = kHeight;
  // There are 16 palette entries with red 0 to 240 in steps of 16. Noise(kPixels, 16) indices
  // therefore always fall inside the palette.
  for (int i = 0; i < 16; ++i) gif.globalColours.push_back({Rgb{std::uint8_t(i * 16), 9, 200}});
  gif.images.push_back({0, 0, kWidth, kHeight, false, Noise(kPixels, 16), {}, -1});
  GifFixture interlacedGif = gif;
  interlacedGif.images[0].interlaced = true;
  DibFixture dib;
  dib.width = kWidth;
  dib.height = kHeight;
  for (std::size_t i = 0; i < kPixels; ++i) {
    // Each pixel packs as 0xAARRGGBB with alpha forced to 0xFF.
    dib.pixels.push_back(0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
  }
  DibFixture iconDib = dib;
  iconDib.iconMask = true;
  // With levels set to 2, the mask gets one 0 or 1 per pixel.
  iconDib.mask = Noise(kPixels, 2);
  PcxFixture pcx;
  pcx.width = kWidth;
  pcx.height = kHeight;
  pcx.planes = 3;
  const std::vector<std::uint8_t> planes = Noise(kHeight * 3 * PcxBytesPerLine(pcx), 256);
  // The noise is split into 48 lines of three planes each.
  for (auto row = planes.begin(); row != planes.end(); row += 3 * PcxBytesPerLine(pcx)) {
    pcx.lines.emplace_back(row, row + 3 * PcxBytesPerLine(pcx));
  }
  const ByteSet icon = EncodeIco({{kWidth, kHeight, 0, EncodeDib(iconDib)}});
  // Cutting 100 bytes off the end keeps every colour row and loses only bytes after them.
  const std::size_t insideTheMask = icon.size() - 100;  // the colour rows need all their bytes
  // IEND is a 12-byte chunk (length, type and CRC), EOI is the two bytes FF D9, and the GIF
  // trailer is one byte.
  constexpr std::size_t kIend = 12, kEoi = 2, kGifTrailer = 1;
  // BMP and PCX have no closing marker, so endBytes is 0. BMP is the one case whose half file must
  // give no picture.
  return {
      {"Png", EncodePng(png), kIend, 0, true},
      {"InterlacedPng", EncodePng(interlacedPng), kIend, 0, true},
      {"Jpeg", EncodeJpeg(jpeg), kEoi, 0, true},
      {"ProgressiveJpeg", EncodeJpeg(progressive), kEoi, 0, true},
      {"Gif", EncodeGif(gif), kGifTrailer, 0, true},
      {"InterlacedGif", EncodeGif(interlacedGif), kGifTrailer, 0, true},
      {"Bmp", EncodeBmp(dib), 0, 0, false},
      {"IcoWithBitmap", icon, 0, insideTheMask, true},
      {"IcoWithPng", EncodeIco({{kWidth, kHeight, 0, EncodePng(png)}}), kIend, 0, true},
      {"Pcx", EncodePcx(pcx), 0, 0, true},
  };
}

INSTANTIATE_TEST_SUITE_P(Formats, CutShortTest, ::testing::ValuesIn(CutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvin::codecs::testing
