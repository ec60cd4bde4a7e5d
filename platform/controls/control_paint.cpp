/*
 * Shared drawing for self-painted controls: border widths and client rectangles, 3D borders drawn
 * from palette roles, and text drawn with flags built from a control's alignment and wrap setting.
 * ClientRectOf and DrawBorder work in the control's own coordinates and use only the outer
 * rectangle's size.
 */
#include "platform/controls/control_paint.h"

#include <QPainter>
#include <QPalette>

namespace quorvin::platform {

int BorderWidth(Border border) {
  switch (border) {
    case Border::kNone:
      return 0;
    case Border::kSingle:
    case Border::kThinSunken:
      return 1;
    case Border::kFrame:
    case Border::kSunken:
      return 2;
  }
  return 0;
}

QRect ClientRectOf(const QRect& outer, Border border) {
  const int b = BorderWidth(border);
  // Only the size of outer counts: a 100x40 control with kSunken gives a client rectangle at (2,2)
  // of 96x36, wherever the control sits in its parent.
  const QRect inner(0, 0, outer.width(), outer.height());
  return inner.adjusted(b, b, -b, -b);
}

namespace {

// One ring of a 3D edge: `topLeft` colours the top and left lines, `bottomRight` the others.
void DrawEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.width() <= 0 || r.height() <= 0) return;
  // QRect's right() and bottom() are the last pixel inside, so the lines lie on the rectangle's
  // outermost row and column.
  const int l = r.left(), t = r.top(), ri = r.right(), b = r.bottom();
  painter.setPen(topLeft);
  painter.drawLine(l, t, ri, t);
  painter.drawLine(l, t, l, b);
  painter.setPen(bottomRight);
  painter.drawLine(l, b, ri, b);
  painter.drawLine(ri, t, ri, b);
}

}  // namespace

void DrawBorder(QPainter& painter, const QRect& outer, Border border, const QPalette& palette) {
  const QRect r(0, 0, outer.width(), outer.height());
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor darkShadow = palette.color(QPalette::Shadow);
  const QColor light = palette.color(QPalette::Light);
  const QColor midLight = palette.color(QPalette::Midlight);
  painter.save();
  switch (border) {
    case Border::kNone:
      break;
    case Border::kSingle:
      painter.setPen(palette.color(QPalette::WindowText));
      painter.setBrush(Qt::NoBrush);
      // Shrunk by one because drawRect with a one-pixel pen covers width+1 by height+1 pixels.
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case Border::kThinSunken:
      DrawEdge(painter, r, shadow, light);
      break;
    case Border::kFrame:  // raised outer edge, sunken inner edge
      DrawEdge(painter, r, light, darkShadow);
      // The inner ring sits one pixel in, matching the two pixels BorderWidth gives this border.
      DrawEdge(painter, r.adjusted(1, 1, -1, -1), shadow, midLight);
      break;
    case Border::kSunken:
      DrawEdge(painter, r, shadow, light);
      DrawEdge(painter, r.adjusted(1, 1, -1, -1), darkShadow, midLight);
      break;
  }
  painter.restore();
}

TextPlacement TextPlacementOf(const ControlDesc& desc) {
  return {desc.hAlign, desc.vAlign, desc.wordWrap};
}

int ControlTextFlags(const TextPlacement& placement) {
  // Example: wordWrap with kCentre and kBottom gives TextWordWrap | AlignHCenter | AlignBottom.
  int flags = placement.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
  switch (placement.hAlign) {
    case HAlign::kLeft:
      flags |= Qt::AlignLeft;
      break;
    case HAlign::kCentre:
      flags |= Qt::AlignHCenter;
      break;
    case HAlign::kRight:
      flags |= Qt::AlignRight;
      break;
  }
  switch (placement.vAlign) {
    case VAlign::kTop:
      flags |= Qt::AlignTop;
      break;
    case VAlign::kCentre:
      flags |= Qt::AlignVCenter;
      break;
    case VAlign::kBottom:
      flags |= Qt::AlignBottom;
      break;
  }
  return flags;
}

void DrawControlText(QPainter& painter, const QRect& box, const QString& text,
                     const TextPlacement& placement, const QColor& colour) {
  if (text.isEmpty() || box.isEmpty()) return;
  const int flags = ControlTextFlags(placement);
  QString shown = text;
  // CR LF pairs become a single LF so each break counts once.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  painter.save();
  // Clipping keeps text that overflows the box, such as a wrapped paragraph too tall for it, off
  // the border drawn around it.
  painter.setClipRect(box);
  painter.setPen(colour);
  painter.drawText(box, flags, shown);
  painter.restore();
}

}  // namespace quorvin::platform
