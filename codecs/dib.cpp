/*
 * Reads a device-independent bitmap header and palette, checks them, and turns stored rows into
 * BGRA pixels. ReadDibHeader comes first and leaves the reader just past the whole header.
 * DibDrawable then refuses anything that cannot be drawn. ReadPalette reads the colours that
 * follow the header. ExpandDibRow is called once per stored row, with that same header and
 * palette.
 */
#include "codecs/dib.h"

#include <algorithm>
#include <cstring>

#include "codecs/limits.h"

namespace quorvin::codecs {
namespace {

constexpr std::uint32_t kBiRgb = 0;

bool KnownHeaderSize(std::uint32_t size) {
  // Core (12), OS/2 2.x short and full (16, 64), info (40), its extensions (52, 56) and V4/V5.
  for (std::uint32_t known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    if (size == known) return true;
  }
  return false;
}

}  // namespace

std::uint32_t DibHeader::declaredPaletteEntries() const {
  if (coloursUsed != 0) return coloursUsed;
  // Example: 4 bpp with coloursUsed 0 gives 1 << 4 = 16 entries, while 24 bpp gives 0, so no
  // palette is expected.
  return bitCount <= 8 ? (1u << bitCount) : 0;
}

std::optional<DibHeader> ReadDibHeader(ByteReader& reader, DecodeError* why) {
  const std::size_t start = reader.pos();
  DibHeader h;
  h.headerSize = reader.U32le();
  // A failed read means the size itself was cut short; a size that was read but is not in the list
  // is an unknown layout.
  if (!reader.ok() || !KnownHeaderSize(h.headerSize)) {
    *why = reader.ok() ? DecodeError::kUnsupportedLayout : DecodeError::kHeaderCutShort;
    return std::nullopt;
  }
  if (h.headerSize == 12) {
    h.core = true;
    h.width = reader.U16le();
    h.height = reader.U16le();
    h.planes = reader.U16le();
    h.bitCount = reader.U16le();
  } else {
    const std::int32_t width = reader.I32le();
    // Any negative width becomes -1 so that DibDrawable's width <= 0 test refuses it.
    h.width = width < 0 ? -1 : width;  // negative widths are refused below
    h.height = reader.I32le();
    h.planes = reader.U16le();
    h.bitCount = reader.U16le();
    // OS/2's 16-byte header stops here; every later field counts as 0.
    if (h.headerSize >= 40) {
      h.compression = reader.U32le();
      reader.Skip(12);  // image size and resolution: not needed to draw
      h.coloursUsed = reader.U32le();
    }
  }
  // Seeking to start + headerSize skips fields that were not read, such as those of a 108- or
  // 124-byte header. A header longer than the file fails here.
  reader.Seek(start + h.headerSize);
  if (!reader.ok()) {
    *why = DecodeError::kHeaderCutShort;
    return std::nullopt;
  }
  return h;
}

bool DibDrawable(const DibHeader& h, int rowsDivisor, DecodeError* why) {
  const bool depthDrawn = h.planes == 1 && (h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 ||
                                            h.bitCount == 24 || h.bitCount == 32);
  // Tests run in order, so the first failing rule names the error. A height of INT32_MIN is
  // refused because rows() could not hold its magnitude as an int. For an icon entry of 32 x 64,
  // rowsDivisor 2 checks 32 x 32.
  if (h.compression != kBiRgb) {
    *why = DecodeError::kUnsupportedCompression;
  } else if (!depthDrawn) {
    *why = DecodeError::kUnsupportedDepth;
  } else if (h.height == INT32_MIN || h.width <= 0 || h.height == 0 ||
             !SizeAllowed(h.width, h.rows() / rowsDivisor)) {
    *why = DecodeError::kSizeOutOfRange;
  } else if (std::int64_t{h.width} * (h.rows() / rowsDivisor) > kMaxBitmapExpandedPixels) {
    *why = DecodeError::kBitmapExpandBudget;
  } else {
    return true;
  }
  return false;
}

Palette ReadPalette(ByteReader& reader, std::uint32_t entries, std::size_t entrySize) {
  Palette palette;
  // At most 256 entries are read, even if coloursUsed is 1000.
  const std::size_t count = std::min<std::size_t>(entries, palette.size());
  for (std::size_t i = 0; i < count; ++i) {
    auto bytes = reader.Bytes(entrySize);
    // An empty result stops reading, and every later entry keeps its opaque black.
    if (bytes.empty()) break;
    // Entries are stored blue, green, red. The fourth byte of a 4-byte entry is ignored and alpha
    // is set to 255.
    palette[i] = {bytes[0], bytes[1], bytes[2], 255};
  }
  return palette;
}

void ExpandDibRow(const std::uint8_t* row, const DibHeader& h, const Palette& palette,
                  std::uint8_t* bgra) {
  const int width = h.width;
  switch (h.bitCount) {
    case 1:
      for (int x = 0; x < width; ++x) {
        // The most significant bit is the leftmost pixel: x = 9 reads row[1] shifted right by 6.
        const int index = (row[x >> 3] >> (7 - (x & 7))) & 1;
        std::memcpy(bgra + x * 4, &palette[index], 4);
      }
      break;
    case 4:
      for (int x = 0; x < width; ++x) {
        // The high nibble comes first: x = 3 reads the low nibble of row[1].
        const int index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
        std::memcpy(bgra + x * 4, &palette[index], 4);
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) std::memcpy(bgra + x * 4, &palette[row[x]], 4);
      break;
    case 24:
      for (int x = 0; x < width; ++x, row += 3, bgra += 4) {
        bgra[0] = row[0];
        bgra[1] = row[1];
        bgra[2] = row[2];
        bgra[3] = 255;
      }
      break;
    case 32:
      std::memcpy(bgra, row, static_cast<std::size_t>(width) * 4);
      break;
  }
}

}  // namespace quorvin::codecs
