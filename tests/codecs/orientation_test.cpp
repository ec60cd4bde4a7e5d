// JPEG photos turned upright by their EXIF orientation: all eight, with and without a fit, and
// every broken tag taken as stored.
#include <gtest/gtest.h>

#include "codecs/exif.h"
#include "tests/codecs/exif_fixture.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {

// The upright picture: 3 x 2 flat blocks of 16 pixels, every block its own grey, so any turn or
// mirror shows. Grey blocks on the 8-pixel grid of the JPEG transform come back nearly exact;
// colour would bleed across the block edges through the subsampled chroma.
constexpr int kBlock = 16;
constexpr int kUprightWidth = 3 * kBlock;
constexpr int kUprightHeight = 2 * kBlock;
constexpr std::uint8_t kBlockGreys[2][3] = {{0, 50, 100}, {150, 200, 250}};
constexpr int kJpegError = 3;

// The upright picture at width x height (each side the full size or half of it).
Expected Upright(int width, int height) {
  Expected e = Expected::Filled(width, height, {0, 0, 0, 255});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t grey =
          kBlockGreys[y * kUprightHeight / height / kBlock][x * kUprightWidth / width / kBlock];
      std::uint8_t* p = e.At(x, y);
      p[0] = p[1] = p[2] = grey;
    }
  }
  return e;
}

// Which side of the upright picture the stored first row and first column lie along: how EXIF
// itself defines its eight values.
enum class Side { kTop, kBottom, kLeft, kRight };

struct OrientationCase {
  const char* name;
  int value;
  Side firstRow;
  Side firstColumn;
};

void PrintTo(const OrientationCase& c, std::ostream* os) {
  *os << c.name;
}

// The file's stored pixels: stored (sx, sy) is the upright pixel the two sides put there.
JpegFixture Stored(const OrientationCase& c) {
  const bool sideways = c.firstRow == Side::kLeft || c.firstRow == Side::kRight;
  JpegFixture desc;
  desc.width = sideways ? kUprightHeight : kUprightWidth;
  desc.height = sideways ? kUprightWidth : kUprightHeight;
  desc.components = 1;
  desc.quality = 100;
  Expected upright = Upright(kUprightWidth, kUprightHeight);
  const int lastX = kUprightWidth - 1, lastY = kUprightHeight - 1;
  for (int sy = 0; sy < desc.height; ++sy) {
    for (int sx = 0; sx < desc.width; ++sx) {
      int x = 0, y = 0;
      switch (c.firstRow) {  // the stored rows run from this side across the picture
        case Side::kTop:
          y = sy;
          break;
        case Side::kBottom:
          y = lastY - sy;
          break;
        case Side::kLeft:
          x = sy;
          break;
        case Side::kRight:
          x = lastX - sy;
          break;
      }
      switch (c.firstColumn) {
        case Side::kTop:
          y = sx;
          break;
        case Side::kBottom:
          y = lastY - sx;
          break;
        case Side::kLeft:
          x = sx;
          break;
        case Side::kRight:
          x = lastX - sx;
          break;
      }
      desc.samples.push_back(upright.At(x, y)[0]);
    }
  }
  return desc;
}

class UprightTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(UprightTest, EveryOrientationDecodesToTheSameUprightPicture) {
  const ByteSet file =
      WithSegment(EncodeJpeg(Stored(GetParam())), OrientationSegment(GetParam().value));
  EXPECT_EQ(JpegOrientation(file), static_cast<Orientation>(GetParam().value));
  struct FitCase {
    FitSize fit;
    int width, height;
  };
  // Full size; both sides halved by the fit; only the height reduced, the width kept.
  for (const FitCase& f :
       {FitCase{{0, 0}, 48, 32}, FitCase{{24, 16}, 24, 16}, FitCase{{100, 16}, 48, 16}}) {
    SCOPED_TRACE(::testing::Message() << "fit " << f.fit.width << "x" << f.fit.height);
    const DecodeResult r = DecodePicture(file, f.fit);
    ASSERT_TRUE(r.picture) << Describe(r);
    EXPECT_EQ(r.picture->orientation, static_cast<Orientation>(GetParam().value));
    EXPECT_EQ(r.picture->sourceWidth, kUprightWidth);
    EXPECT_EQ(r.picture->sourceHeight, kUprightHeight);
    const int diff = MaxDifference(r.picture, Upright(f.width, f.height));
    EXPECT_GE(diff, 0) << "decoded " << r.picture->width << "x" << r.picture->height;
    EXPECT_LE(diff, kJpegError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Exif, UprightTest,
    ::testing::Values(OrientationCase{"AsStored", 1, Side::kTop, Side::kLeft},
                      OrientationCase{"Mirror", 2, Side::kTop, Side::kRight},
                      OrientationCase{"Rotate180", 3, Side::kBottom, Side::kRight},
                      OrientationCase{"Flip", 4, Side::kBottom, Side::kLeft},
                      OrientationCase{"Transpose", 5, Side::kLeft, Side::kTop},
                      OrientationCase{"Rotate90", 6, Side::kRight, Side::kTop},
                      OrientationCase{"Transverse", 7, Side::kRight, Side::kBottom},
                      OrientationCase{"Rotate270", 8, Side::kLeft, Side::kBottom}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return info.param.name; });

// A file stored as the upright picture, with an orientation tag broken in one way.
struct BrokenCase {
  const char* name;
  ExifLayout exif;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

ExifLayout Tag(void (*change)(ExifLayout&)) {
  ExifLayout s;
  s.value = 6;  // what a lenient reader would wrongly turn it by
  change(s);
  return s;
}

class BrokenTagTest : public ::testing::TestWithParam<std::tuple<BrokenCase, bool>> {};

TEST_P(BrokenTagTest, IsTakenAsStored) {
  ExifLayout exif = std::get<0>(GetParam()).exif;
  exif.bigEndian = std::get<1>(GetParam());
  const ByteSet file =
      WithSegment(EncodeJpeg(Stored({"", 1, Side::kTop, Side::kLeft})), EncodeExifSegment(exif));
  EXPECT_EQ(JpegOrientation(file), Orientation::kAsStored);
  const DecodeResult r = DecodePicture(file);
  ASSERT_TRUE(r.picture) << Describe(r);
  EXPECT_EQ(r.picture->orientation, Orientation::kAsStored);
  EXPECT_LE(MaxDifference(r.picture, Upright(kUprightWidth, kUprightHeight)), kJpegError);
}

INSTANTIATE_TEST_SUITE_P(
    Exif, BrokenTagTest,
    ::testing::Combine(
        ::testing::Values(
            BrokenCase{"ValueZero", Tag([](ExifLayout& s) { s.value = 0; })},
            BrokenCase{"ValueNine", Tag([](ExifLayout& s) { s.value = 9; })},
            BrokenCase{"ValueAbove255", Tag([](ExifLayout& s) { s.value = 0x106; })},
            BrokenCase{"TypeLong", Tag([](ExifLayout& s) { s.type = 4; })},
            BrokenCase{"TypeByte", Tag([](ExifLayout& s) { s.type = 1; })},
            BrokenCase{"CountTwo", Tag([](ExifLayout& s) { s.count = 2; })},
            BrokenCase{"CountHuge", Tag([](ExifLayout& s) { s.count = 0xFFFFFFFF; })},
            BrokenCase{"CountZero", Tag([](ExifLayout& s) { s.count = 0; })},
            BrokenCase{"DirectoryPastEnd", Tag([](ExifLayout& s) { s.directoryOffset = 4000; })},
            BrokenCase{"DirectoryOffsetHuge",
                       Tag([](ExifLayout& s) { s.directoryOffset = 0xFFFFFFF0; })},
            BrokenCase{"EntryCountPastEnd", Tag([](ExifLayout& s) { s.entryCount = 0xFFFF; })},
            BrokenCase{"TiffCutInTheValue", Tag([](ExifLayout& s) { s.tiffBytes = 8 + 2 + 9; })},
            BrokenCase{"TiffCutInTheHeader", Tag([](ExifLayout& s) { s.tiffBytes = 5; })},
            BrokenCase{"WrongMagic", Tag([](ExifLayout& s) { s.magic = 43; })},
            BrokenCase{"UnknownByteOrder", Tag([](ExifLayout& s) { s.byteOrder = "IM"; })},
            BrokenCase{"NotExifSignature",
                       Tag([](ExifLayout& s) { s.signature = std::string("Exif\0x", 6); })},
            BrokenCase{"InApp2", Tag([](ExifLayout& s) { s.marker = 0xE2; })},
            BrokenCase{"OtherTag", Tag([](ExifLayout& s) { s.tag = 0x0113; })}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<BrokenCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_BigEndian" : "_LittleEndian");
    });

TEST(ExifTag, IsFoundInEitherByteOrderBehindOtherEntriesAndSegments) {
  const ByteSet jpeg = EncodeJpeg(Stored({"", 1, Side::kTop, Side::kLeft}));
  for (bool bigEndian : {false, true}) {
    ExifLayout exif;
    exif.bigEndian = bigEndian;
    exif.entriesBefore = 3;
    exif.value = 8;
    // Cameras write EXIF first; some editors keep a JFIF segment in front of it.
    EXPECT_EQ(JpegOrientation(WithSegment(jpeg, EncodeExifSegment(exif))), Orientation::kRotate270)
        << bigEndian;
    EXPECT_EQ(JpegOrientation(WithSegment(jpeg, EncodeExifSegment(exif), true)),
              Orientation::kRotate270)
        << bigEndian;
  }
  // An APP1 segment of other metadata (XMP) ahead of the EXIF one.
  const std::string xmp = "http://ns.adobe.com/xap/1.0/";
  ByteSet xmpSegment = {0xFF, 0xE1, 0, static_cast<std::uint8_t>(2 + xmp.size() + 1)};
  xmpSegment.insert(xmpSegment.end(), xmp.begin(), xmp.end() + 1);
  EXPECT_EQ(JpegOrientation(WithSegment(WithSegment(jpeg, OrientationSegment(3)), xmpSegment)),
            Orientation::kRotate180);
  // Only the first EXIF segment counts.
  EXPECT_EQ(
      JpegOrientation(WithSegment(WithSegment(jpeg, OrientationSegment(3)), OrientationSegment(5))),
      Orientation::kTranspose);
}

// The segment walk on bytes that are not a whole JPEG file.
TEST(ExifTag, SegmentWalkStopsAtEveryBrokenMarker) {
  const ByteSet exif = OrientationSegment(6);
  const auto after = [&exif](ByteSet head) {
    head.insert(head.end(), exif.begin(), exif.end());
    return head;
  };
  // Fill bytes before a marker and a restart marker, which has no length, are stepped over.
  EXPECT_EQ(JpegOrientation(after({0xFF, 0xD8, 0xFF, 0xFF, 0xD0, 0xFF})), Orientation::kRotate90);
  EXPECT_EQ(JpegOrientation(after({0xFF, 0xD8})), Orientation::kRotate90);
  for (const ByteSet& bytes : {
           ByteSet{}, ByteSet{0xFF}, ByteSet{0xFF, 0xD8}, ByteSet{0xFF, 0xD8, 0xFF},
           ByteSet{0xFF, 0xD8, 0xFF, 0xFF, 0xFF}, ByteSet{0xFF, 0xD8, 0xFF, 0xE1, 0x00},
           after({0xFF, 0xD9}),                          // not a start of image
           after({0xFF, 0xD8, 0x00}),                    // a stray byte between segments
           after({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}),  // a length below its own two bytes
           after({0xFF, 0xD8, 0xFF, 0xE0, 0x10, 0x00}),  // a segment longer than the file
           after({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}),  // EXIF only after the picture data
           after({0xFF, 0xD8, 0xFF, 0xD9}),              // or after the end of the picture
       }) {
    EXPECT_EQ(JpegOrientation(bytes), Orientation::kAsStored) << bytes.size() << " bytes";
  }
  ByteSet cut = after({0xFF, 0xD8});
  for (std::size_t size = 0; size < cut.size(); ++size) {
    EXPECT_EQ(JpegOrientation(std::span(cut).first(size)), Orientation::kAsStored) << size;
  }
}

}  // namespace
}  // namespace quorvin::codecs::testing
