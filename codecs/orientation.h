#pragma once

#include <cstdint>

namespace quorvin::codecs {

struct Picture;

// How a photo's stored rows and columns lie relative to the picture a viewer shows: the EXIF
// orientation, named by what turns the stored picture upright. A camera held sideways stores its
// rows as they left the sensor and records kRotate90 instead of moving the pixels.
enum class Orientation : std::uint8_t {
  kAsStored = 1,
  kMirror = 2,  // mirrored left to right
  kRotate180 = 3,
  kFlip = 4,        // mirrored top to bottom
  kTranspose = 5,   // mirrored across the top-left to bottom-right diagonal
  kRotate90 = 6,    // turned a quarter clockwise
  kTransverse = 7,  // mirrored across the other diagonal
  kRotate270 = 8,   // turned three quarters clockwise
};

// The orientation an EXIF value names; anything outside 1 to 8 is taken as stored.
Orientation OrientationFromValue(unsigned value);

// True when the upright picture has the stored height as its width (orientations 5 to 8).
bool SwapsSides(Orientation orientation);

// What decode-picture prints: "rotated 90 clockwise", "as stored" ...
const char* OrientationName(Orientation orientation);

// Moves the pixels of a picture decoded as stored so that it shows upright, swaps its width and
// height (and the source's) when the orientation lies sideways, and records the orientation. A
// picture that moves needs a second buffer as large as itself for a moment.
void TurnUpright(Picture& picture, Orientation orientation);

}  // namespace quorvin::codecs
