#pragma once

#include <QImage>
#include <QSize>

#include "core/byte_set.h"
#include "core/colour.h"
#include "platform/layout.h"
#include "platform/picture_drawing.h"

namespace quorvin {
struct IconDocument;
}

// The one road from a picture to an icon, for 生成 and for the converter: the source box drawn at
// its logical size, its snapshot at the icon size, the background removed, the icon assembled. It
// works in the box's logical pixels, so the icon does not depend on the screen. QtGui only: no
// widgets, no display, any thread.
namespace quorvin::platform {

// The main window's source box (图片框1) apart from its place: the layout places a box of this
// size, border and background, and the pipeline draws the same box.
struct PictureBoxFrame {
  int width = 0;
  int height = 0;
  Border border = Border::kNone;
  ColourValue background = kDefaultColour;  // kDefaultColour: the button face
};

// 128 x 128 without a border, the picture stretched over the whole box, over the button face.
inline constexpr PictureBoxFrame kSourceBoxFrame{.width = 128, .height = 128};

// The source box with the design palette: what both the box on screen and the pipeline draw.
PictureBoxLook SourceBoxLook();

// The size a picture is decoded to for the pipeline: the box's client area in logical pixels.
QSize SourceBoxFit();

// Makes the document's icon from `picture`, decoded at SourceBoxFit() (a null image draws the
// empty box), with the document's size, tolerance and key; the key is first taken from the
// snapshot's top-right pixel when `keyFromCorner`. Returns the document's new IconBytes.
const ByteSet& GenerateIcon(IconDocument& doc, const QImage& picture, bool keyFromCorner);

}  // namespace quorvin::platform
