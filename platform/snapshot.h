#pragma once

#include "core/byte_set.h"

class QImage;

namespace quorvin::platform {

// A control as drawn into `shown` (a grab, or DrawPictureBox), scaled to width x height with
// averaging, as a 24-bit bottom-up BMP file image with a 54-byte header. Empty on failure: nothing
// drawn, or a size outside 1 ... kMaxSnapshotSide. Any thread.
ByteSet SnapshotOf(const QImage& shown, int width, int height);

inline constexpr int kMaxSnapshotSide = 4096;

// A 24-bit BMP file image of `image`: "BM", file size, offset 54, a 40-byte BITMAPINFOHEADER with
// a positive height (rows bottom-up), BI_RGB, and rows of blue, green, red padded to 4 bytes.
// Empty for a null image or one larger than kMaxSnapshotSide on a side.
ByteSet EncodeBmp24(const QImage& image);

}  // namespace quorvin::platform
