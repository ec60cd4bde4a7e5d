/*
 * These tests check Window objects built from kTestLayout through BuildWindow: lookup of controls
 * by name and kind, a fixed client size, nesting of contained controls, which events may be bound,
 * and how Open, Esc and Destroy run the Created and AboutToBeDestroyed handlers. Events are driven
 * with QTest's synthetic mouse clicks and key presses, and handlers record what they saw in local
 * variables. The WindowSlot tests cover keeping at most one window, rebuilding it after closing,
 * and deleting it. Where a test needs a closed window to be gone, it flushes Qt's deferred
 * deletions with sendPostedEvents.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/label.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/timer.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_slot.h"
#include "tests/platform/test_layout.h"

namespace quorvin::platform {
namespace {

using test::kTestLayout;

// Each test gets its own ScriptedDialogs, passed to every window it builds.
class WindowTest : public testing::Test {
 protected:
  std::unique_ptr<Window> Build() { return BuildWindow(kTestLayout, dialogs_); }
  ScriptedDialogs dialogs_;
};

TEST_F(WindowTest, ControlsAreAddressedByNameWithTheirKind) {
  auto window = Build();
  // Get<T> checks both the name and the kind and throws std::logic_error on a mismatch. Find
  // returns null for an unknown name.
  EXPECT_EQ(window->Get<PicBox>("图片框1").geometry(), QRect(10, 12, 60, 60));
  EXPECT_EQ(window->Get<Label>("标签1").Text(), QStringLiteral("标签"));
  EXPECT_EQ(window->Get<Timer>("时钟1").Period(), 0);
  EXPECT_THROW(window->Get<Label>("按钮1"), std::logic_error);  // another kind
  EXPECT_THROW(window->Get<Label>("标签9"), std::logic_error);  // no such control
  EXPECT_EQ(window->Find("标签9"), nullptr);
}

TEST_F(WindowTest, ClientSizeIsTheOuterSizeLessFrameAndCaptionAndFixed) {
  auto window = Build();
  // The layout's outer 226×200 less 6 for the frame and 29 for the caption gives a 220×171 client
  // area. Equal minimum and maximum sizes make it fixed.
  EXPECT_EQ(window->size(), QSize(226 - 6, 200 - 29));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(WindowTest, ContainedControlsAreChildrenPlacedInsideTheContainersClientArea) {
  auto window = Build();
  auto& box = window->Get<PicBox>("图片框1");
  auto& inner = window->Get<Label>("标签内");
  // The nesting runs 分组框1 → 图片框1 → 标签内, each control the parent of the next.
  EXPECT_EQ(box.parentWidget(), window->Find("分组框1"));
  EXPECT_EQ(inner.parentWidget(), &box);
  // The picture box's one-pixel border moves its client area in by one.
  EXPECT_EQ(inner.geometry(), QRect(6, 7, 10, 10));
}

TEST_F(WindowTest, OnlyPromisedEventsCanBeBoundAndUnboundOnesAreListed) {
  auto window = Build();
  const std::vector<std::string> all = window->UnboundEvents();
  EXPECT_NE(std::find(all.begin(), all.end(), "TestWindow created"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "图片框1 pointer moved"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "拖放对象1 files dropped"), all.end());
  // The layout promises 14 events in all. Binding one of them takes it off the list, leaving 13.
  EXPECT_EQ(all.size(), 14u);

  // Binding throws for an event the control does not offer, for an unknown control, and for a
  // window event the layout does not promise.
  EXPECT_THROW(window->On("按钮1", Event::kLeftPress, [](const EventArgs&) {}), std::logic_error);
  EXPECT_THROW(window->On("标签9", Event::kClicked, [](const EventArgs&) {}), std::logic_error);
  EXPECT_THROW(window->On(Event::kTick, [](const EventArgs&) {}), std::logic_error);

  window->On("按钮1", Event::kClicked, [](const EventArgs&) {});
  EXPECT_EQ(window->UnboundEvents().size(), 13u);
}

TEST_F(WindowTest, CreatedRunsOnceWhenOpenedWithEveryControlInPlace) {
  auto window = Build();
  int created = 0;
  bool checkedAtCreation = false;
  // The handler reads the check box state from the layout. It also checks that the window is not
  // yet visible when Created runs.
  window->On(Event::kCreated, [&](const EventArgs&) {
    ++created;
    checkedAtCreation = window->Get<CheckBox>("选择框1").isChecked();
    EXPECT_FALSE(window->isVisible());
  });
  EXPECT_EQ(created, 0);  // building runs no handler
  window->Open();
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(checkedAtCreation);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->pos(), CentredPlace(kTestLayout));
  // A second Open does not run Created again.
  window->Open();
  EXPECT_EQ(created, 1);
}

TEST_F(WindowTest, EscClosesTheWindowAndRaisesAboutToBeDestroyedOnce) {
  auto window = Build();
  int destroyed = 0;
  window->On(Event::kAboutToBeDestroyed, [&](const EventArgs&) { ++destroyed; });
  window->Open();
  // Esc pressed while a button has the focus reaches the window.
  auto& button = window->Get<Button>("按钮1");
  button.setFocus();
  // The key is sent to the button, so the window must handle Esc that arrives from a focused
  // child.
  QTest::keyClick(&button, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->IsClosed());
  EXPECT_EQ(destroyed, 1);
}

TEST_F(WindowTest, EnterNeitherClosesNorMovesTheFocus) {
  auto window = Build();
  int clicks = 0;
  window->On("按钮1", Event::kClicked, [&](const EventArgs&) { ++clicks; });
  window->Open();
  // Makes the window active so that the button's focus is the application's focus and focusWidget
  // can report it.
  QApplication::setActiveWindow(window.get());
  auto& button = window->Get<Button>("按钮1");
  button.setFocus();
  QTest::keyClick(&button, Qt::Key_Return);
  QTest::keyClick(&button, Qt::Key_Enter);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(QApplication::focusWidget(), &button);
}

TEST_F(WindowTest, HandlersGetTheirControlsEvents) {
  auto window = Build();
  std::vector<std::string> seen;
  window->On("按钮1", Event::kClicked, [&](const EventArgs&) { seen.push_back("按钮1"); });
  window->On("标签1", Event::kLeftPress, [&](const EventArgs& a) {
    seen.push_back("标签1 " + std::to_string(a.x) + "," + std::to_string(a.y));
  });
  QTest::mouseClick(&window->Get<Button>("按钮1"), Qt::LeftButton);
  QTest::mouseClick(&window->Get<Label>("标签1"), Qt::LeftButton, {}, QPoint(5, 6));
  // The click at (5, 6) reaches the label's handler as 4,5, one less in each direction.
  EXPECT_EQ(seen, (std::vector<std::string>{"按钮1", "标签1 4,5"}));
}

TEST_F(WindowTest, ControlsFoundOnceAreBoundWithoutTheirNames) {
  auto window = Build();
  int clicks = 0;
  window->On(window->Get<Button>("按钮1"), Event::kClicked, [&](const EventArgs&) { ++clicks; });
  QTest::mouseClick(&window->Get<Button>("按钮1"), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // A button with the same name that does not belong to this window is refused. Binding by control
  // checks identity, not the name.
  const Button stranger(ControlDesc{.kind = ControlKind::kButton, .name = "按钮1"}, nullptr);
  EXPECT_THROW(window->On(stranger, Event::kClicked, [](const EventArgs&) {}), std::logic_error);
}

// Qt's event loop cannot carry an exception; the next event is handled as usual.
TEST_F(WindowTest, AFailingHandlerDoesNotLeaveTheEventLoop) {
  auto window = Build();
  int clicks = 0;
  window->On("按钮1", Event::kClicked, [&](const EventArgs&) {
    ++clicks;
    throw std::runtime_error("handler failed");
  });
  QTest::mouseClick(&window->Get<Button>("按钮1"), Qt::LeftButton);
  QTest::mouseClick(&window->Get<Button>("按钮1"), Qt::LeftButton);
  // Both clicks reach the handler, so the exception from the first does not stop event handling.
  EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, FlagsFollowTheLayout) {
  auto window = Build();
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->windowType(), Qt::Window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("测试"));

  // With no minimise button and no taskbar button, the window becomes a Qt::Tool without a
  // minimise hint.
  WindowLayout toolLayout = kTestLayout;
  toolLayout.minimiseButton = false;
  toolLayout.taskbarButton = false;
  auto tool = BuildWindow(toolLayout, dialogs_);
  EXPECT_EQ(tool->windowType(), Qt::Tool);
  EXPECT_FALSE(tool->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(tool->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The three layouts have: a container listed after the control it contains; a label used as a
// container; and one name used twice.
constexpr ControlDesc kContainerLater[] = {
    {.kind = ControlKind::kLabel, .name = "标签1", .container = "分组框1"},
    {.kind = ControlKind::kGroupBox, .name = "分组框1"},
};
constexpr ControlDesc kLabelAsContainer[] = {
    {.kind = ControlKind::kLabel, .name = "标签1"},
    {.kind = ControlKind::kLabel, .name = "标签2", .container = "标签1"},
};
constexpr ControlDesc kTwiceTheSameName[] = {
    {.kind = ControlKind::kLabel, .name = "标签1"},
    {.kind = ControlKind::kButton, .name = "标签1"},
};

TEST_F(WindowTest, BrokenLayoutsAreRefused) {
  for (std::span<const ControlDesc> controls : {std::span<const ControlDesc>(kContainerLater),
                                                std::span<const ControlDesc>(kLabelAsContainer),
                                                std::span<const ControlDesc>(kTwiceTheSameName)}) {
    WindowLayout layout = kTestLayout;
    layout.controls = controls;
    EXPECT_THROW(BuildWindow(layout, dialogs_), std::logic_error);
  }
}

TEST_F(WindowTest, SlotKeepsOneWindowAndBuildsAfreshAfterClosing) {
  int binds = 0;
  // The binder counts how many windows were built. Its Created handler changes the label, which
  // shows the binder ran on each new window.
  WindowSlot slot(kTestLayout, dialogs_, [&](Window& w) {
    ++binds;
    w.On(Event::kCreated, [&w](const EventArgs&) { w.Get<Label>("标签1").SetText("改"); });
  });
  EXPECT_EQ(slot.Current(), nullptr);
  Window& first = slot.Open();
  QPointer<Window> firstAlive(&first);
  first.Get<CheckBox>("选择框1").setChecked(false);
  first.showMinimized();
  // Opening an open window restores it from minimised and does not run the binder again.
  EXPECT_EQ(&slot.Open(), &first);  // already open: restored, not rebuilt
  EXPECT_FALSE(first.isMinimized());
  EXPECT_EQ(binds, 1);

  // Current is cleared at once, but the window is only deleted once the DeferredDelete events are
  // flushed.
  first.Destroy();
  EXPECT_EQ(slot.Current(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(firstAlive.isNull());  // closing deletes it

  Window& second = slot.Open();
  EXPECT_EQ(binds, 2);
  // The rebuilt window starts again from the layout: the check box unchecked in the first window
  // is checked, and the binder's Created handler ran once more.
  EXPECT_TRUE(second.Get<CheckBox>("选择框1").isChecked());  // from the layout again
  EXPECT_EQ(second.Get<Label>("标签1").Text(), QStringLiteral("改"));
}

TEST_F(WindowTest, DestroyingTheSlotDeletesItsWindow) {
  QPointer<Window> open;
  QPointer<Window> closed;
  {
    WindowSlot slot(kTestLayout, dialogs_, nullptr);
    open = &slot.Open();
  }
  // Destroying the slot deletes the window it holds open.
  EXPECT_TRUE(open.isNull());
  {
    WindowSlot slot(kTestLayout, dialogs_, nullptr);
    closed = &slot.Open();
    closed->Destroy();  // its deferred deletion has not run yet
  }
  // A window already destroyed but still awaiting its deferred deletion is also deleted with the
  // slot. The flush below then clears any deletion still queued, so none runs during a later test.
  EXPECT_TRUE(closed.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace quorvin::platform
