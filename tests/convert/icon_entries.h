#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/byte_set.h"

// The images of an .ico file as the tests see them: each directory entry with its stored form
// and its pixels, read independently of the code that wrote them.
namespace quorvin::convert::test {

struct IconEntry {
  int size = 0;
  bool isPng = false;
  int bits = 0;                   // the directory's bit count
  std::uint32_t offset = 0;       // dwImageOffset
  std::uint32_t length = 0;       // dwBytesInRes
  ByteSet rgba;                   // straight RGBA, top-down
  bool maskMatchesAlpha = false;  // a bitmap's AND mask bit is 1 exactly where alpha is 0
  bool pngIsRgba = false;         // a PNG entry is 8-bit RGBA (colour type 6)
};

// Nothing when the file is not an icon or an entry cannot be read whole.
std::optional<std::vector<IconEntry>> ReadIconEntries(const ByteSet& ico);

// Straight RGBA of one pixel.
inline const std::uint8_t* PixelOf(const IconEntry& entry, int x, int y) {
  return &entry.rgba[(static_cast<std::size_t>(y) * entry.size + x) * 4];
}

}  // namespace quorvin::convert::test
