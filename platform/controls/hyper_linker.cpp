/*
 * A clickable link label: it paints its text underlined in the link or hover colour, switches
 * colours as the pointer enters and leaves, and reports left presses, real ones or through
 * Activate, as kLeftPress.
 */
#include "platform/controls/hyper_linker.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/accessibility.h"
#include "platform/controls/control_paint.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

HyperLinker::HyperLinker(const ControlDesc& desc, QWidget* parent)
    : QWidget(parent),
      text_(QString::fromUtf8(desc.text)),
      colours_(desc.link),
      // A link is one line, centred from top to bottom whatever its layout says.
      placement_{desc.hAlign, VAlign::kCentre, false} {
  setCursor(Qt::PointingHandCursor);
  QFont linkFont = font();
  linkFont.setUnderline(true);
  setFont(linkFont);
}

void HyperLinker::SetText(const QString& text) {
  text_ = text;
  update();
  TellAssistiveTechnology(*this, QAccessible::NameChanged);
}

void HyperLinker::Activate() {
  const QPoint centre = rect().center();
  // For an 80x20 link rect().center() is (39,9), since QRect's centre rounds down.
  Raise(Event::kLeftPress, {centre.x(), centre.y(), {}});
}

void HyperLinker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Qt::blue is the fallback passed to ToQColor for the shown colour.
  DrawControlText(painter, rect(), text_, placement_, ToQColor(ShownColour(), Qt::blue));
}

void HyperLinker::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  Raise(Event::kLeftPress, {p.x(), p.y(), {}});
}

void HyperLinker::enterEvent(QEnterEvent*) {
  // Repainting at once lets ShownColour's switch to the hover colour show.
  hovered_ = true;
  update();
}

void HyperLinker::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace quorvin::platform
