/*
 * Parses .ico bytes. The header must give type 1, and every directory entry is read before any
 * image. Each image is then decoded either as PNG or as a 32-bit bitmap whose size, rows and mask
 * are checked exactly. A mismatch in any entry makes the whole file unreadable.
 */
#include "tests/convert/icon_entries.h"

#include "codecs/byte_reader.h"
#include "codecs/decode.h"

namespace quorvin::convert::test {
namespace {

bool ReadBitmap(std::span<const std::uint8_t> data, IconEntry& entry) {
  codecs::ByteReader r(data);
  const int n = entry.size;
  // Only a 40-byte header is accepted, with the entry's width, double height for colour plus mask,
  // one plane, 32 bits and no compression.
  if (r.U32le() != 40 || r.I32le() != n || r.I32le() != 2 * n || r.U16le() != 1 ||
      r.U16le() != 32 || r.U32le() != 0) {
    return false;
  }
  const std::size_t colour = 40 + static_cast<std::size_t>(n) * n * 4;
  // Mask rows hold one bit a pixel, padded to four bytes. 16 pixels take 4 bytes and 48 take 8, so
  // a 48 entry is 40 + 9216 + 384 = 9640 bytes.
  const std::size_t maskRow = (static_cast<std::size_t>(n) + 31) / 32 * 4;
  if (data.size() != colour + maskRow * n) return false;
  entry.rgba.resize(static_cast<std::size_t>(n) * n * 4);
  entry.maskMatchesAlpha = true;
  for (int y = 0; y < n; ++y) {
    // Rows are stored bottom-up, so row y is read from stored row n - 1 - y.
    const std::size_t row = 40 + static_cast<std::size_t>(n - 1 - y) * n * 4;
    const std::size_t mask = colour + static_cast<std::size_t>(n - 1 - y) * maskRow;
    for (int x = 0; x < n; ++x) {
      const std::uint8_t* bgra = &data[row + static_cast<std::size_t>(x) * 4];
      std::uint8_t* rgba = &entry.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
      rgba[0] = bgra[2];
      rgba[1] = bgra[1];
      rgba[2] = bgra[0];
      rgba[3] = bgra[3];
      // Bit 7 of each mask byte is the leftmost of its eight pixels.
      const bool bit = (data[mask + x / 8] >> (7 - x % 8)) & 1;
      if (bit != (bgra[3] == 0)) entry.maskMatchesAlpha = false;
    }
  }
  return true;
}

bool ReadPng(std::span<const std::uint8_t> data, IconEntry& entry) {
  // IHDR: signature (8), length and type (8), width, height, depth, colour type.
  codecs::ByteReader r(data, 16);
  const std::uint32_t width = r.U32be(), height = r.U32be();
  const int depth = r.U8(), colourType = r.U8();
  // pngIsRgba is set from the header alone, before the decode can reject the entry.
  entry.pngIsRgba = r.ok() && depth == 8 && colourType == 6;
  const codecs::DecodeResult decoded = codecs::DecodePicture(data);
  if (!decoded.picture || width != static_cast<std::uint32_t>(entry.size) ||
      height != static_cast<std::uint32_t>(entry.size) || decoded.picture->width != entry.size ||
      decoded.picture->height != entry.size) {
    return false;
  }
  entry.rgba = decoded.picture->bgra;
  // The decoder gives BGRA, and swapping bytes 0 and 2 of each pixel makes RGBA.
  for (std::size_t i = 0; i < entry.rgba.size(); i += 4)
    std::swap(entry.rgba[i], entry.rgba[i + 2]);
  return true;
}

}  // namespace

std::optional<std::vector<IconEntry>> ReadIconEntries(const ByteSet& ico) {
  codecs::ByteReader r(ico);
  // Reserved must be 0 and type must be 1, so a cursor file (type 2) is refused.
  if (r.U16le() != 0 || r.U16le() != 1) return std::nullopt;
  const int count = r.U16le();
  std::vector<IconEntry> entries(count);
  for (IconEntry& entry : entries) {
    const int width = r.U8(), height = r.U8();
    r.U8();
    r.U8();
    r.U16le();
    entry.bits = r.U16le();
    entry.length = r.U32le();
    entry.offset = r.U32le();
    if (width != height) return std::nullopt;
    // A width byte of 0 stands for 256.
    entry.size = width == 0 ? 256 : width;
  }
  if (!r.ok()) return std::nullopt;
  for (IconEntry& entry : entries) {
    // The check is written so that offset plus length cannot overflow.
    if (entry.offset > ico.size() || entry.length > ico.size() - entry.offset) return std::nullopt;
    const std::span<const std::uint8_t> data(ico.data() + entry.offset, entry.length);
    // Only the first two signature bytes decide between the PNG and bitmap readers.
    entry.isPng = data.size() >= 8 && data[0] == 0x89 && data[1] == 'P';
    if (!(entry.isPng ? ReadPng(data, entry) : ReadBitmap(data, entry))) return std::nullopt;
  }
  return entries;
}

}  // namespace quorvin::convert::test
