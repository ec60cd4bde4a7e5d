#pragma once

// EXIF orientation tags written byte by byte into JPEG files made by the tests, well-formed or
// broken in one named way.
#include <cstdint>
#include <optional>
#include <string>

#include "core/byte_set.h"

namespace quorvin::codecs::testing {

// An APP1 segment: the signature, then a TIFF header and a first directory of `entriesBefore`
// other entries followed by one entry that, as the defaults stand, is a well-formed orientation.
struct ExifLayout {
  std::uint8_t marker = 0xE1;  // APP1
  std::string signature{"Exif\0\0", 6};
  bool bigEndian = false;                // "MM" rather than "II"
  std::optional<std::string> byteOrder;  // two bytes in place of "II" / "MM"
  std::uint16_t magic = 42;
  std::uint32_t directoryOffset = 8;        // from the start of the TIFF header
  std::optional<std::uint16_t> entryCount;  // in place of the number of entries written
  int entriesBefore = 0;
  std::uint16_t tag = 0x0112;
  std::uint16_t type = 3;  // SHORT; any other is written as a LONG value
  std::uint32_t count = 1;
  std::uint32_t value = 1;
  std::optional<std::size_t> tiffBytes;  // the TIFF structure cut to this many bytes
};
ByteSet EncodeExifSegment(const ExifLayout& desc);

// The orientation tag of a well-formed EXIF segment, in little-endian order.
ByteSet OrientationSegment(int orientation);

// The JPEG file with `segment` inserted right after its start-of-image marker, or after the JFIF
// segment that follows it.
ByteSet WithSegment(const ByteSet& jpeg, const ByteSet& segment, bool afterJfif = false);

}  // namespace quorvin::codecs::testing
