#pragma once

#include <cstdint>
#include <span>

#include "codecs/orientation.h"

namespace quorvin::codecs {

// The orientation a JPEG file's EXIF block states: the first APP1 segment that starts with
// "Exif\0\0", its TIFF header ("II" or "MM"), the first directory (IFD0), and in it the entry
// 0x0112 of one SHORT. Only the segments before the picture data are looked at. A file without
// the entry, or with any of these parts broken or out of bounds, is taken as stored.
Orientation JpegOrientation(std::span<const std::uint8_t> file);

}  // namespace quorvin::codecs
