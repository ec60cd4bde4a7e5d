#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/main_window.h"
#include "core/icon_document.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/common_dlg.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/timer.h"
#include "platform/controls/trans_label.h"
#include "platform/files.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/main_window_fixture.h"

namespace quorvin::app::test {

// A picture of w x h whose pixel (x, y), top row 0, is colour(x, y).
inline QImage Picture(int w, int h, const std::function<QRgb(int, int)>& colour) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, colour(x, y));
  }
  return image;
}

// A dark square on a flat white background: what a logo on a plain page looks like.
inline QImage SquareOnWhite(int side = 96) {
  return Picture(side, side, [side](int x, int y) {
    const bool inside = x >= side / 4 && x < side * 3 / 4 && y >= side / 4 && y < side * 3 / 4;
    return inside ? qRgb(20, 40, 160) : qRgb(255, 255, 255);
  });
}

// The alpha byte of the icon pixel in column x, row y (0-based, row 0 at the top).
inline std::uint8_t AlphaAt(const ByteSet& pixels, int x, int y, int n) {
  return pixels.at(static_cast<std::size_t>(AlphaPosition(x + 1, y + 1, n)) - 1);
}

// MainWindow's fixture as a GoogleTest fixture, with a temporary folder of the test's own for the
// pictures.
class MainWindowTest : public testing::Test, public quorvin::test::MainWindowFixture {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }

  // Saves the picture under `name` in the test's folder, in the format its extension names.
  QString Write(const QImage& image, const QString& name, const char* format) {
    const QString path = PathOf(name);
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
  }

  // A drag and a drop of these files over `at` (window coordinates), as DropFiles delivers them;
  // the window must accept the drag.
  void Drop(const QStringList& paths, QPoint at = {60, 60},
            const std::function<void()>& betweenEnterAndDrop = {}) {
    ASSERT_TRUE(DropFiles(paths, at, betweenEnterAndDrop)) << "the window refused the drag";
  }

  QTemporaryDir dir_;
};

}  // namespace quorvin::app::test
