#include "tests/codecs/exif_fixture.h"

#include <algorithm>

namespace quorvin::codecs::testing {
namespace {

class TiffWriter {
 public:
  explicit TiffWriter(bool bigEndian) : bigEndian_(bigEndian) {}
  void U16(unsigned v) {
    const std::uint8_t lo = v & 0xFF, hi = (v >> 8) & 0xFF;
    bigEndian_ ? Put(hi, lo) : Put(lo, hi);
  }
  void U32(std::uint32_t v) {
    if (bigEndian_) {
      U16(v >> 16);
      U16(v & 0xFFFF);
    } else {
      U16(v & 0xFFFF);
      U16(v >> 16);
    }
  }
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
  void Put(std::uint8_t a, std::uint8_t b) {
    bytes_.push_back(a);
    bytes_.push_back(b);
  }
  bool bigEndian_;
  ByteSet bytes_;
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
  ByteSet out = {0xFF, desc.marker, static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length & 0xFF)};
  out.insert(out.end(), desc.signature.begin(), desc.signature.end());
  out.insert(out.end(), tiff.begin(), tiff.end());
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
