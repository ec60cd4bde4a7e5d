#include "core/ico_file.h"

#include <cstddef>
#include <limits>

namespace quorvin {
namespace {

constexpr std::size_t kIconDirBytes = 6;
constexpr std::size_t kDirEntryBytes = 16;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::size_t kMaxIcoImages = 0xFFFF;  // what the directory's count field can say

void PutU16(ByteSet& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(ByteSet& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// Mask rows, like every bitmap row, are padded to a multiple of 32 bits.
std::size_t MaskRowBytes(int size) {
  return (static_cast<std::size_t>(size) + 31) / 32 * 4;
}

bool SizeInRange(int size) {
  return size >= 1 && size <= kLargestIcoSide;
}

}  // namespace

ByteSet BitmapIconImage(int size, std::span<const std::uint8_t> bgra) {
  if (!SizeInRange(size)) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(size) * 4;  // 32 bits: never padded
  const std::size_t colourBytes = rowBytes * static_cast<std::size_t>(size);
  if (bgra.size() < colourBytes) return {};
  const std::size_t maskRow = MaskRowBytes(size);

  ByteSet out;
  out.reserve(kInfoHeaderBytes + colourBytes + maskRow * static_cast<std::size_t>(size));
  PutU32(out, kInfoHeaderBytes);
  PutU32(out, static_cast<std::uint32_t>(size));
  PutU32(out, static_cast<std::uint32_t>(size) * 2);     // colour rows, then mask rows
  PutU16(out, 1);                                        // planes
  PutU16(out, 32);                                       // bits per pixel
  PutU32(out, 0);                                        // BI_RGB
  PutU32(out, static_cast<std::uint32_t>(colourBytes));  // the colour pixels, as the window's
  for (int i = 0; i < 4; ++i) PutU32(out, 0);            // resolution, colours used and important

  for (int y = size - 1; y >= 0; --y) {
    const auto row = bgra.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = size - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    out.resize(start + maskRow, 0);
    for (int x = 0; x < size; ++x) {
      if (bgra[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * 4 + 3] == 0) {
        out[start + static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return out;
}

ByteSet AssembleIcoFile(std::span<const IcoImage> images) {
  if (images.empty() || images.size() > kMaxIcoImages) return {};
  std::size_t total = kIconDirBytes + kDirEntryBytes * images.size();
  for (const IcoImage& image : images) {
    if (!SizeInRange(image.size) || image.bytes.empty()) return {};
    total += image.bytes.size();
  }
  // Offsets and lengths are 32-bit fields.
  if (total > std::numeric_limits<std::uint32_t>::max()) return {};

  // Where each image's data goes: the PNG images first, then the bitmaps.
  std::vector<std::uint32_t> offsets(images.size());
  std::size_t at = kIconDirBytes + kDirEntryBytes * images.size();
  for (const bool png : {true, false}) {
    for (std::size_t i = 0; i < images.size(); ++i) {
      if (images[i].isPng != png) continue;
      offsets[i] = static_cast<std::uint32_t>(at);
      at += images[i].bytes.size();
    }
  }

  ByteSet out;
  out.reserve(total);
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // type: icon
  PutU16(out, static_cast<std::uint32_t>(images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto side =
        static_cast<std::uint8_t>(images[i].size == kLargestIcoSide ? 0 : images[i].size);
    out.insert(out.end(), {side, side, 0, 0});  // width, height, colour count, reserved
    PutU16(out, 1);                             // planes
    PutU16(out, 32);                            // bits per pixel
    PutU32(out, static_cast<std::uint32_t>(images[i].bytes.size()));
    PutU32(out, offsets[i]);
  }
  for (const bool png : {true, false}) {
    for (const IcoImage& image : images) {
      if (image.isPng == png) out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    }
  }
  return out;
}

}  // namespace quorvin
