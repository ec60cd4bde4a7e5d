// The program at display scale 2: twice the device pixels, the same layout, pictures decoded at the
// boxes' device size, and icons byte for byte those made at scale 1.
#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <set>

#include "app/layouts/layouts.h"
#include "convert/convert_picture.h"
#include "platform/controls/slider_bar.h"
#include "tests/app/main_window_fixture.h"

namespace quorvin::app::test {
namespace {

constexpr qreal kScale = 2.0;

// Set before main, so before the test environment makes the QApplication.
[[maybe_unused]] const bool kScaleSet = qputenv("QT_SCALE_FACTOR", "2");

class HiDpiTest : public MainWindowTest {
 protected:
  void SetUp() override { ASSERT_EQ(window_.devicePixelRatioF(), kScale); }

  QImage Grab(const char* box) {
    return Get<platform::PicBox>(box).grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(HiDpiTest, TheWindowsHaveTwiceTheDevicePixelsAndTheSameLayout) {
  const platform::WindowLayout& layout = layouts::MainWindowLayout();
  EXPECT_EQ(window_.size(), QSize(layout.ClientWidth(), layout.ClientHeight()));
  EXPECT_EQ(window_.grab().size(), window_.size() * 2);
  for (const platform::ControlDesc& control : layout.controls) {
    if (!platform::IsVisual(control.kind)) continue;
    const auto& widget = Get<QWidget>(control.name);
    EXPECT_EQ(widget.size(), QSize(control.width, control.height)) << control.name;
  }

  Drop({Write(SquareOnWhite(), "a.bmp", "BMP")});
  Click("按钮1");
  Click("按钮2");
  platform::Window* editorWindow = editor_.Current();
  ASSERT_NE(editorWindow, nullptr);
  const platform::WindowLayout& editorLayout = layouts::EditorWindowLayout();
  EXPECT_EQ(editorWindow->size(), QSize(editorLayout.ClientWidth(), editorLayout.ClientHeight()));
  EXPECT_EQ(editorWindow->grab().size(), editorWindow->size() * 2);
}

// A photo-like picture: soft gradients, a ring and a flat background in the corner.
QImage Scene() {
  return Picture(600, 400, [](int x, int y) {
    const int dx = x - 300, dy = y - 200, d2 = dx * dx + dy * dy;
    if (d2 > 150 * 150) return qRgb(245, 245, 240);
    if (d2 < 90 * 90) return qRgb(40 + x / 4, 60 + y / 3, 200 - x / 5);
    return qRgb(200 - y / 3, 40 + x / 5, 30);
  });
}

// One-pixel stripes 256 wide: decoded at the box's 256 device pixels they stay stripes; decoded
// at 128 and enlarged they would be grey.
TEST_F(HiDpiTest, TheSourceBoxDecodesAtItsDevicePixels) {
  const QImage stripes =
      Picture(256, 256, [](int x, int) { return x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
  Drop({Write(stripes, "stripes.bmp", "BMP")});
  const QImage shown = Grab("图片框1");
  ASSERT_EQ(shown.size(), QSize(256, 256));
  for (int x = 0; x < 256; ++x) {
    EXPECT_EQ(qRed(shown.pixel(x, 100)), x % 2 ? 255 : 0) << x;
  }
}

// The 48 x 48 icon in the 48 x 48 preview: every icon pixel a crisp block of 2 x 2.
TEST_F(HiDpiTest, TheEnlargedIconShowsCrispBlocks) {
  Drop({Write(Scene(), "scene.bmp", "BMP")});
  QTest::keyClick(&Get<platform::SliderBar>("滑块条1"), Qt::Key_Home);  // all opaque
  Click("按钮1");
  const QImage shown = Grab("图片框2");
  ASSERT_EQ(shown.size(), QSize(96, 96));
  std::set<QRgb> colours;
  for (int y = 0; y < 96; y += 2) {
    for (int x = 0; x < 96; x += 2) {
      const QRgb c = shown.pixel(x, y);
      colours.insert(c);
      ASSERT_EQ(shown.pixel(x + 1, y), c) << x << "," << y;
      ASSERT_EQ(shown.pixel(x, y + 1), c) << x << "," << y;
      ASSERT_EQ(shown.pixel(x + 1, y + 1), c) << x << "," << y;
    }
  }
  EXPECT_GT(colours.size(), 100u);  // the scene's gradients, not a few flat colours
}

struct ScaleCase {
  const char* name;
  const char* file;
  const char* format;
  QImage (*picture)();
  int size;
  int tolerance;
};

// The scene with straight alpha fading across it.
QImage FadingScene() {
  QImage image = Scene().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      image.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 * x / (image.width() - 1)));
    }
  }
  return image;
}

class IconAtBothScales : public HiDpiTest, public testing::WithParamInterface<ScaleCase> {};

// The same picture and options made into an icon by the window at scale 2 and by the converter's
// pipeline (what the window makes at scale 1, byte for byte): the icon does not depend on the
// screen, though the source box shows the picture at its device pixels.
TEST_P(IconAtBothScales, AreTheSameBytes) {
  const ScaleCase& c = GetParam();
  const QString path = Write(c.picture(), c.file, c.format);
  dialogs_.AnswerFile(path);
  Click("按钮打开");
  if (c.size == 16) ClickBox("选择框2");
  auto& slider = Get<platform::SliderBar>("滑块条1");
  QTest::keyClick(&slider, Qt::Key_Home);
  for (int i = 0; i < c.tolerance; ++i) QTest::keyClick(&slider, Qt::Key_Right);
  Click("按钮1");
  const ByteSet atTwo = Preview();

  const convert::IconOutcome atOne =
      convert::MakeIcon(platform::ReadWholeFile(path), {c.size, c.tolerance, std::nullopt, {}});
  ASSERT_EQ(atOne.failure, convert::Failure::kNone);
  ASSERT_EQ(atTwo.size(), c.size == 48 ? 9662u : 1150u);
  EXPECT_TRUE(atTwo == atOne.icon);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, IconAtBothScales,
    testing::Values(ScaleCase{"jpeg_48", "scene.jpg", "JPG", Scene, 48, 35},
                    ScaleCase{"jpeg_16", "scene.jpg", "JPG", Scene, 16, 35},
                    ScaleCase{"png_alpha_48", "fade.png", "PNG", FadingScene, 48, 35},
                    ScaleCase{"png_alpha_16_tolerance0", "fade.png", "PNG", FadingScene, 16, 0},
                    ScaleCase{"bmp_48_tolerance80", "scene.bmp", "BMP", Scene, 48, 80}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvin::app::test
