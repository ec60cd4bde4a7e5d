#pragma once

#include "core/float_picture.h"

namespace quorvin {

// The whole picture resampled to width x height with a windowed Lanczos filter of 3 lobes,
// separable, on premultiplied floats. When reducing, the filter is widened by the reduction
// factor, so every source pixel counts. Pixels past the picture's edges are not invented: the
// taps that fall inside carry the whole weight. Each result stays within the lowest and highest
// value of the source pixels under the filter's main lobe: the outer lobes would otherwise ring,
// a light halo beside a dark line or a dip beside an edge. Empty when either picture is.
FloatPicture Resample(const FloatPicture& from, int width, int height);

// How much small icons are sharpened (see Sharpen), measured on a one-pixel line at 256 reduced
// to 16 ... 32 pixels, at each of its 16 places within a new pixel: the line comes out a fifth to
// two fifths deeper than from the filter alone (0.4 gives a tenth to a fifth, 1.5 up to three
// quarters), and the flat ground beside it keeps its value (tests/core/resample_test.cpp).
inline constexpr float kSmallIconSharpening = 0.8f;

// An unsharp mask over a 3 x 3 binomial blur, each channel: a pixel moves `amount` times its
// difference from the blur. No halos: a pixel stays within the range of its 3 x 3 neighbourhood
// unless it is a thin feature itself, one or two pixels wide, lighter or darker than what lies on
// both sides of it (left and right, or above and below); only such a pixel may go beyond, so a
// thin line deepens while the ground beside it keeps its value. The result is clamped
// (ClampPremultiplied).
void Sharpen(FloatPicture& picture, float amount);

}  // namespace quorvin
