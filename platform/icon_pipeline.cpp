#include "platform/icon_pipeline.h"

#include "core/icon_document.h"
#include "platform/design_palette.h"
#include "platform/qt_colour.h"
#include "platform/snapshot.h"

namespace quorvin::platform {

PictureBoxLook SourceBoxLook() {
  const QPalette palette = DesignPalette();
  return {QSize(kSourceBoxFrame.width, kSourceBoxFrame.height), kSourceBoxFrame.border,
          ToQColor(kSourceBoxFrame.background, FaceColour(palette)), palette};
}

QSize SourceBoxFit() {
  return ClientDeviceSize(SourceBoxLook(), 1.0);
}

const ByteSet& GenerateIcon(IconDocument& doc, const QImage& picture, bool keyFromCorner) {
  // A failed snapshot is empty and gives an icon of header and mask only.
  doc.Snapshot =
      SnapshotOf(DrawPictureBox(picture, SourceBoxLook(), 1.0), doc.IconSize, doc.IconSize);
  doc.RemoveBackground(keyFromCorner);
  return doc.AssembleIcon();
}

}  // namespace quorvin::platform
