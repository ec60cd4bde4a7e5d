#pragma once

#include <QPalette>

namespace quorvin::platform {

// Qt's Fusion style with its light palette: the face that transparent pictures are blended over
// and that the layouts' text colours were chosen for. Needs no application object, so the
// converter draws with it too.
QPalette DesignPalette();

}  // namespace quorvin::platform
