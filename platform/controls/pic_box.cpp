/*
 * A picture box that decodes image bytes once to the client's device-pixel size, caches a
 * stretched copy for painting and a logical-size copy for LogicalPicture, and reports pointer
 * moves and presses inside its client area. Decode clears both caches whenever the bytes change; a
 * resize decodes again only a picture the decoder shrank that now needs to grow.
 */
#include "platform/controls/pic_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/busy_cursor.h"
#include "platform/controls/control_paint.h"
#include "platform/picture_drawing.h"
#include "platform/picture_loading.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

namespace {

PictureBoxLook LookOf(const PicBox& box) {
  // The face colour is the fallback given to ToQColor for the background.
  return {box.size(), box.BorderStyle(), ToQColor(box.Background(), FaceColour(box.palette())),
          box.palette()};
}

}  // namespace

PicBox::PicBox(const ControlDesc& desc, QWidget* parent)
    : QWidget(parent), background_(desc.background), border_(desc.border) {
  // Without tracking, mouseMoveEvent arrives only while a button is held.
  setMouseTracking(true);
}

QRect PicBox::ClientRect() const {
  return ClientRectOf(rect(), border_);
}

QSize PicBox::ClientDeviceSize() const {
  return platform::ClientDeviceSize(LookOf(*this), devicePixelRatioF());
}

void PicBox::SetPicture(ByteSet bytes) {
  bytes_ = std::move(bytes);
  Decode();
  update();
}

namespace {

// Decoding to the client size lets large photos shrink while being read; they are never drawn
// larger than that. `reduced` says whether the decoder shrank it.
QImage DecodeToFit(const ByteSet& bytes, const QSize& fit, bool& reduced) {
  reduced = false;
  if (bytes.empty()) return {};
  const BusyCursor busy;  // a large picture takes a moment
  LoadedPicture loaded = LoadPicture(bytes, fit);
  reduced = loaded.reduced;
  return std::move(loaded.image);
}

}  // namespace

void PicBox::Decode() {
  // Both caches are derived from the old picture and must not outlive it.
  stretched_ = QImage();
  logical_ = QImage();
  decodedFit_ = ClientDeviceSize();
  decoded_ = DecodeToFit(bytes_, decodedFit_, decodedReduced_);
}

const QImage& PicBox::LogicalPicture() {
  const QSize fit = ClientRect().size();
  // When the decoded size already equals the logical size, decoded_ serves both; a null decoded_
  // means nothing decodes, so there is nothing to redo.
  if (decodedFit_ == fit || decoded_.isNull()) return decoded_;
  if (logical_.isNull()) {
    bool reduced = false;
    logical_ = DecodeToFit(bytes_, fit, reduced);
  }
  return logical_;
}

void PicBox::SetBackground(ColourValue colour) {
  background_ = colour;
  update();
}

const QImage& PicBox::Stretched() {
  const QSize target = ClientDeviceSize();
  // Rebuilt only when the device size has changed, so ordinary repaints reuse the scaled copy.
  if (stretched_.size() != target) {
    stretched_ = StretchPicture(decoded_, target);
    stretched_.setDevicePixelRatio(devicePixelRatioF());
  }
  return stretched_;
}

void PicBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage none;
  PaintPictureBox(painter, decoded_.isNull() ? none : Stretched(), LookOf(*this));
}

void PicBox::resizeEvent(QResizeEvent*) {
  // A picture the decoder shrank for the old size is read again for a larger one.
  if (decodedReduced_) {
    const QSize target = ClientDeviceSize();
    // E.g. a large photo read down to 400x300 for a 400x300 area is read again when the area grows
    // to 600x300, since 600 exceeds 400.
    if (target.width() > decoded_.width() || target.height() > decoded_.height()) Decode();
  }
}

void PicBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const QRect client = ClientRect();
  // Moves over the border are not reported.
  if (!client.contains(p)) return;
  Raise(Event::kPointerMoved, {p.x() - client.left(), p.y() - client.top(), {}});
}

void PicBox::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const QRect client = ClientRect();
  if (!client.contains(p)) return;
  const EventArgs args{p.x() - client.left(), p.y() - client.top(), {}};
  if (event->button() == Qt::LeftButton) Raise(Event::kLeftPress, args);
  if (event->button() == Qt::RightButton) Raise(Event::kRightPress, args);
}

}  // namespace quorvin::platform
