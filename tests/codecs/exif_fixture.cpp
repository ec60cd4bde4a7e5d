#include "tests/codecs/exif_fixture.h"

#include <algorithm>

#include "codecs/byte_writer.h"

namespace quorvin::codecs::testing {
namespace {

// TIFF fields in the byte order its header names.
class TiffWriter {
 public:
  explicit TiffWriter(bool bigEndian) : bigEndian_(bigEndian) {}
  void U16(std::uint32_t v) { bigEndian_ ? out_.U16be(v) : out_.U16le(v); }
  void U32(std::uint32_t v) { bigEndian_ ? out_.U32be(v) : out_.U32le(v); }
  void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    U16(tag);
    U16(type);
    U32(count);
    if (type == 3) {  // a SHORT is left-justified in the four bytes of the value field
      U16(value);
      U16(0);
    } else {
      U32(value);
    }
  }
  ByteSet& bytes() { return bytes_; }

 private:
  bool bigEndian_;
  ByteSet bytes_;
  ByteWriter out_{bytes_};
};

ByteSet Tiff(const ExifLayout& s) {
  TiffWriter w(s.bigEndian);
  const std::string order = s.byteOrder.value_or(s.bigEndian ? "MM" : "II");
  w.bytes().insert(w.bytes().end(), order.begin(), order.end());
  w.U16(s.magic);
  w.U32(s.directoryOffset);
  w.U16(s.entryCount.value_or(s.entriesBefore + 1));
  for (int i = 0; i < s.entriesBefore; ++i) {
    w.Entry(0x010F + i, 2, 4, 0);  // make, model ...: ASCII strings elsewhere
  }
  w.Entry(s.tag, s.type, s.count, s.value);
  w.U32(0);  // no next directory
  ByteSet tiff = std::move(w.bytes());
  if (s.tiffBytes) tiff.resize(std::min(tiff.size(), *s.tiffBytes));
  return tiff;
}

}  // namespace

ByteSet EncodeExifSegment(const ExifLayout& desc) {
  const ByteSet tiff = Tiff(desc);
  const std::size_t length = 2 + desc.signature.size() + tiff.size();
  ByteSet out;
  // Reserved at once: growing it piece by piece makes GCC 12 at -O3 warn of a false overflow.
  out.reserve(2 + length);
  ByteWriter w(out);
  w.U8(0xFF);
  w.U8(desc.marker);
  w.U16be(static_cast<std::uint32_t>(length));
  w.Bytes({reinterpret_cast<const std::uint8_t*>(desc.signature.data()), desc.signature.size()});
  w.Bytes(tiff);
  return out;
}

ByteSet OrientationSegment(int orientation) {
  ExifLayout desc;
  desc.value = static_cast<std::uint32_t>(orientation);
  return EncodeExifSegment(desc);
}

ByteSet WithSegment(const ByteSet& jpeg, const ByteSet& segment, bool afterJfif) {
  std::size_t at = 2;  // after FF D8
  if (afterJfif && jpeg.size() > 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0) {
    at += 2 + ((std::size_t{jpeg[4]} << 8) | jpeg[5]);
  }
  ByteSet out(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(at));
  out.insert(out.end(), segment.begin(), segment.end());
  out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
  return out;
}

}  // namespace quorvin::codecs::testing
