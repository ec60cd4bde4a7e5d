/*
 * Finds a key colour in a float picture's top-right pixel and clears the pixels that match a key.
 * Each pixel is compared as the 8-bit straight colour a file would hold, using the same MatchesKey
 * rule that RemoveBackground applies to snapshots.
 */
#include "core/picture_key.h"

#include <algorithm>
#include <cmath>

#include "core/key_match.h"

namespace quorvin {
namespace {

// One premultiplied channel as the 8-bit straight value a file would hold.
std::uint8_t Straight(float colour, float alpha) {
  // Callers pass only pixels that Transparent rejects, so alpha is above zero.
  return static_cast<std::uint8_t>(std::lround(std::clamp(colour / alpha, 0.0f, 1.0f) * 255.0f));
}

bool Transparent(const float* pixel) {
  return std::lround(std::clamp(pixel[3], 0.0f, 1.0f) * 255.0f) == 0;
}

}  // namespace

std::optional<KeyColourBytes> CornerKey(const FloatPicture& picture) {
  if (picture.empty()) return std::nullopt;
  const float* corner = picture.At(picture.width - 1, 0);
  if (Transparent(corner)) return std::nullopt;
  return KeyColourBytes{Straight(corner[0], corner[3]), Straight(corner[1], corner[3]),
                        Straight(corner[2], corner[3])};
}

void RemoveKeyColour(FloatPicture& picture, KeyColourBytes key, int tolerance) {
  for (std::size_t i = 0; i + 3 < picture.bgra.size(); i += 4) {
    float* p = &picture.bgra[i];
    if (Transparent(p)) continue;
    if (MatchesKey(Straight(p[0], p[3]), Straight(p[1], p[3]), Straight(p[2], p[3]), key,
                   tolerance)) {
      // A matched pixel becomes fully transparent, colour included, as the premultiplied form
      // requires.
      std::fill_n(p, 4, 0.0f);
    }
  }
}

}  // namespace quorvin
