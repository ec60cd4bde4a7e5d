// The eight EXIF orientations as pixel moves. Every one maps the upright picture's pixel (x, y) to
// a stored pixel at origin + x * dx + y * dy (in pixels, dx and dy possibly negative), so one loop
// serves them all.
#include "codecs/orientation.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "codecs/decode.h"

namespace quorvin::codecs {
namespace {

struct Walk {
  std::ptrdiff_t origin = 0;  // stored pixel of the upright top-left
  std::ptrdiff_t dx = 1;      // stored step for one upright pixel to the right
  std::ptrdiff_t dy = 0;      // and for one upright row down
};

// The walk over a stored picture of w x h pixels.
Walk WalkOf(Orientation orientation, std::ptrdiff_t w, std::ptrdiff_t h) {
  const std::ptrdiff_t lastRow = (h - 1) * w;
  switch (orientation) {
    case Orientation::kAsStored:
      break;
    case Orientation::kMirror:
      return {w - 1, -1, w};
    case Orientation::kRotate180:
      return {lastRow + w - 1, -1, -w};
    case Orientation::kFlip:
      return {lastRow, 1, -w};
    case Orientation::kTranspose:  // upright rows are stored columns, from the left
      return {0, w, 1};
    case Orientation::kRotate90:  // upright rows are stored columns read upwards
      return {lastRow, -w, 1};
    case Orientation::kTransverse:
      return {lastRow + w - 1, -w, -1};
    case Orientation::kRotate270:
      return {w - 1, w, -1};
  }
  return {0, 1, w};
}

}  // namespace

Orientation OrientationFromValue(unsigned value) {
  return value >= 1 && value <= 8 ? static_cast<Orientation>(value) : Orientation::kAsStored;
}

bool SwapsSides(Orientation orientation) {
  return static_cast<int>(orientation) >= static_cast<int>(Orientation::kTranspose);
}

const char* OrientationName(Orientation orientation) {
  switch (orientation) {
    case Orientation::kAsStored:
      break;
    case Orientation::kMirror:
      return "mirrored";
    case Orientation::kRotate180:
      return "rotated 180";
    case Orientation::kFlip:
      return "flipped";
    case Orientation::kTranspose:
      return "transposed";
    case Orientation::kRotate90:
      return "rotated 90 clockwise";
    case Orientation::kTransverse:
      return "transversed";
    case Orientation::kRotate270:
      return "rotated 270 clockwise";
  }
  return "as stored";
}

void TurnUpright(Picture& picture, Orientation orientation) {
  picture.orientation = orientation;
  if (orientation == Orientation::kAsStored) return;
  const std::ptrdiff_t w = picture.width;
  const std::ptrdiff_t h = picture.height;
  const Walk walk = WalkOf(orientation, w, h);
  if (SwapsSides(orientation)) {
    std::swap(picture.width, picture.height);
    std::swap(picture.sourceWidth, picture.sourceHeight);
  }
  // The same number of pixels as the stored picture, whose size was checked when it was made.
  std::vector<std::uint8_t> upright(picture.bgra.size());
  const std::uint8_t* stored = picture.bgra.data();
  std::uint8_t* out = upright.data();
  for (int y = 0; y < picture.height; ++y) {
    std::ptrdiff_t from = walk.origin + y * walk.dy;
    for (int x = 0; x < picture.width; ++x, from += walk.dx, out += 4) {
      std::memcpy(out, stored + from * 4, 4);
    }
  }
  picture.bgra = std::move(upright);
}

}  // namespace quorvin::codecs
