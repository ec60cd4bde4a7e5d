/*
 * A filled, optionally bordered label: it paints its background, then its text within the client
 * area, then the border, and reports mouse presses relative to the client area.
 */
#include "platform/controls/label.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/accessibility.h"
#include "platform/controls/control_paint.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

Label::Label(const ControlDesc& desc, QWidget* parent)
    : QWidget(parent),
      text_(QString::fromUtf8(desc.text)),
      background_(desc.background),
      textColour_(desc.textColour),
      border_(desc.border),
      placement_(TextPlacementOf(desc)) {}

QRect Label::ClientRect() const {
  return ClientRectOf(rect(), border_);
}

void Label::SetText(const QString& text) {
  text_ = text;
  update();
  TellAssistiveTechnology(*this, QAccessible::NameChanged);
}

void Label::SetBackground(ColourValue colour) {
  background_ = colour;
  update();
  TellAssistiveTechnology(*this, QAccessible::DescriptionChanged);
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole rectangle is filled first and the border drawn last, so the border sits on top of
  // both fill and text.
  painter.fillRect(rect(), ToQColor(background_, FaceColour(palette())));
  DrawControlText(painter, ClientRect(), text_, placement_,
                  ControlTextColour(textColour_, palette()));
  DrawBorder(painter, rect(), border_, palette());
}

void Label::mousePressEvent(QMouseEvent* event) {
  // Client-relative: with a kSunken border a press at (2,2) is reported as (0,0), and a press on
  // the border itself gives negative coordinates.
  const QPoint p = event->position().toPoint() - ClientRect().topLeft();
  const EventArgs args{p.x(), p.y(), {}};
  if (event->button() == Qt::LeftButton) Raise(Event::kLeftPress, args);
  if (event->button() == Qt::RightButton) Raise(Event::kRightPress, args);
}

}  // namespace quorvin::platform
