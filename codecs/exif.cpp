// Reading the EXIF orientation: a walk over the JPEG segments up to the picture data, then a few
// fields of the TIFF structure inside the EXIF segment. Every offset and count comes from the
// file, so every one is read through a ByteReader bounded by the segment it lies in.
#include "codecs/exif.h"

#include <algorithm>
#include <array>

#include "codecs/byte_reader.h"

namespace quorvin::codecs {
namespace {

constexpr std::uint8_t kMarkerStart = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::array<std::uint8_t, 6> kExifSignature = {'E', 'x', 'i', 'f', 0, 0};

constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::size_t kIfdEntryBytes = 12;  // tag, type, count, and four bytes of value

// Markers without a length: TEM and the restart markers.
bool Standalone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// The TIFF structure of the first EXIF segment before the picture data, or nothing.
std::span<const std::uint8_t> ExifTiff(std::span<const std::uint8_t> file) {
  ByteReader r(file);
  if (r.U8() != kMarkerStart || r.U8() != kStartOfImage) return {};
  while (r.ok()) {
    // Segments follow one another directly; anything else between them is not read further.
    if (r.U8() != kMarkerStart) return {};
    std::uint8_t marker = r.U8();
    while (marker == kMarkerStart && r.ok()) marker = r.U8();  // fill bytes before a marker
    if (!r.ok() || marker == kStartOfScan || marker == kEndOfImage) return {};
    if (Standalone(marker)) continue;
    const std::uint16_t length = r.U16be();  // counts its own two bytes
    if (length < 2) return {};
    const std::span<const std::uint8_t> payload = r.Bytes(length - 2u);
    if (!r.ok()) return {};
    if (marker == kApp1 && payload.size() >= kExifSignature.size() &&
        std::equal(kExifSignature.begin(), kExifSignature.end(), payload.begin())) {
      return payload.subspan(kExifSignature.size());
    }
  }
  return {};
}

// TIFF numbers in the byte order its header names.
class TiffReader {
 public:
  TiffReader(std::span<const std::uint8_t> tiff, bool bigEndian)
      : reader_(tiff), bigEndian_(bigEndian) {}
  std::uint16_t U16() { return bigEndian_ ? reader_.U16be() : reader_.U16le(); }
  std::uint32_t U32() { return bigEndian_ ? reader_.U32be() : reader_.U32le(); }
  ByteReader& bytes() { return reader_; }

 private:
  ByteReader reader_;
  bool bigEndian_;
};

Orientation OrientationInTiff(std::span<const std::uint8_t> tiff) {
  if (tiff.size() < 2) return Orientation::kAsStored;
  const bool intel = tiff[0] == 'I' && tiff[1] == 'I';
  const bool motorola = tiff[0] == 'M' && tiff[1] == 'M';
  if (!intel && !motorola) return Orientation::kAsStored;
  TiffReader r(tiff, motorola);
  r.bytes().Skip(2);
  if (r.U16() != kTiffMagic) return Orientation::kAsStored;
  r.bytes().Seek(r.U32());  // IFD0, counted from the start of the TIFF header
  const std::uint16_t entries = r.U16();
  // The whole directory must lie inside the segment; a count that runs past it is broken.
  if (!r.bytes().ok() || entries > r.bytes().remaining() / kIfdEntryBytes) {
    return Orientation::kAsStored;
  }
  for (std::uint16_t i = 0; i < entries; ++i) {
    const std::uint16_t tag = r.U16();
    const std::uint16_t type = r.U16();
    const std::uint32_t count = r.U32();
    if (tag != kOrientationTag) {
      r.bytes().Skip(4);
      continue;
    }
    // One SHORT sits in the first two bytes of the value field, in the file's byte order.
    if (type != kTypeShort || count != 1) return Orientation::kAsStored;
    return OrientationFromValue(r.U16());
  }
  return Orientation::kAsStored;
}

}  // namespace

Orientation JpegOrientation(std::span<const std::uint8_t> file) {
  return OrientationInTiff(ExifTiff(file));
}

}  // namespace quorvin::codecs
