#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QSize>

#include "platform/layout.h"

class QPainter;

namespace quorvin::codecs {
struct Picture;
}

// How a picture box draws, as plain functions over QImage and QPainter: the box on screen and the
// batch converter, which has no widgets and draws on worker threads, make the same pixels.
namespace quorvin::platform {

// The decoder's picture as a QImage: RGB32 when opaque, premultiplied ARGB32 when its alpha is to
// be blended. Null for a picture whose rows are missing.
QImage PictureImage(const codecs::Picture& picture);

// Scales as the picture box draws: averaging on each axis that shrinks, then whole pixels
// (nearest neighbour) on each axis that grows, so enlarged icons show crisp blocks.
QImage StretchPicture(const QImage& picture, const QSize& target);

// A logical size in device pixels at this device pixel ratio.
QSize DeviceSize(const QSize& logical, qreal ratio);

// What a picture box looks like apart from its picture.
struct PictureBoxLook {
  QSize outer;  // logical size, border included
  Border border = Border::kNone;
  QColor background;  // fills the client area under the picture
  QPalette palette;   // the border's colours
};

// The client area of the box in device pixels: the size its picture is decoded and stretched to.
QSize ClientDeviceSize(const PictureBoxLook& look, qreal ratio);

// Paints the whole box in logical coordinates: the client area filled with the background, the
// stretched picture (ClientDeviceSize, with its device pixel ratio set) over it, then the border.
// A null `stretched` paints the empty box.
void PaintPictureBox(QPainter& painter, const QImage& stretched, const PictureBoxLook& look);

// The box with `picture` as it appears on a screen of this device pixel ratio, as a grab of the
// widget gives it: premultiplied ARGB32 of the outer size in device pixels.
QImage DrawPictureBox(const QImage& picture, const PictureBoxLook& look, qreal ratio);

}  // namespace quorvin::platform
