// Hostile headers: sizes no picture box could show must be refused at once, without allocating
// what the header claims. The largest allocation made while decoding is watched through operator
// new; the libraries' own allocations are bounded by the limits they are given.
#include <gtest/gtest.h>

#include "codecs/byte_writer.h"
#include "tests/codecs/allocation_watch.h"
#include "tests/codecs/exif_fixture.h"
#include "tests/codecs/fixtures.h"
#include "tests/codecs/hostile_inputs.h"

namespace quorvin::codecs::testing {
namespace {

constexpr std::size_t kSmallAllocation = 4 << 20;  // the fit, a row or two, the library state

// A valid PNG whose IHDR claims width x height (with a correct CRC), keeping its small IDAT.
ByteSet PngClaiming(std::uint32_t width, std::uint32_t height) {
  PngFixture desc;
  desc.width = 4;
  desc.height = 4;
  desc.samples.assign(16, 9);
  ByteSet png = EncodePng(desc);
  ByteWriter w(png);
  w.PutU32be(16, width);
  w.PutU32be(20, height);
  ResealPngHeader(png);
  return png;
}

ByteSet GifClaiming(unsigned width, unsigned height) {
  GifFixture desc;
  desc.screenWidth = 4;
  desc.screenHeight = 4;
  desc.globalColours = {{0, 0, 0}, {255, 255, 255}};
  desc.images.push_back({0, 0, 4, 4, false, std::vector<std::uint8_t>(16, 1), {}, -1});
  ByteSet gif = EncodeGif(desc);
  ByteWriter w(gif);
  w.PutU16le(6, width);
  w.PutU16le(8, height);
  w.PutU16le(13 + 6 + 5, width);  // the image descriptor too
  w.PutU16le(13 + 6 + 7, height);
  return gif;
}

ByteSet JpegClaiming(unsigned width, unsigned height, bool progressive) {
  JpegFixture desc;
  desc.width = 16;
  desc.height = 16;
  desc.progressive = progressive;
  desc.samples = Gradient(16, 16, 3);
  ByteSet jpeg = EncodeJpeg(desc);
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = height >> 8, jpeg[i + 6] = height & 0xFF;
      jpeg[i + 7] = width >> 8, jpeg[i + 8] = width & 0xFF;
      break;
    }
  }
  return jpeg;
}

ByteSet BmpClaiming(std::int32_t width, std::int32_t height) {
  DibFixture desc;
  desc.width = 4;
  desc.height = 4;
  desc.pixels.assign(16, 0);
  ByteSet bmp = EncodeBmp(desc);
  ByteWriter w(bmp);
  w.PutU32le(18, width);
  w.PutU32le(22, height);
  return bmp;
}

ByteSet IcoClaiming(std::int32_t width, std::int32_t height) {
  DibFixture desc;
  desc.width = 4;
  desc.height = 4;
  desc.iconMask = true;
  desc.pixels.assign(16, 0);
  ByteSet ico = EncodeIco({{4, 4, 0, EncodeDib(desc)}});
  ByteWriter w(ico);
  w.PutU32le(22 + 4, width);
  w.PutU32le(22 + 8, height * 2);
  return ico;
}

ByteSet PcxClaiming(unsigned width, unsigned height) {
  PcxFixture desc;
  desc.width = 4;
  desc.height = 4;
  desc.vgaPalette = std::array<Rgb, 256>{};
  desc.lines.assign(4, std::vector<std::uint8_t>(4, 1));
  ByteSet pcx = EncodePcx(desc);
  ByteWriter w(pcx);
  w.PutU16le(8, width - 1);
  w.PutU16le(10, height - 1);
  w.PutU16le(66, width);
  return pcx;
}

struct HostileCase {
  const char* name;
  std::function<ByteSet()> make;
  DecodeError expected;
};

class HostileHeaderTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileHeaderTest, IsRefusedWithoutALargeAllocation) {
  const ByteSet bytes = GetParam().make();
  for (FitSize fit : {FitSize{128, 128}, FitSize{}}) {
    ResetLargestAllocation();
    const DecodeResult r = DecodePicture(bytes, fit);
    const std::size_t largest = LargestAllocation();
    EXPECT_FALSE(r.picture) << Describe(r);
    EXPECT_EQ(r.error, GetParam().expected);
    EXPECT_NE(r.format, PictureFormat::kNone);
    EXPECT_LT(largest, kSmallAllocation);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HostileHeaderTest,
    ::testing::Values(
        HostileCase{"Png100000Square", [] { return PngClaiming(100000, 100000); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"PngWidestPossible", [] { return PngClaiming(0x7FFFFFFF, 1); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"PngZeroHeight", [] { return PngClaiming(100, 0); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"Gif65535Square", [] { return GifClaiming(65535, 65535); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"Jpeg65500Square", [] { return JpegClaiming(65500, 65500, false); },
                    DecodeError::kSizeOutOfRange},
        // Within the pixel limit, but a progressive file keeps every coefficient: 1.5 GB here,
        // more than libjpeg is allowed to take.
        HostileCase{"ProgressiveJpeg16000Square", [] { return JpegClaiming(16000, 16000, true); },
                    DecodeError::kJpegMemoryBudget},
        HostileCase{"Bmp3000000x2000000", [] { return BmpClaiming(3000000, 2000000); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"BmpTallestPossible", [] { return BmpClaiming(6, 0x7FFFFFFF); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"BmpWidestPossible", [] { return BmpClaiming(0x7FFFFFFF, 6); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"BmpClaimsMoreRowsThanItHas", [] { return BmpClaiming(4000, 4000); },
                    DecodeError::kPixelsCutShort},
        HostileCase{"IcoEntry65535Square", [] { return IcoClaiming(65535, 65535); },
                    DecodeError::kSizeOutOfRange},
        HostileCase{"Pcx65535Square", [] { return PcxClaiming(65535, 65535); },
                    DecodeError::kSizeOutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

// Decompression bombs: small files, within the size limits, that would keep a decoder busy for
// seconds or minutes. Each is stopped by the budget named, before or while doing the work.
struct BombCase {
  const char* name;
  std::function<ByteSet()> make;
  DecodeError expected;
};

class DecompressionBombTest : public ::testing::TestWithParam<BombCase> {};

TEST_P(DecompressionBombTest, IsStoppedByItsBudget) {
  const ByteSet bytes = GetParam().make();
  EXPECT_LT(bytes.size(), std::size_t{6} << 20);  // the bomb compresses well
  const DecodeResult r = DecodePicture(bytes, {128, 128});
  EXPECT_FALSE(r.picture) << Describe(r);
  EXPECT_EQ(r.error, GetParam().expected);
}

// The PCX, BMP and icon bombs below have their stated height raised after they are made: the
// budgets are checked before the rows are looked for, so the files need not hold them.
INSTANTIATE_TEST_SUITE_P(
    Bombs, DecompressionBombTest,
    ::testing::Values(
        // 2048 x 2048 grey is 65536 blocks; 306 scans of them pass kMaxJpegBlockScans well
        // below kMaxJpegScans. The refinement scans hold nothing but end-of-band runs.
        BombCase{"JpegRefinementScans",
                 [] { return ProgressiveJpegRepeatingLastScan(2048, 2048, 1, 300); },
                 DecodeError::kJpegBlockBudget},
        BombCase{"JpegScansPastTheScanLimit",
                 [] { return ProgressiveJpegRepeatingLastScan(16, 16, 1, 600); },
                 DecodeError::kJpegTooManyScans},
        // Its coefficients alone would take 500 MB.
        BombCase{"JpegProgressiveClaiming16000Square",
                 [] {
                   return WithJpegSize(ProgressiveJpegRepeatingLastScan(16, 16, 1, 0), 16000,
                                       16000);
                 },
                 DecodeError::kJpegMemoryBudget},
        BombCase{"PngInterlacedGrey16384Square",
                 [] { return PngOfZeros(16384, 16384, 8, 0, true); }, DecodeError::kPngWorkBudget},
        // 5 MiB of empty deflate blocks, then the one row of a 1 x 1 picture.
        BombCase{"PngImageDataThatInflatesToNothing",
                 [] { return PngOfZeros(1, 1, 8, 0, false, std::size_t{5} << 20); },
                 DecodeError::kPngIdleData},
        BombCase{"PngInterlaced1Bit16384Square",
                 [] { return PngOfZeros(16384, 16384, 1, 0, true); }, DecodeError::kPngWorkBudget},
        // The pixel budget is checked before any LZW code is read, so a small image whose
        // header claims 16384 x 16384 stands for the real one (which takes seconds to make).
        BombCase{"GifImage16384Square", [] { return GifClaiming(16384, 16384); },
                 DecodeError::kGifPixelBudget},
        BombCase{"GifOfClearCodes", [] { return GifOfClearCodes(1 << 20); },
                 DecodeError::kGifCodeBudget},
        BombCase{"Pcx1Bit65535x4096", [] { return PcxOfRuns(65535, 4096, 1, 8192); },
                 DecodeError::kPcxExpandBudget},
        BombCase{"PcxLinesOf4x65534BytesAnd65535Rows",
                 [] {
                   ByteSet pcx = PcxOfRuns(8, 100, 4, 65534);
                   ByteWriter(pcx).PutU16le(10, 65534);  // the last row
                   return pcx;
                 },
                 DecodeError::kPcxExpandBudget},
        BombCase{"Bmp1Bit16384Square",
                 [] {
                   ByteSet bmp = BmpOfPattern(16384, 1, 1);
                   ByteWriter(bmp).PutU32le(22, 16384);
                   return bmp;
                 },
                 DecodeError::kBitmapExpandBudget},
        BombCase{"IcoBitmap1Bit16384Square",
                 [] {
                   ByteSet ico = IcoOfPattern(16384, 1);
                   ByteWriter(ico).PutU32le(22 + 8, 2 * 16384);  // colour and mask rows
                   return ico;
                 },
                 DecodeError::kBitmapExpandBudget}),
    [](const auto& info) { return std::string(info.param.name); });

// The budgets leave room for real photos: a 50 MP progressive colour JPEG as cameras write it
// (4:2:0, ten scans) fits the coefficient memory and the block budget.
TEST(Budgets, FiftyMegapixelProgressivePhotoOpens) {
  const ByteSet jpeg = ProgressiveJpegRepeatingLastScan(8688, 5792, 3, 0);
  const DecodeResult r = DecodePicture(jpeg, {128, 128});
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->sourceWidth, 8688);
  EXPECT_EQ(r.picture->width, 128);
}

// A large picture that is all there is decodes reduced to the fit, holding no more than that.
TEST(Reduction, PeakAllocationDoesNotGrowWithThePicture) {
  PngFixture desc;
  desc.width = 3000;
  desc.height = 2000;
  desc.colourType = 2;  // RGB
  desc.samples.assign(std::size_t{3000} * 2000 * 3, 0);
  for (std::size_t i = 0; i < desc.samples.size(); ++i) desc.samples[i] = (i * 7) % 251;
  const ByteSet png = EncodePng(desc);
  ResetLargestAllocation();
  const DecodeResult r = DecodePicture(png, {128, 128});
  const std::size_t largest = LargestAllocation();
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->width, 128);
  EXPECT_LE(largest, std::size_t{128} * 128 * 4);  // the result itself; rows are smaller
}

// A photo stored sideways is decoded for the fit turned with it: the reduction holds no more than
// the upright result, and turning it upright one more of the same size.
TEST(Reduction, APhotoStoredSidewaysHoldsNoMoreThanItsFit) {
  JpegFixture desc;
  desc.width = 2000;
  desc.height = 1200;
  desc.components = 1;
  desc.samples = Gradient(desc.width, desc.height, 1);
  const ByteSet jpeg = WithSegment(EncodeJpeg(desc), OrientationSegment(8));
  ResetLargestAllocation();
  const DecodeResult r = DecodePicture(jpeg, {96, 128});
  const std::size_t largest = LargestAllocation();
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->width, 96);
  EXPECT_EQ(r.picture->height, 128);
  EXPECT_EQ(r.picture->sourceWidth, 1200);
  EXPECT_EQ(r.picture->sourceHeight, 2000);
  EXPECT_LE(largest, std::size_t{96} * 128 * 4);
}

}  // namespace
}  // namespace quorvin::codecs::testing
