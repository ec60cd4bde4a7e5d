#include "platform/snapshot.h"

#include <QImage>

#include "codecs/byte_writer.h"

namespace quorvin::platform {

namespace {

constexpr std::size_t kBmpHeaderBytes = 54;

bool SideInRange(int side) {
  return side >= 1 && side <= kMaxSnapshotSide;
}

}  // namespace

ByteSet EncodeBmp24(const QImage& source) {
  if (source.isNull() || !SideInRange(source.width()) || !SideInRange(source.height())) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const std::size_t w = static_cast<std::size_t>(image.width());
  const std::size_t h = static_cast<std::size_t>(image.height());
  // At most 4096 x 4096 pixels: the sizes below stay far under 2^32.
  const std::size_t rowBytes = (w * 3 + 3) & ~std::size_t{3};
  const std::size_t dataBytes = rowBytes * h;
  ByteSet out(kBmpHeaderBytes + dataBytes, 0);
  out[0] = 'B';
  out[1] = 'M';
  codecs::ByteWriter header(out);
  header.PutU32le(2, static_cast<std::uint32_t>(out.size()));
  header.PutU32le(10, kBmpHeaderBytes);
  header.PutU32le(14, 40);
  header.PutU32le(18, static_cast<std::uint32_t>(w));
  header.PutU32le(22, static_cast<std::uint32_t>(h));
  header.PutU16le(26, 1);
  header.PutU16le(28, 24);
  header.PutU32le(30, 0);  // BI_RGB
  header.PutU32le(34, static_cast<std::uint32_t>(dataBytes));
  for (std::size_t row = 0; row < h; ++row) {
    // The first stored row is the bottom one.
    const auto* pixels =
        reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(h - 1 - row)));
    std::uint8_t* out_row = out.data() + kBmpHeaderBytes + row * rowBytes;
    for (std::size_t x = 0; x < w; ++x) {
      out_row[x * 3] = static_cast<std::uint8_t>(qBlue(pixels[x]));
      out_row[x * 3 + 1] = static_cast<std::uint8_t>(qGreen(pixels[x]));
      out_row[x * 3 + 2] = static_cast<std::uint8_t>(qRed(pixels[x]));
    }
  }
  return out;
}

ByteSet SnapshotOf(const QImage& shown, int width, int height) {
  if (shown.isNull() || !SideInRange(width) || !SideInRange(height)) return {};
  const QImage image = shown.convertToFormat(QImage::Format_RGB32);
  return EncodeBmp24(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace quorvin::platform
