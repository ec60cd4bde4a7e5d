#include "platform/picture_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "codecs/decode.h"
#include "platform/controls/control_paint.h"

namespace quorvin::platform {

// The decoder's rows are top-down BGRA with straight alpha, which is QImage's ARGB32 in memory
// on a little-endian machine.
QImage PictureImage(const codecs::Picture& picture) {
  const int w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  if (picture.bgra.size() < rowBytes * static_cast<std::size_t>(h)) return {};
  const bool opaque = picture.alpha == codecs::AlphaMeaning::kOpaque;
  QImage image(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = image.scanLine(y);
    std::memcpy(row, picture.bgra.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    if (opaque) {
      for (int x = 0; x < w; ++x) row[x * 4 + 3] = 0xFF;  // RGB32 wants an opaque top byte
    }
  }
  if (opaque) return image;
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage StretchPicture(const QImage& picture, const QSize& target) {
  if (picture.isNull() || target.isEmpty()) return {};
  QImage image = picture;
  const QSize reduced(std::min(image.width(), target.width()),
                      std::min(image.height(), target.height()));
  if (reduced != image.size()) {
    image = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (image.size() != target) {
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return image;
}

QSize DeviceSize(const QSize& logical, qreal ratio) {
  return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QSize ClientDeviceSize(const PictureBoxLook& look, qreal ratio) {
  return DeviceSize(ClientRectOf(QRect(QPoint(), look.outer), look.border).size(), ratio);
}

void PaintPictureBox(QPainter& painter, const QImage& stretched, const PictureBoxLook& look) {
  const QRect outer(QPoint(), look.outer);
  const QRect client = ClientRectOf(outer, look.border);
  painter.fillRect(client, look.background);
  if (!stretched.isNull() && !client.isEmpty()) painter.drawImage(client.topLeft(), stretched);
  DrawBorder(painter, outer, look.border, look.palette);
}

// A widget that does not paint its whole background is grabbed onto a transparent pixmap, which
// is premultiplied ARGB32; drawing on the same kind of image blends exactly as the grab does.
QImage DrawPictureBox(const QImage& picture, const PictureBoxLook& look, qreal ratio) {
  QImage image(DeviceSize(look.outer, ratio), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(ratio);
  QImage stretched = StretchPicture(picture, ClientDeviceSize(look, ratio));
  stretched.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  PaintPictureBox(painter, stretched, look);
  painter.end();
  return image;
}

}  // namespace quorvin::platform
