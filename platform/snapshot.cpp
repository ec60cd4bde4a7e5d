/*
 * Turns an image into an uncompressed 24-bit BMP in memory: SnapshotOf scales the shown image
 * smoothly to the requested size, then EncodeBmp24 writes the file and info headers followed by
 * bottom-up BGR rows. Either side outside 1 to kMaxSnapshotSide gives an empty ByteSet.
 */
#include "platform/snapshot.h"

#include <QImage>

#include "codecs/bitmap_header.h"
#include "codecs/byte_writer.h"

namespace quorvin::platform {

namespace {

constexpr std::uint32_t kBmpHeaderBytes =
    codecs::kBitmapFileHeaderBytes + codecs::kBitmapInfoHeaderBytes;

bool SideInRange(int side) {
  return side >= 1 && side <= kMaxSnapshotSide;
}

}  // namespace

ByteSet EncodeBmp24(const QImage& source) {
  if (source.isNull() || !SideInRange(source.width()) || !SideInRange(source.height())) return {};
  // RGB32 gives one QRgb per pixel with alpha dropped, so the loop can read each scan line as a
  // QRgb array.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const std::size_t w = static_cast<std::size_t>(image.width());
  const std::size_t h = static_cast<std::size_t>(image.height());
  // At most 4096 x 4096 pixels: the sizes below stay far under 2^32.
  const std::size_t rowBytes = (w * 3 + 3) & ~std::size_t{3};
  // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, stored as 16, so a 5 x 2
  // image has 32 data bytes.
  const std::size_t dataBytes = rowBytes * h;
  ByteSet out;
  out.reserve(kBmpHeaderBytes + dataBytes);
  codecs::ByteWriter header(out);
  codecs::WriteBitmapFileHeader(header, static_cast<std::uint32_t>(kBmpHeaderBytes + dataBytes),
                                kBmpHeaderBytes);
  codecs::WriteBitmapInfoHeader(header, {.width = static_cast<std::int32_t>(w),
                                         .height = static_cast<std::int32_t>(h),
                                         .bitCount = 24,
                                         .imageBytes = static_cast<std::uint32_t>(dataBytes)});
  // The writer has already appended the headers; resize appends zeroed pixel space, which also
  // fills each row's padding.
  out.resize(kBmpHeaderBytes + dataBytes, 0);
  for (std::size_t row = 0; row < h; ++row) {
    // The first stored row is the bottom one.
    const auto* pixels =
        reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(h - 1 - row)));
    std::uint8_t* out_row = out.data() + kBmpHeaderBytes + row * rowBytes;
    for (std::size_t x = 0; x < w; ++x) {
      // Each pixel is stored blue, green, red, the BMP's 24-bit order.
      out_row[x * 3] = static_cast<std::uint8_t>(qBlue(pixels[x]));
      out_row[x * 3 + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
      out_row[x * 3 + 2] = static_cast<std::uint8_t>(qRed(pixels[x]));
    }
  }
  return out;
}

ByteSet SnapshotOf(const QImage& shown, int width, int height) {
  // Only the target sides are checked here; the source may be any size, and EncodeBmp24 checks the
  // scaled image again.
  if (shown.isNull() || !SideInRange(width) || !SideInRange(height)) return {};
  const QImage image = shown.convertToFormat(QImage::Format_RGB32);
  // Scaling ignores the aspect ratio, so a 128 x 96 image asked for at 32 x 32 is squashed.
  return EncodeBmp24(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace quorvin::platform
