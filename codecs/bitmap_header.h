#pragma once

#include <cstdint>

#include "codecs/byte_writer.h"

// The headers in front of a device-independent bitmap, written: the 14-byte file header of a
// .bmp and the 40-byte BITMAPINFOHEADER that starts the bitmap itself (in a .bmp after the file
// header, in an .ico as each image). ReadDibHeader in dib.h is the reading side.
namespace quorvin::codecs {

inline constexpr std::uint32_t kBitmapFileHeaderBytes = 14;
inline constexpr std::uint32_t kBitmapInfoHeaderBytes = 40;

struct BitmapInfoHeader {
  std::int32_t width = 0;
  // Rows as stored: negative for rows stored top-down. An icon image counts its colour rows and
  // its mask rows, twice the picture's height.
  std::int32_t height = 0;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;  // BI_RGB
  std::uint32_t imageBytes = 0;   // may be 0 for BI_RGB
  std::uint32_t xPixelsPerMetre = 0;
  std::uint32_t yPixelsPerMetre = 0;
  std::uint32_t coloursUsed = 0;  // 0: all 2^bitCount up to 8 bits per pixel
  std::uint32_t coloursImportant = 0;
};

// "BM", the size of the whole file, two reserved words of 0 and where the pixel rows start.
inline void WriteBitmapFileHeader(ByteWriter& out, std::uint32_t fileBytes,
                                  std::uint32_t pixelsOffset) {
  out.U8('B');
  out.U8('M');
  out.U32le(fileBytes);
  out.U32le(0);
  out.U32le(pixelsOffset);
}

// The header's fields in one plane. `headerBytes` above 40 writes one of the later headers that
// extend this one (52, 56, 108, 124 bytes) with every added field 0.
inline void WriteBitmapInfoHeader(ByteWriter& out, const BitmapInfoHeader& header,
                                  std::uint32_t headerBytes = kBitmapInfoHeaderBytes) {
  out.U32le(headerBytes);
  out.I32le(header.width);
  out.I32le(header.height);
  out.U16le(1);  // planes
  out.U16le(header.bitCount);
  out.U32le(header.compression);
  out.U32le(header.imageBytes);
  out.U32le(header.xPixelsPerMetre);
  out.U32le(header.yPixelsPerMetre);
  out.U32le(header.coloursUsed);
  out.U32le(header.coloursImportant);
  if (headerBytes > kBitmapInfoHeaderBytes) out.Zeros(headerBytes - kBitmapInfoHeaderBytes);
}

}  // namespace quorvin::codecs
