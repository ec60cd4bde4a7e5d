/*
 * Draws one square icon image from a whole float picture. It picks the content size from the fit
 * and the picture's true proportions, resamples to that size, and sharpens small reduced images.
 * When the content does not fill the square, it is centred on a transparent one.
 */
#include "core/icon_entry.h"

#include <algorithm>
#include <cmath>

#include "core/resample.h"

namespace quorvin {
namespace {

struct Extent {
  int width = 0;
  int height = 0;
};

// The picture's size inside the square: the longer side fills it, the shorter keeps the
// proportion, at least one pixel.
Extent ContainedExtent(int aspectWidth, int aspectHeight, int size) {
  if (aspectWidth >= aspectHeight) {
    // For aspect 400 x 200 at size 32, h is 16, so the content is 32 x 16. The clamp keeps a very
    // thin picture at least one pixel tall.
    const double h = static_cast<double>(size) * aspectHeight / aspectWidth;
    return {size, std::clamp(static_cast<int>(std::lround(h)), 1, size)};
  }
  const double w = static_cast<double>(size) * aspectWidth / aspectHeight;
  return {std::clamp(static_cast<int>(std::lround(w)), 1, size), size};
}

}  // namespace

FloatPicture DrawIconEntry(const FloatPicture& picture, int aspectWidth, int aspectHeight, int size,
                           IconFit fit, bool sharpen) {
  if (picture.empty() || size <= 0) return {};
  if (aspectWidth <= 0 || aspectHeight <= 0) {
    aspectWidth = picture.width;
    aspectHeight = picture.height;
  }
  const Extent extent = fit == IconFit::kStretch ? Extent{size, size}
                                                 : ContainedExtent(aspectWidth, aspectHeight, size);
  FloatPicture content = Resample(picture, extent.width, extent.height);
  const bool reduced = extent.width < picture.width || extent.height < picture.height;
  if (sharpen && reduced && size <= kLargestSharpenedSize) Sharpen(content, kSmallIconSharpening);
  if (extent.width == size && extent.height == size) return content;

  FloatPicture square = FloatPicture::Transparent(size, size);
  // Integer halving puts an odd leftover pixel on the right or bottom: content 31 wide in a square
  // of 32 gets left 0.
  const int left = (size - extent.width) / 2, top = (size - extent.height) / 2;
  for (int y = 0; y < extent.height; ++y) {
    std::copy_n(content.At(0, y), static_cast<std::size_t>(extent.width) * 4,
                square.At(left, top + y));
  }
  return square;
}

}  // namespace quorvin
