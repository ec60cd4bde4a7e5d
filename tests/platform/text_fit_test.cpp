// Every text of the three windows fits where the layouts put it, in the program's own font: on
// one line unless the layout lets it wrap, inside its control and inside the window. A wider font
// or a wider style would show here first as a wrapped or cut-off text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QStyleOptionButton>

#include "app/layouts/layouts.h"
#include "platform/controls/check_box.h"
#include "platform/controls/control_paint.h"
#include "platform/controls/group_box.h"
#include "platform/controls/label.h"
#include "platform/scripted_dialogs.h"
#include "platform/window.h"

namespace quorvin::platform {
namespace {

// The box a control gives its text and how it lays the text out in it.
struct TextPlace {
  QRect box;
  int flags = 0;
};

QRect ButtonContents(QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

TextPlace PlaceOf(const ControlDesc& desc, QWidget& widget) {
  switch (desc.kind) {
    case ControlKind::kButton:
      return {ButtonContents(dynamic_cast<QPushButton&>(widget)),
              Qt::AlignCenter | Qt::TextSingleLine};
    case ControlKind::kCheckBox:
      // The control could wrap its text; the layouts are drawn for one line.
      return {dynamic_cast<CheckBox&>(widget).TextBox(),
              ControlTextFlags({HAlign::kLeft, VAlign::kCentre, false})};
    case ControlKind::kGroupBox:
      return {dynamic_cast<GroupBox&>(widget).TitleBox(), Qt::AlignLeft | Qt::TextSingleLine};
    case ControlKind::kLabel:
      return {dynamic_cast<Label&>(widget).ClientRect(), ControlTextFlags(TextPlacementOf(desc))};
    default:  // TransLabel, HyperLinker: the whole control
      return {widget.rect(), ControlTextFlags(TextPlacementOf(desc))};
  }
}

int LeadingBlanks(const QString& text) {
  int count = 0;
  while (count < text.size() && text[count].isSpace()) ++count;
  return count;
}

class TextFitTest : public testing::TestWithParam<const WindowLayout*> {};

TEST_P(TextFitTest, EveryTextFitsItsControlAndTheWindow) {
  ScriptedDialogs dialogs;
  const std::unique_ptr<Window> window = BuildWindow(*GetParam(), dialogs);
  window->resize(GetParam()->ClientWidth(), GetParam()->ClientHeight());
  for (const ControlDesc& desc : GetParam()->controls) {
    auto* widget = dynamic_cast<QWidget*>(window->Find(desc.name));
    if (widget == nullptr || *desc.text == '\0') continue;
    QString text = QString::fromUtf8(desc.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const TextPlace place = PlaceOf(desc, *widget);
    const QFontMetrics metrics(widget->font());
    const QRect drawn = metrics.boundingRect(place.box, place.flags, text);
    SCOPED_TRACE(std::string(desc.name) + " \"" + desc.text + "\"");

    // A text that must stay on one line is less than two lines high.
    if ((place.flags & Qt::TextSingleLine) != 0) {
      EXPECT_LT(drawn.height(), 2 * metrics.height());
    }
    EXPECT_TRUE(place.box.contains(drawn))
        << "text " << drawn.width() << "x" << drawn.height() << " in a box of " << place.box.width()
        << "x" << place.box.height();
    // The footer starts left of the window on purpose: only its leading full-width space is
    // hidden there. What is cut off must be blank.
    const int blank = metrics.horizontalAdvance(text.left(LeadingBlanks(text)));
    const QRect inked = drawn.adjusted(blank, 0, 0, 0);
    const QRect inWindow(widget->mapTo(window.get(), inked.topLeft()), inked.size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << "cut off at the window's edge";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest,
                         testing::Values(&layouts::MainWindowLayout(),
                                         &layouts::EditorWindowLayout(),
                                         &layouts::InstructionsWindowLayout()),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace quorvin::platform
