#pragma once

#include <optional>

#include "core/float_picture.h"
#include "core/icon_document.h"

// The key colour applied to a whole picture with alpha, as the converter's multi-size icons do:
// the picture's own alpha is kept, and only pixels matching the key become transparent.
namespace quorvin {

// The straight colour of the top-right pixel, or nothing when that pixel is fully transparent:
// there is no background to take away.
std::optional<KeyColourBytes> CornerKey(const FloatPicture& picture);

// Makes every pixel whose straight colour matches the key (MatchesKey) fully transparent; every
// other pixel keeps its colour and alpha. Fully transparent pixels stay as they are.
void RemoveKeyColour(FloatPicture& picture, KeyColourBytes key, int tolerance);

}  // namespace quorvin
