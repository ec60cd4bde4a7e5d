/*
 * A push button that paints its colour as a swatch beside a down arrow and opens a ColourDropDown
 * under itself when clicked. The drop-down's two callbacks lead back to Choose, or through Dialogs
 * to ChooseOther. Choose stores the colour, repaints, updates the accessible description and
 * raises kColourChanged.
 */
#include "platform/controls/colour_picker.h"

#include <QPainter>
#include <QStyleOption>

#include "platform/accessibility.h"
#include "platform/controls/colour_drop_down.h"
#include "platform/dialogs.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

namespace {

// Taken from the right end of the inner rectangle; the swatch gets the rest.
constexpr int kArrowWidth = 12;

}  // namespace

ColorPicker::ColorPicker(const ControlDesc& desc, Dialogs& dialogs, QWidget* parent)
    : QPushButton(parent), dialogs_(dialogs), colour_(desc.colour) {
  setAutoDefault(false);
  // Its name comes from the layout; the colour it shows is its description.
  setAccessibleDescription(ColourDescription(colour_));
  connect(this, &QPushButton::clicked, this, [this] { OpenDropDown(); });
}

void ColorPicker::SetColour(ColourValue colour) {
  colour_ = colour;
  update();
  setAccessibleDescription(ColourDescription(colour_));
}

ColourDropDown* ColorPicker::DropDown() const {
  // A closed drop-down lingers until it is deleted.
  return dropDown_ != nullptr && dropDown_->isVisible() ? dropDown_.data() : nullptr;
}

ColourDropDown* ColorPicker::OpenDropDown() {
  // A click while the drop-down is open returns the open one instead of making a second.
  if (ColourDropDown* open = DropDown()) return open;
  // Parented to the picker, which the callbacks capture; the QPointer becomes null once the
  // drop-down is deleted.
  dropDown_ = new ColourDropDown(
      colour_, [this](ColourValue c) { Choose(c); }, [this] { ChooseOther(); }, this);
  dropDown_->adjustSize();
  // The position is in screen coordinates, at the picker's bottom-left corner, because the
  // drop-down is a separate window.
  dropDown_->move(mapToGlobal(QPoint(0, height())));
  dropDown_->show();
  return dropDown_;
}

void ColorPicker::Choose(ColourValue colour) {
  SetColour(colour);
  Raise(Event::kColourChanged);
}

void ColorPicker::ChooseOther() {
  // The dialog starts at the current colour; a cancelled dialog returns nothing and so raises no
  // event.
  const std::optional<ColourValue> chosen = dialogs_.ChooseColour(colour_);
  if (chosen) Choose(*chosen);
}

void ColorPicker::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter painter(this);
  // For an 80×24 picker, inner is 72×16 at (4,4), the swatch spans x 4 to 63, and the arrow is 10
  // wide from x 65.
  const QRect inner = rect().adjusted(4, 4, -4, -4);
  const QRect swatch = inner.adjusted(0, 0, -kArrowWidth, 0);
  painter.fillRect(swatch, ToQColor(colour_, Qt::black));
  painter.setPen(palette().color(QPalette::Dark));
  // A pen-drawn rectangle covers one pixel more than its width and height, so it is shrunk by one
  // to keep the border inside the swatch.
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
  QStyleOption arrow;
  arrow.initFrom(this);
  arrow.rect = QRect(swatch.right() + 2, inner.top(), kArrowWidth - 2, inner.height());
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

}  // namespace quorvin::platform
