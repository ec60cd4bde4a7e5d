// What a screen reader learns about the three windows, read through Qt's accessible interfaces
// as the AT-SPI bridge reads them.
#include "platform/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessibleInterface>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/layouts/layouts.h"
#include "platform/controls/colour_picker.h"
#include "platform/controls/label.h"
#include "platform/controls/slider_bar.h"
#include "platform/controls/trans_label.h"
#include "platform/scripted_dialogs.h"
#include "platform/window.h"

namespace quorvin::platform {
namespace {

using layouts::EditorWindowLayout;
using layouts::InstructionsWindowLayout;
using layouts::MainWindowLayout;

using Role = QAccessible::Role;

// What a screen reader hears of one control. The value is the slider's position and a check
// box's state; descriptions carry colours.
struct Heard {
  // Compared with QAccessibleInterface::role(). The table uses Grouping, Graphic, StaticText,
  // Button, CheckBox, Slider and Link.
  Role role;
  // The expected Name text. It is empty for group boxes that have no caption.
  const char* name;
  // Compared exactly, so a control that reports any description must spell it out here. Colours
  // read as "红 R，绿 G，蓝 B" with full-width commas.
  const char* description = "";
  // Compared with ValueOf(): "checked" or "unchecked" for check boxes, the slider's position as
  // decimal text, and empty for the rest.
  const char* value = "";
};

// The brush label's description before any background is set. ColourDescriptionTest checks that
// kDefaultColour produces the same text.
const char* const kNoColour = "默认颜色";

// Every visual control of the three windows, by window and control name. The history list
// boxes are missing: a screen reader never hears of them.
const std::map<std::string, std::map<std::string, Heard>>& Expected() {
  // Built on the first call and returned by reference. Keys are WindowLayout::name, then
  // ControlDesc::name, so at() throws for a window name that is not listed.
  static const std::map<std::string, std::map<std::string, Heard>> table = {
      {"MainWindow",
       {
           {"分组框1", {Role::Grouping, ""}},
           {"图片框1", {Role::Graphic, "源图片"}},
           {"透明标签2", {Role::StaticText, "支持拖入图片"}},
           {"按钮打开", {Role::Button, "更换图片"}},
           {"分组框2", {Role::Grouping, ""}},
           {"图片框2", {Role::Graphic, "图标预览"}},
           {"按钮保存", {Role::Button, "保存"}},
           {"按钮1", {Role::Button, "生成"}},
           {"按钮2", {Role::Button, "修改"}},
           {"选择框1", {Role::CheckBox, "生成48X48尺寸ICO图片", "", "checked"}},
           {"选择框2", {Role::CheckBox, "生成16X16尺寸ICO图片", "", "unchecked"}},
           {"分组框3", {Role::Grouping, "边缘细致程度"}},
           {"滑块条1", {Role::Slider, "边缘细致程度", "", "35"}},
           {"透明标签1", {Role::StaticText, "35"}},
           {"标签1", {Role::StaticText, "去除背景色："}},
           {"颜色选择器1", {Role::Button, "背景色", "红 0，绿 0，蓝 0"}},
           {"选择框3", {Role::CheckBox, "自动去除背景色", "", "checked"}},
           // One line, its leading ideographic space gone.
           {"标签2", {Role::StaticText, "Quorvin v2.0 图片一键生成ICO图标"}},
       }},
      {"EditorWindow",
       {
           {"图片框1", {Role::Graphic, "编辑区"}},
           {"标签1", {Role::StaticText, "画笔", kNoColour}},
           {"标签左1", {Role::StaticText, "红色", "红 255，绿 0，蓝 0"}},
           {"标签左2", {Role::StaticText, "橙色", "红 255，绿 128，蓝 0"}},
           {"标签左3", {Role::StaticText, "黄色", "红 255，绿 255，蓝 0"}},
           {"标签左4", {Role::StaticText, "绿色", "红 0，绿 128，蓝 0"}},
           {"标签左5", {Role::StaticText, "蓝色", "红 0，绿 0，蓝 255"}},
           {"标签左6", {Role::StaticText, "白色", "红 255，绿 255，蓝 255"}},
           {"标签左7", {Role::StaticText, "黑色", "红 0，绿 0，蓝 0"}},
           {"标签右1", {Role::StaticText, "深红色", "红 128，绿 0，蓝 0"}},
           {"标签右2", {Role::StaticText, "棕色", "红 192，绿 96，蓝 0"}},
           {"标签右3", {Role::StaticText, "暗黄色", "红 216，绿 216，蓝 0"}},
           {"标签右4", {Role::StaticText, "亮绿色", "红 0，绿 255，蓝 0"}},
           {"标签右5", {Role::StaticText, "天蓝色", "红 0，绿 136，蓝 255"}},
           {"标签右6", {Role::StaticText, "银灰色", "红 192，绿 192，蓝 192"}},
           {"标签右7", {Role::StaticText, "灰色", "红 128，绿 128，蓝 128"}},
           {"按钮1", {Role::Button, "撤销"}},
           {"选择框1", {Role::CheckBox, "透明色", "", "checked"}},
           {"按钮2", {Role::Button, "完成"}},
           {"颜色选择器1", {Role::Button, "画笔颜色", "红 0，绿 0，蓝 0"}},
           {"超级链接框1", {Role::Link, "操作说明"}},
       }},
      {"InstructionsWindow",
       {
           {"标签1",
            {Role::StaticText, "功能：可以透明色块，可以增加色块！ 快捷：鼠标右键快捷撤销"}},
       }},
  };
  return table;
}

std::string Utf8(const QString& text) {
  // toStdString encodes as UTF-8, so names compare byte for byte with the table's UTF-8 literals.
  return text.toStdString();
}

// A check box's value is its state; a slider's its position; others have none.
std::string ValueOf(QAccessibleInterface& control) {
  // A value interface is tried first. A slider at 35 reports "35" here even if it also had state
  // flags.
  if (QAccessibleValueInterface* value = control.valueInterface()) {
    return Utf8(value->currentValue().toString());
  }
  // With no value interface, the checkable flag decides. A control that is not checkable falls
  // through to its Value text.
  if (control.state().checkable) return control.state().checked ? "checked" : "unchecked";
  return Utf8(control.text(QAccessible::Value));
}

// Throws instead of returning null, so a control without an interface fails the test that asked
// for it rather than causing a null dereference.
QAccessibleInterface& Interface(Window& window, const char* control) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(window.Find(control));
  if (found == nullptr) throw std::logic_error(std::string("no interface for ") + control);
  return *found;
}

// One case of the suite. The name labels the generated tests, layout returns the window's table,
// and heardName is the accessible name the window itself must have.
struct WindowCase {
  const char* name;
  const WindowLayout& (*layout)();
  const char* heardName;
};

class EveryWindowHeard : public testing::TestWithParam<WindowCase> {
 protected:
  ScriptedDialogs dialogs_;
};

// Walks the layout, not the table, skipping controls that are not visual and those marked hidden.
// Each match adds one to heard, so the final count catches table rows that match no control.
TEST_P(EveryWindowHeard, EveryControlHasItsRoleNameAndValue) {
  const WindowLayout& layout = GetParam().layout();
  const auto& expected = Expected().at(layout.name);
  auto window = BuildWindow(layout, dialogs_);
  int heard = 0;
  for (const ControlDesc& desc : layout.controls) {
    if (!IsVisual(desc.kind) || desc.accessible.hidden) continue;
    SCOPED_TRACE(desc.name);
    // SCOPED_TRACE puts the control's name on every failure below. A control with no row stops the
    // test at once.
    const auto row = expected.find(desc.name);
    ASSERT_NE(row, expected.end()) << "not in the table";
    QAccessibleInterface& control = Interface(*window, desc.name);
    EXPECT_EQ(control.role(), row->second.role);
    EXPECT_EQ(Utf8(control.text(QAccessible::Name)), row->second.name);
    EXPECT_EQ(Utf8(control.text(QAccessible::Description)), row->second.description);
    EXPECT_EQ(ValueOf(control), row->second.value);
    ++heard;
  }
  EXPECT_EQ(heard, static_cast<int>(expected.size())) << "rows for controls the layout lacks";
}

// A screen reader walks down from the window: it reaches every control in the table, each
// child answers with its own place, and the hidden ones are not there at all.
TEST_P(EveryWindowHeard, TreeFromTheWindowHoldsExactlyTheHeardControls) {
  const WindowLayout& layout = GetParam().layout();
  auto window = BuildWindow(layout, dialogs_);
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window.get());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->role(), Role::Window);
  // The window's own name comes from the case, not from the table, which lists only controls.
  EXPECT_EQ(Utf8(top->text(QAccessible::Name)), GetParam().heardName);

  std::map<std::string, int> reached;
  // Held in a std::function so the lambda can call itself. ASSERT_NE returns only from the current
  // call, so a null child ends the walk of that node while its siblings' subtrees already walked
  // stay counted.
  std::function<void(QAccessibleInterface&)> walk = [&](QAccessibleInterface& node) {
    for (int i = 0; i < node.childCount(); ++i) {
      QAccessibleInterface* child = node.child(i);
      ASSERT_NE(child, nullptr);
      // Each child must sit at the index it was fetched from and name this very node as its
      // parent. This is a pointer comparison, so it needs the same interface object for a widget
      // every time.
      EXPECT_EQ(node.indexOfChild(child), i);
      EXPECT_EQ(child->parent(), &node);
      // Counted by object name, so a control reached twice shows 2 and fails against heard, where
      // every count is 1.
      ++reached[Utf8(child->object()->objectName())];
      walk(*child);
    }
  };
  walk(*top);

  std::map<std::string, int> heard;
  for (const auto& [name, row] : Expected().at(layout.name)) heard[name] = 1;
  // Map equality shows that every table control is reached exactly once and nothing else is. The
  // window itself is not counted.
  EXPECT_EQ(reached, heard);
  for (const ControlDesc& desc : layout.controls) {
    if (!desc.accessible.hidden) continue;
    // Hidden controls still have an interface of their own. The check is only that the window does
    // not list one as a direct child.
    QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(window->Find(desc.name));
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(top->indexOfChild(hidden), -1) << desc.name;
  }
}

// Tab visits the controls that take focus in the order of the layout table, and no other.
TEST_P(EveryWindowHeard, TabFollowsTheTablesOrder) {
  const WindowLayout& layout = GetParam().layout();
  auto window = BuildWindow(layout, dialogs_);
  std::vector<std::string> tabbed;
  // Follows Qt's focus chain from the first widget after the window until it comes back round.
  // Widgets whose policy lacks TabFocus are in the chain but skipped, as Tab skips them.
  for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) != 0) tabbed.push_back(Utf8(w->objectName()));
  }
  std::vector<std::string> takesFocus;
  for (const ControlDesc& desc : layout.controls) {
    if (TakesFocus(desc.kind)) takesFocus.push_back(desc.name);
  }
  // Vector equality requires the same controls in the same order as the layout table.
  EXPECT_EQ(tabbed, takesFocus);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, EveryWindowHeard,
    testing::Values(WindowCase{"MainWindow", &MainWindowLayout, "Quorvin v2.0"},
                    WindowCase{"EditorWindow", &EditorWindowLayout, "编辑图标"},
                    WindowCase{"InstructionsWindow", &InstructionsWindowLayout, "操作说明"}),
    [](const auto& info) { return std::string(info.param.name); });

class HeardChangesTest : public testing::Test {
 protected:
  ScriptedDialogs dialogs_;
};

// What the program changes later is heard as it is now, not as the table started it.
TEST_F(HeardChangesTest, NamesValuesAndColoursFollowTheControls) {
  auto main = BuildWindow(MainWindowLayout(), dialogs_);
  main->Get<SliderBar>("滑块条1").SetPosition(80);
  // No handler is registered, so the label changes only because it is set here. The check is that
  // its Name follows its new text.
  main->Get<TransLabel>("透明标签1").SetText(QStringLiteral("80"));
  main->Get<ColorPicker>("颜色选择器1").SetColour(MakeColour(10, 20, 30));
  EXPECT_EQ(ValueOf(Interface(*main, "滑块条1")), "80");
  EXPECT_EQ(Utf8(Interface(*main, "透明标签1").text(QAccessible::Name)), "80");
  EXPECT_EQ(Utf8(Interface(*main, "颜色选择器1").text(QAccessible::Description)),
            "红 10，绿 20，蓝 30");

  auto editor = BuildWindow(EditorWindowLayout(), dialogs_);
  // Setting the brush label's background to 255, 136, 0 changes its description from kNoColour,
  // while its name stays 画笔.
  editor->Get<Label>("标签1").SetBackground(MakeColour(255, 136, 0));
  QAccessibleInterface& brush = Interface(*editor, "标签1");
  EXPECT_EQ(Utf8(brush.text(QAccessible::Name)), "画笔");
  EXPECT_EQ(Utf8(brush.text(QAccessible::Description)), "红 255，绿 136，蓝 0");
}

// The link's press action does what a left press does: its handler runs once.
TEST_F(HeardChangesTest, LinksPressActionRaisesItsLeftPress) {
  auto editor = BuildWindow(EditorWindowLayout(), dialogs_);
  std::vector<EventArgs> presses;
  // The handler records its arguments, so the test can check both the count and the reported
  // point.
  editor->On("超级链接框1", Event::kLeftPress, [&](const EventArgs& at) { presses.push_back(at); });
  QAccessibleInterface& link = Interface(*editor, "超级链接框1");
  EXPECT_TRUE(link.state().linked);
  EXPECT_FALSE(link.state().focusable);
  QAccessibleActionInterface* actions = link.actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // The accessible press goes through the same kLeftPress handler as a mouse press.
  actions->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(presses.size(), 1u);
  // The point 47,7 lies inside the 96 x 16 area, one pixel left of and above its half-way point
  // 48,8.
  EXPECT_EQ(presses[0].x, 47);  // the centre of its 96 x 16
  EXPECT_EQ(presses[0].y, 7);
}

TEST(ColourDescriptionTest, NamesEachChannelAndTheDefault) {
  EXPECT_EQ(Utf8(ColourDescription(MakeColour(1, 2, 3))), "红 1，绿 2，蓝 3");
  // The default colour is described by the kNoColour wording, not by its channels.
  EXPECT_EQ(Utf8(ColourDescription(kDefaultColour)), "默认颜色");
}

}  // namespace
}  // namespace quorvin::platform
