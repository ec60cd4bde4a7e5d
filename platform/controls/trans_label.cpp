/*
 * A text-only label that paints no background, so its parent shows through, and lets mouse events
 * fall to whatever lies beneath.
 */
#include "platform/controls/trans_label.h"

#include <QPainter>

#include "platform/accessibility.h"
#include "platform/controls/control_paint.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

TransLabel::TransLabel(const ControlDesc& desc, QWidget* parent)
    : QWidget(parent),
      text_(QString::fromUtf8(desc.text)),
      textColour_(desc.textColour),
      placement_(TextPlacementOf(desc)) {
  // Presses go to the widget underneath rather than being swallowed here.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TransLabel::SetText(const QString& text) {
  text_ = text;
  update();
  TellAssistiveTechnology(*this, QAccessible::NameChanged);
}

void TransLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawControlText(painter, rect(), text_, placement_, ControlTextColour(textColour_, palette()));
}

}  // namespace quorvin::platform
