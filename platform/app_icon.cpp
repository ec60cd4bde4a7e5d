/*
 * Turns the icon bytes built into the program into a QIcon. Each image of the ICO is read through
 * Qt's image reader, and if none comes out, the program's own decoder supplies one image instead.
 */
#include "platform/app_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include "codecs/decode.h"

namespace quorvin::platform {

// Generated at build time by tools/make_app_icon.
extern const unsigned char kAppIconIco[];
extern const std::size_t kAppIconIcoSize;

std::span<const std::uint8_t> AppIconBytes() {
  return {kAppIconIco, kAppIconIcoSize};
}

namespace {

QIcon ReadIcon() {
  const std::span<const std::uint8_t> bytes = AppIconBytes();
  // fromRawData does not copy, which holds here because the icon array is static and outlives the
  // buffer and reader.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  QIcon icon;
  // Each image in the ICO becomes its own pixmap, so the icon can offer several sizes; the first
  // failed jump ends the loop.
  for (int i = 0; i < reader.imageCount(); ++i) {
    if (!reader.jumpToImage(i)) break;
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  if (!icon.isNull()) return icon;
  // Without Qt's ICO plug-in, the program's own decoder gives one image of it.
  const codecs::DecodeResult decoded = codecs::DecodePicture(bytes);
  if (!decoded.picture) return icon;
  const codecs::Picture& p = *decoded.picture;
  // The QImage only wraps the decoded pixels, four bytes each, and does not own them; copy() gives
  // the pixmap its own data before `decoded` is destroyed on return.
  const QImage image(p.bgra.data(), p.width, p.height, p.width * 4, QImage::Format_ARGB32);
  icon.addPixmap(QPixmap::fromImage(image.copy()));
  return icon;
}

}  // namespace

QIcon AppIcon() {
  return ReadIcon();
}

}  // namespace quorvin::platform
