/*
 * Checks PicBox on two sides: the bytes given to SetPicture come back unchanged from Picture
 * whether or not they decode, and what the box draws is checked pixel by pixel through Shown.
 * Pictures are recognised by content, and undecodable or empty bytes leave only the background.
 * Alpha is blended over the background colour, or over the button face for the default colour.
 * Bitmaps are stretched over the client area, enlarged as solid blocks and reduced by averaging.
 * SVGs keep their shape. Colours are written 0x00BBGGRR.
 */
#include "platform/controls/pic_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "platform/qt_colour.h"
#include "tests/codecs/webp_fixture.h"
#include "tests/platform/picture_bytes.h"

namespace quorvin::platform {
namespace {

using test::Bmp24;
using test::Icon;
using test::Png;

// Builds a bare pic-box control of the given size; with kDefaultColour the background is the
// button face.
std::unique_ptr<PicBox> MakeBox(int w, int h, Border border = Border::kNone,
                                ColourValue background = kDefaultColour) {
  auto box = std::make_unique<PicBox>(
      ControlDesc{.kind = ControlKind::kPicBox, .background = background, .border = border});
  box->resize(w, h);
  return box;
}

QImage Shown(PicBox& box) {
  // grab includes the border; RGB32 makes every pixel opaque so it compares directly with qRgb.
  return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One parameter set: the test name suffix, a factory for the bytes, and whether the box should
// decode them.
struct BytesCase {
  const char* name;
  ByteSet (*bytes)();
  bool decodes;
};

class PictureBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(PictureBytes, ReadBackExactlyAsWritten) {
  const ByteSet bytes = GetParam().bytes();
  auto box = MakeBox(48, 48);
  box->SetPicture(bytes);
  EXPECT_EQ(box->Picture(), bytes);
  // HasPicture depends only on whether bytes were set: unknown_bytes has a picture that does not
  // decode.
  EXPECT_EQ(box->HasPicture(), !bytes.empty());
  EXPECT_EQ(box->ShowsDecodedPicture(), GetParam().decodes);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureBytes,
    testing::Values(
        BytesCase{"empty", [] { return ByteSet{}; }, false},
        BytesCase{"unknown_bytes", [] { return ByteSet{'n', 'o', 't', 0, 0xFF, 'a', 'n'}; }, false},
        BytesCase{"bmp", [] { return Bmp24(5, 3, [](int x, int) { return qRgb(x * 40, 0, 0); }); },
                  true},
        BytesCase{"icon", [] { return Icon(16, [](int, int) { return qRgba(1, 2, 3, 255); }); },
                  true},
        BytesCase{"truncated_png",
                  [] {
                    ByteSet png = Png(8, 8, [](int, int) { return qRgba(9, 9, 9, 255); });
                    // Halving cuts through the image data while keeping the signature, so the
                    // bytes must not decode.
                    png.resize(png.size() / 2);
                    return png;
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PicBoxTest, UndecodableBytesShowOnlyTheBackground) {
  auto box = MakeBox(20, 20, Border::kNone, 0x00336699);
  // A GIF signature with nothing after it cannot decode.
  box->SetPicture({'G', 'I', 'F', '8', '9', 'a'});
  const QImage shown = Shown(*box);
  for (int y = 0; y < 20; ++y) {
    // 0x00336699 read as 0x00BBGGRR gives red 0x99, green 0x66, blue 0x33.
    for (int x = 0; x < 20; ++x) ASSERT_EQ(shown.pixel(x, y), qRgb(0x99, 0x66, 0x33));
  }
}

TEST(PicBoxTest, IconAlphaIsBlendedOverTheBackground) {
  // Left third transparent red, middle third half-transparent blue, right third opaque green.
  const ByteSet icon = Icon(48, [](int x, int) {
    if (x < 16) return qRgba(255, 0, 0, 0);
    if (x < 32) return qRgba(0, 0, 255, 128);
    return qRgba(0, 255, 0, 255);
  });
  auto box = MakeBox(48, 48, Border::kNone, 0x00FFFFFF);
  box->SetPicture(icon);
  const QImage shown = Shown(*box);
  EXPECT_EQ(shown.pixel(5, 20), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(40, 20), qRgb(0, 255, 0));
  // Alpha 128 over white gives red and green 255 × 127 / 255 ≈ 127, while blue is 255 from both
  // layers.
  const QRgb half = shown.pixel(24, 20);
  EXPECT_NEAR(qRed(half), 127, 2);
  EXPECT_NEAR(qGreen(half), 127, 2);
  EXPECT_EQ(qBlue(half), 255);

  // On the default background the transparent part shows the button face.
  auto faceBox = MakeBox(48, 48);
  faceBox->SetPicture(icon);
  // The transparent left third must show the palette's button face.
  EXPECT_EQ(Shown(*faceBox).pixelColor(5, 20), FaceColour(faceBox->palette()));
}

TEST(PicBoxTest, PngAlphaIsBlendedOverTheBackground) {
  auto box = MakeBox(8, 8, Border::kNone, 0x000000FF);  // red
  box->SetPicture(
      Png(8, 8, [](int x, int) { return x < 4 ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 255, 255); }));
  const QImage shown = Shown(*box);
  // The transparent left half shows the red background.
  EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(6, 6), qRgb(0, 0, 255));
}

// Recognised by content like the rest: a WebP with alpha, blended over the background, and an SVG,
// drawn at the box's size keeping its shape, its padding showing the background.
TEST(PicBoxTest, ShowsWebpAndSvg) {
  auto box = MakeBox(64, 64, Border::kNone, 0x000000FF);  // red
  box->SetPicture(codecs::testing::EncodeWebp(
      {codecs::testing::Expected::Filled(8, 8, {255, 0, 0, 255}), true, true}));
  // A WebP with alpha is recognised by its bytes alone.
  EXPECT_TRUE(box->ShowsDecodedPicture());
  EXPECT_EQ(Shown(*box).pixel(30, 30), qRgb(0, 0, 255));

  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
      "<rect width='200' height='100' fill='#0000ff'/></svg>";
  box->SetPicture(ByteSet(svg.begin(), svg.end()));
  EXPECT_TRUE(box->ShowsDecodedPicture());
  QImage shown = Shown(*box);
  // The 200 x 100 SVG fitted into 64 x 64 becomes 64 x 32, centred from y 16 to 48. Rows 4 and 60
  // are padding showing the red background, and row 32 is the blue rect.
  EXPECT_EQ(shown.pixel(32, 4), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(32, 32), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(32, 60), qRgb(255, 0, 0));

  // Drawn again for a larger box: its edge stays one pixel sharp.
  box->resize(256, 256);
  shown = Shown(*box);
  // At 256 x 256 the drawing spans y 64 to 192, so row 63 is background and row 64 is already full
  // blue, with no blended row between.
  EXPECT_EQ(shown.pixel(128, 63), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(128, 64), qRgb(0, 0, 255));
}

TEST(PicBoxTest, EnlargingKeepsIconPixelsAsSolidBlocks) {
  // The editor's view: 240 x 240 with a single-line border, a 48 x 48 checkerboard icon.
  auto box = MakeBox(240, 240, Border::kSingle);
  box->SetPicture(Icon(48, [](int x, int y) {
    return (x + y) % 2 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255);
  }));
  // ClientRect leaves out the one-pixel border on each side: 240 - 2 = 238.
  const QImage client = Shown(*box).copy(box->ClientRect());
  ASSERT_EQ(client.size(), QSize(238, 238));
  std::set<QRgb> colours;
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x) colours.insert(client.pixel(x, y));
  }
  // Only pure black and white appear, so enlarging never mixes neighbouring icon pixels.
  EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  // Each icon pixel covers about five view pixels: the first block is black.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(client.pixel(x, 0), qRgb(0, 0, 0));
  EXPECT_EQ(client.pixel(237, 237), qRgb(0, 0, 0));  // (47, 47) is black too
}

TEST(PicBoxTest, ReducingAverages) {
  auto box = MakeBox(128, 128);
  box->SetPicture(Bmp24(
      256, 256, [](int x, int y) { return (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }));
  const QImage shown = Shown(*box);
  for (const QPoint p : {QPoint(0, 0), QPoint(64, 64), QPoint(127, 127), QPoint(3, 100)}) {
    EXPECT_NEAR(qGreen(shown.pixel(p)), 128, 3) << p.x() << "," << p.y();
  }
}

TEST(PicBoxTest, StretchesOverTheWholeClientAreaWithoutKeepingProportions) {
  auto box = MakeBox(128, 128, Border::kNone, 0x00FFFFFF);
  box->SetPicture(
      Bmp24(100, 10, [](int x, int) { return x < 50 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); }));
  const QImage shown = Shown(*box);
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(20, 127), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(127, 0), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(100, 127), qRgb(0, 0, 255));
}

TEST(PicBoxTest, ClearingThePictureShowsTheBackgroundAgain) {
  // Black background, so the centre turns from white to black once the picture is cleared.
  auto box = MakeBox(16, 16, Border::kNone, 0x00000000);
  box->SetPicture(Bmp24(4, 4, [](int, int) { return qRgb(255, 255, 255); }));
  EXPECT_EQ(Shown(*box).pixel(8, 8), qRgb(255, 255, 255));
  // Empty bytes clear the picture.
  box->SetPicture({});
  EXPECT_FALSE(box->HasPicture());
  EXPECT_EQ(Shown(*box).pixel(8, 8), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace quorvin::platform
