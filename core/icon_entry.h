#pragma once

#include "core/float_picture.h"

namespace quorvin {

// How a picture fills an icon's square.
enum class IconFit {
  kContain,  // the whole picture, its proportions kept, centred with transparent padding
  kStretch,  // the picture stretched over the whole square, as the window's icons are
};

// The sizes up to which a reduced picture is sharpened (Sharpen, kSmallIconSharpening).
inline constexpr int kLargestSharpenedSize = 32;

// One size x size image of an icon drawn straight from the whole picture: resampled (Resample)
// to the size the fit gives it, sharpened mildly when `sharpen` is set, the size is at most
// kLargestSharpenedSize and the picture was reduced, then placed in the square. `picture` may
// have been reduced while decoding without keeping its proportions: `aspectWidth` x
// `aspectHeight` is the shape it really has (the file's own size). Empty when the picture is.
FloatPicture DrawIconEntry(const FloatPicture& picture, int aspectWidth, int aspectHeight, int size,
                           IconFit fit, bool sharpen);

}  // namespace quorvin
