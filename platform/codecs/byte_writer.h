#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvin::codecs {

// The writing side of ByteReader: little-endian fields appended to a byte vector, or put over
// bytes already written (a size known only once the rest is written). Big-endian for PNG's
// chunk lengths and CRCs.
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
  void U32be(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) U8(v >> shift);
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  void Zeros(std::size_t n) { out_.resize(out_.size() + n, 0); }

  // Overwrite bytes already written; the vector grows when `at` lies at or past its end.
  void PutU16le(std::size_t at, std::uint32_t v) { Put(at, v, 2); }
  void PutU32le(std::size_t at, std::uint32_t v) { Put(at, v, 4); }

  std::size_t size() const { return out_.size(); }

 private:
  void Put(std::size_t at, std::uint32_t v, int bytes) {
    if (out_.size() < at + bytes) out_.resize(at + bytes, 0);
    for (int i = 0; i < bytes; ++i) out_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::vector<std::uint8_t>& out_;
};

}  // namespace quorvin::codecs
