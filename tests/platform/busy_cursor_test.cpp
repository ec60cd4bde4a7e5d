// The busy cursor: up while a handler runs or a picture box decodes, down again after, once for
// nested work, and down while a dialog waits for the user.
#include "platform/busy_cursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/pic_box.h"
#include "platform/scripted_dialogs.h"
#include "platform/window.h"
#include "tests/platform/picture_bytes.h"
#include "tests/platform/test_layout.h"

namespace quorvin::platform {
namespace {

// What the application's cursor is now: Qt's override, if any.
std::optional<Qt::CursorShape> OverrideShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  if (cursor == nullptr) return std::nullopt;
  return cursor->shape();
}

constexpr std::optional<Qt::CursorShape> kBusy = Qt::WaitCursor;
constexpr std::optional<Qt::CursorShape> kNone = std::nullopt;

// Records every switch, with the cursor Qt had right after it.
class BusyCursorTest : public testing::Test {
 protected:
  BusyCursorTest() {
    WatchBusyCursor([this](bool shown) {
      switches_.push_back(shown);
      EXPECT_EQ(OverrideShape(), shown ? kBusy : kNone);
    });
  }
  ~BusyCursorTest() override { WatchBusyCursor(nullptr); }

  std::vector<bool> switches_;
};

TEST_F(BusyCursorTest, NestedScopesRaiseItOnceAndTheOutermostLowersIt) {
  {
    const BusyCursor outer;
    EXPECT_EQ(OverrideShape(), kBusy);
    {
      const BusyCursor inner;
      EXPECT_EQ(OverrideShape(), kBusy);
    }
    EXPECT_EQ(OverrideShape(), kBusy);
  }
  EXPECT_EQ(OverrideShape(), kNone);
  EXPECT_EQ(switches_, (std::vector<bool>{true, false}));
}

TEST_F(BusyCursorTest, APauseLowersItUntilItEndsAndWorkInsideItRaisesItAgain) {
  {
    const BusyCursorPause idle;  // nothing to lower
    EXPECT_EQ(OverrideShape(), kNone);
  }
  {
    const BusyCursor handler;
    {
      const BusyCursorPause dialog;
      EXPECT_EQ(OverrideShape(), kNone);
      EXPECT_FALSE(BusyCursor::Shown());
      {
        const BusyCursor workInTheDialog;
        EXPECT_EQ(OverrideShape(), kBusy);
      }
      EXPECT_EQ(OverrideShape(), kNone);
    }
    EXPECT_EQ(OverrideShape(), kBusy);
  }
  EXPECT_EQ(OverrideShape(), kNone);
  EXPECT_EQ(switches_, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(BusyCursorTest, ThePictureBoxShowsItWhileItDecodes) {
  PicBox box(ControlDesc{.kind = ControlKind::kPicBox});
  box.resize(48, 48);
  box.SetPicture(test::Png(64, 64, [](int x, int y) { return qRgb(x, y, 0); }));
  ASSERT_TRUE(box.ShowsDecodedPicture());
  EXPECT_EQ(switches_, (std::vector<bool>{true, false}));
  EXPECT_EQ(OverrideShape(), kNone);

  switches_.clear();
  box.SetPicture({});  // nothing to decode
  EXPECT_TRUE(switches_.empty());
}

class HandlerBusyCursorTest : public BusyCursorTest {
 protected:
  HandlerBusyCursorTest() : window_(BuildWindow(test::kTestLayout, dialogs_)) {}

  ScriptedDialogs dialogs_;
  std::unique_ptr<Window> window_;
};

// The inner handler runs inside the outer one, as when a handler's change raises another event.
TEST_F(HandlerBusyCursorTest, IsUpWhileAHandlerRunsAndOnceForNestedHandlers) {
  std::vector<std::optional<Qt::CursorShape>> seen;
  window_->On("选择框1", Event::kClicked,
              [&](const EventArgs&) { seen.push_back(OverrideShape()); });
  window_->On("按钮1", Event::kClicked, [&](const EventArgs&) {
    seen.push_back(OverrideShape());
    QTest::mouseClick(&window_->Get<CheckBox>("选择框1"), Qt::LeftButton);
    seen.push_back(OverrideShape());
  });
  QTest::mouseClick(&window_->Get<Button>("按钮1"), Qt::LeftButton);
  EXPECT_EQ(seen, (std::vector{kBusy, kBusy, kBusy}));
  EXPECT_EQ(OverrideShape(), kNone);
  EXPECT_EQ(switches_, (std::vector<bool>{true, false}));
}

// Pointer moves come many times a second; switching around each would flicker.
TEST_F(HandlerBusyCursorTest, PointerMovesLeaveItAlone) {
  std::vector<std::optional<Qt::CursorShape>> seen;
  window_->On("图片框1", Event::kPointerMoved,
              [&](const EventArgs&) { seen.push_back(OverrideShape()); });
  auto& box = window_->Get<PicBox>("图片框1");
  for (const QPoint at : {QPoint(20, 20), QPoint(21, 22)}) {
    QMouseEvent move(QEvent::MouseMove, at, box.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen, std::vector(seen.size(), kNone));
  EXPECT_TRUE(switches_.empty());
}

}  // namespace
}  // namespace quorvin::platform
