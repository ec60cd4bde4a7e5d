/*
 * Grabs the control as it is drawn and hands the pixels to SnapshotOf; a null grab gives an empty
 * ByteSet.
 */
#include "platform/widget_snapshot.h"

#include <QPixmap>
#include <QWidget>

#include "platform/snapshot.h"

namespace quorvin::platform {

ByteSet TakeSnapshot(QWidget& control, int width, int height) {
  const QPixmap shown = control.grab(control.rect());
  if (shown.isNull()) return {};
  return SnapshotOf(shown.toImage(), width, height);
}

}  // namespace quorvin::platform
