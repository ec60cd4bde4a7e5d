#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/byte_set.h"

// An icon file with several images, as Windows 10 and 11 want an application's icon: each size
// stored once, the large ones as PNG files and the small ones as 32-bit bitmaps with an AND mask.
namespace quorvin {

// The largest side an icon directory can state: its width and height bytes say 0 for it.
inline constexpr int kLargestIcoSide = 256;

// One image of the file, ready to be stored.
struct IcoImage {
  int size = 0;        // edge length, 1 ... 256
  bool isPng = false;  // a complete PNG file; otherwise a bitmap made by BitmapIconImage
  ByteSet bytes;
};

// A bitmap image as an icon directory entry points at it: a BITMAPINFOHEADER whose height counts
// the colour rows and the mask rows, size x size pixels of 32-bit BGRA stored bottom-up, then the
// AND mask, whose bit is 1 exactly where alpha is 0. `bgra` holds straight (not premultiplied)
// top-down rows of size * 4 bytes; nothing when it holds fewer bytes or the size is out of range.
ByteSet BitmapIconImage(int size, std::span<const std::uint8_t> bgra);

// The whole .ico file: the directory lists the images in the order given, with exact lengths
// and offsets; the PNG images' data come first, then the bitmaps' data, each group in the order
// given. gdk-pixbuf (2.42) misreads the bitmap it picks when a PNG's data follows it, so the
// order is fixed. Nothing when an image is empty or out of range, or there are none.
ByteSet AssembleIcoFile(std::span<const IcoImage> images);

}  // namespace quorvin
