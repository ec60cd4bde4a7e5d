#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvin::codecs {

// The writing side of ByteReader: little-endian fields appended to a byte vector, or put over
// bytes already written (a size known only once the rest is written). Big-endian for PNG's
// chunk lengths and CRCs (and a TIFF stored in that order).
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v)); }
  void U16le(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32le(std::uint32_t v) {
    U16le(v & 0xFFFF);
    U16le(v >> 16);
  }
  void I32le(std::int32_t v) { U32le(static_cast<std::uint32_t>(v)); }
  void U16be(std::uint32_t v) {
    U8(v >> 8);
    U8(v);
  }
  void U32be(std::uint32_t v) {
    U16be((v >> 16) & 0xFFFF);
    U16be(v & 0xFFFF);
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void Zeros(std::size_t n) { out_.resize(out_.size() + n, 0); }

  // Overwrite bytes already written; the vector grows when `at` lies at or past its end.
  void PutU16le(std::size_t at, std::uint32_t v) { Put(at, v, 2, false); }
  void PutU32le(std::size_t at, std::uint32_t v) { Put(at, v, 4, false); }
  void PutU32be(std::size_t at, std::uint32_t v) { Put(at, v, 4, true); }

  std::size_t size() const { return out_.size(); }

 private:
  void Put(std::size_t at, std::uint32_t v, int bytes, bool bigEndian) {
    if (out_.size() < at + bytes) out_.resize(at + bytes, 0);
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
      out_[at + i] = static_cast<std::uint8_t>(v >> shift);
    }
  }

  std::vector<std::uint8_t>& out_;
};

}  // namespace quorvin::codecs
