#pragma once

#include "platform/controls/colour_picker.h"
#include "platform/controls/colour_drop_down.h"
#include "platform/controls/slider_bar.h"
#include "tests/app/main_window_fixture.h"
#include "tests/convert/identity_pictures.h"

namespace quorvin::convert::test {

// The main window driven as a user drives it: 打开 with the file dialog, the size box, the
// slider, the colour picker's other-colour dialog, 生成, then 保存 under `savePath`.
class WindowIconTest : public app::test::MainWindowTest {
 protected:
  // The saved file's bytes; empty when nothing was saved.
  ByteSet SaveWindowIcon(const QString& picturePath, const TableOptions& options,
                         const QString& savePath) {
    dialogs_.AnswerFile(picturePath);
    Click("按钮打开");
    if (options.size == 16) ClickBox("选择框2");
    SetTolerance(options.tolerance);
    if (options.key) PickKey(*options.key);
    Click("按钮1");
    dialogs_.AnswerFile(savePath);
    Click("按钮保存");
    return platform::ReadWholeFile(savePath);
  }

  bool SourceShowsAPicture() { return Get<platform::PicBox>("图片框1").ShowsDecodedPicture(); }

 private:
  void SetTolerance(int tolerance) {
    auto& slider = Get<platform::SliderBar>("滑块条1");
    QTest::keyClick(&slider, Qt::Key_Home);
    for (int i = 0; i < tolerance; ++i) QTest::keyClick(&slider, Qt::Key_Right);
    ASSERT_EQ(slider.Position(), tolerance);
  }

  void PickKey(ColourValue key) {
    dialogs_.AnswerColour(key);
    auto& picker = Get<platform::ColorPicker>("颜色选择器1");
    QTest::mouseClick(&picker, Qt::LeftButton);
    ASSERT_NE(picker.DropDown(), nullptr);
    QTest::mouseClick(picker.DropDown()->findChild<QWidget*>(QStringLiteral("otherColour")),
                      Qt::LeftButton);
    ASSERT_EQ(picker.Colour(), key);
  }
};

}  // namespace quorvin::convert::test
