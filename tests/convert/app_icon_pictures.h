#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/byte_set.h"

// Pictures for the multi-size icons, drawn here and encoded with libpng and libjpeg.
namespace quorvin::convert::test {

using Rgba = std::array<std::uint8_t, 4>;  // straight
using Drawing = std::function<Rgba(int x, int y)>;

ByteSet PngOf(int width, int height, const Drawing& pixel);   // 8-bit RGBA
ByteSet JpegOf(int width, int height, const Drawing& pixel);  // quality 95, alpha ignored

// A white disc on transparency whose edge fades out over `fade` pixels; its transparent pixels
// hold black, as many editors leave them.
Drawing WhiteLogo(int size, float fade);

// A logo in several colours with soft edges: a ring, a square and a thin line over
// transparency, to compare readers on every kind of pixel.
Drawing ColourLogo(int size);

}  // namespace quorvin::convert::test
