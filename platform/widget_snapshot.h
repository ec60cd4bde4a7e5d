#pragma once

#include "core/byte_set.h"

class QWidget;

namespace quorvin::platform {

// The control's whole outer rectangle as it is drawn on the screen (its border and the controls it
// holds included), in device pixels, as SnapshotOf makes it.
ByteSet TakeSnapshot(QWidget& control, int width, int height);

}  // namespace quorvin::platform
