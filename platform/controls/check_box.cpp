#include "platform/controls/check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/controls/control_paint.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

namespace {

constexpr int kTextGap = 3;  // between the box and its text
// QCheckBox draws one line only; this box wraps like the system's check boxes.
constexpr TextPlacement kTextPlacement{HAlign::kLeft, VAlign::kCentre, true};

}  // namespace

CheckBox::CheckBox(const ControlDesc& desc, QWidget* parent)
    : QCheckBox(QString::fromUtf8(desc.text), parent), textColour_(desc.textColour) {
  setChecked(desc.checked);
  // QAbstractButton::clicked comes only from the user, after the toggle.
  connect(this, &QCheckBox::clicked, this, [this] { Raise(Event::kClicked); });
}

QRect CheckBox::IndicatorBox() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

// The text starts close to the box, as the layouts' widths were made for.
QRect CheckBox::TextBox() const {
  const int textLeft = IndicatorBox().right() + 1 + kTextGap;
  return QRect(textLeft, 0, width() - textLeft, height());
}

void CheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton indicator;
  initStyleOption(&indicator);
  indicator.rect = IndicatorBox();
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

  const QRect textBox = TextBox();
  DrawControlText(painter, textBox, text(), kTextPlacement,
                  ControlTextColour(textColour_, palette()));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = painter.boundingRect(textBox, ControlTextFlags(kTextPlacement), text())
                     .adjusted(-1, 0, 1, 0)
                     .intersected(rect());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// The whole control answers clicks, its text included.
bool CheckBox::hitButton(const QPoint& pos) const {
  return rect().contains(pos);
}

}  // namespace quorvin::platform
