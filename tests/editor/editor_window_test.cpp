// The editor window's own controls: brush choice, finishing, closing and the instructions.
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <vector>

#include "editor/editor_controls.h"
#include "tests/editor/editor_fixture.h"

namespace quorvin::editor::test {
namespace {

// True when `name` appears in editor_names::kSwatches; this picks the swatch rows out of the whole
// layout.
bool IsSwatch(std::string_view name) {
  const auto& swatches = editor_names::kSwatches;
  return std::find(swatches.begin(), swatches.end(), name) != swatches.end();
}

TEST_F(EditorTest, EveryEventTheEditorPromisesIsHandled) {
  OpenEditor();
  EXPECT_EQ(Win().UnboundEvents(), std::vector<std::string>{});
}

// One table row gives the presses made in order and the answer the scripted colour dialog gives
// when the picker is among them. It also gives what the brush, the transparency box and the first
// painted cell must then show.
struct BrushCase {
  const char* name;
  std::vector<const char*> presses;  // "颜色选择器1" chooses pickerAnswer
  std::optional<ColourValue> pickerAnswer;
  ColourValue brush;
  bool transparent;
  Bgra painted;  // the first cell after a paint; it starts as blue 5, green 5, red 200, alpha 255
};

class BrushRules : public EditorTest, public testing::WithParamInterface<BrushCase> {};

TEST_P(BrushRules, ChoicesSetTheBrushAndThePaintMode) {
  const BrushCase& c = GetParam();
  OpenEditor();
  for (const char* name : c.presses) {
    // The picker is not a plain click: PickColour first scripts the dialog's answer, then goes
    // through the drop-down's other-colour entry.
    if (std::string_view(name) == "颜色选择器1") {
      PickColour(c.pickerAnswer);
    } else {
      Press(name);
    }
  }
  EXPECT_EQ(Brush(), c.brush);
  EXPECT_EQ(TransparentBox().isChecked(), c.transparent);
  // Pressing the marker paints with the current brush, so the pixel read next shows whether a
  // colour or transparency was painted.
  PressMarker();
  // In transparent mode only the alpha drops to 0, and the starting blue 5, green 5 and red 200
  // remain, as the first case expects.
  EXPECT_EQ(PixelAt(9028), c.painted);
}

// ColourValue keeps red in the low byte and blue in the third, as the painted BGRA values show:
// kRed paints {0, 0, 255, 255}.
constexpr ColourValue kRed = 0x000000FF;
constexpr ColourValue kBlue = 0x00FF0000;

// The cancelled case presses the red swatch first, so a dialog that answers nothing must leave red
// in place. The already-shown case picks a value painting the same opaque black as the default
// brush, and it must still end transparent mode.
INSTANTIATE_TEST_SUITE_P(
    Choices, BrushRules,
    testing::Values(
        BrushCase{"opens_in_transparent_paint", {}, {}, kDefaultColour, true, {5, 5, 200, 0}},
        BrushCase{"swatch_gives_its_colour", {"标签右4"}, {}, 0x0000FF00, false, {0, 255, 0, 255}},
        BrushCase{"unchecking_transparency_paints_opaque_black",
                  {"选择框1"},
                  {},
                  kDefaultColour,
                  false,
                  {0, 0, 0, 255}},
        BrushCase{"checking_transparency_resets_the_brush",
                  {"标签左1", "选择框1"},
                  {},
                  kDefaultColour,
                  true,
                  {5, 5, 200, 0}},
        BrushCase{
            "picker_gives_its_colour", {"颜色选择器1"}, kBlue, kBlue, false, {255, 0, 0, 255}},
        BrushCase{"picker_colour_already_shown_still_counts",
                  {"颜色选择器1"},
                  0x00000000,
                  0x00000000,
                  false,
                  {0, 0, 0, 255}},
        BrushCase{"cancelled_picker_changes_nothing",
                  {"标签左1", "颜色选择器1"},
                  std::nullopt,
                  kRed,
                  false,
                  {0, 0, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// The colours are the layout's own: the test checks that each press reaches the brush.
TEST_F(EditorTest, EverySwatchGivesItsOwnColour) {
  OpenEditor();
  // Walks the real layout, so a swatch added there is covered without changing this test.
  for (const platform::ControlDesc& row : layouts::EditorWindowLayout().controls) {
    if (!IsSwatch(row.name)) continue;
    // Rechecked before every press, so each swatch is seen to clear the box itself rather than
    // only the first.
    TransparentBox().setChecked(true);
    Press(row.name);
    EXPECT_EQ(Brush(), row.background) << row.name;
    EXPECT_FALSE(TransparentBox().isChecked()) << row.name;
  }
}

TEST_F(EditorTest, DoneSetsTheFlagAndTakesTheWindowDown) {
  OpenEditor();
  QPointer<platform::Window> window = &Win();
  Press("按钮2");  // also with nothing painted
  EXPECT_EQ(state_.EditorDoneFlag, 1);
  EXPECT_EQ(editor_.Current(), nullptr);
  // The window is deleted later, so the deferred deletions are flushed before the QPointer can
  // show it has gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(EditorTest, EscClosesWithoutTheFlagAndThePaintsStay) {
  OpenEditor();
  Press("标签左1");
  PressMarker();
  // The icon bytes after one paint; Escape must keep them while leaving the done flag at 0.
  const ByteSet painted = state_.document.IconBytes;
  QPointer<platform::Window> window = &Win();
  QTest::keyClick(&Win(), Qt::Key_Escape);
  EXPECT_EQ(state_.EditorDoneFlag, 0);
  EXPECT_EQ(editor_.Current(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(state_.document.IconBytes, painted);
}

// Counts open top-level windows named InstructionsWindow, so opening a second window instead of
// reusing the first would count as 2.
int OpenInstructionsWindows() {
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* window = dynamic_cast<platform::Window*>(w);
    if (window != nullptr && window->objectName() == "InstructionsWindow" && !window->IsClosed()) {
      ++open;
    }
  }
  return open;
}

TEST_F(EditorTest, InstructionsOpenOnceWithTheirTwoLinesBesideAUsableEditor) {
  OpenEditor();
  Press("超级链接框1");
  platform::Window* instructions = editor_.CurrentInstructions();
  ASSERT_NE(instructions, nullptr);
  EXPECT_TRUE(instructions->isVisible());
  // Having no parent makes the instructions a top-level window of their own, which lets them
  // outlive the editor later in this test.
  EXPECT_EQ(instructions->parentWidget(), nullptr);
  EXPECT_EQ(instructions->Get<platform::Label>("标签1").Text(),
            QString::fromUtf8("功能：可以透明色块，可以增加色块！\r\n快捷：鼠标右键快捷撤销"));

  // Minimised, then asked for again: the same window must come back rather than a new one.
  instructions->showMinimized();
  Press("超级链接框1");
  EXPECT_EQ(editor_.CurrentInstructions(), instructions);
  EXPECT_FALSE(instructions->isMinimized());
  EXPECT_EQ(OpenInstructionsWindows(), 1);

  PressMarker();  // the editor goes on working
  // One paint adds one history entry, so the editor still takes input while the instructions are
  // open.
  EXPECT_EQ(HistorySize(), 1);
  Press("按钮2");  // and the instructions may outlive it
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // After the editor is done and its window deleted, the same instructions window is still
  // reported.
  EXPECT_EQ(editor_.CurrentInstructions(), instructions);
}

// A screen reader's user opens the instructions with the link's press action, and hears the
// brush's colour change when a swatch is pressed.
TEST_F(EditorTest, ScreenReaderOpensTheInstructionsAndHearsTheBrush) {
  OpenEditor();
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(Win().Find("超级链接框1"));
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->actionInterface(), nullptr);
  // Opened through the accessibility press action rather than a mouse click.
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_NE(editor_.CurrentInstructions(), nullptr);
  EXPECT_TRUE(editor_.CurrentInstructions()->isVisible());

  QAccessibleInterface* brush = QAccessible::queryAccessibleInterface(&Marker());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->text(QAccessible::Description), QStringLiteral("默认颜色"));
  Press("标签右5");
  EXPECT_EQ(brush->text(QAccessible::Name), QStringLiteral("画笔"));
  // The description spells out the chosen swatch's values, so 标签右5 must give red 0, green 136 and
  // blue 255.
  EXPECT_EQ(brush->text(QAccessible::Description), QStringLiteral("红 0，绿 136，蓝 255"));
}

}  // namespace
}  // namespace quorvin::editor::test
