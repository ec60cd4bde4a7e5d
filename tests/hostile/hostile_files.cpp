/*
 * Builds the malformed and oversized inputs that the workflow tests give the main window. They are
 * a JPEG of a generated photo cut short, PNGs whose header claims far more pixels than their
 * zero-filled data holds, an 8-bit BMP whose indices run past a two-colour palette, ICO files
 * whose directory, offsets or sizes disagree with the bytes present, a noise file and a plain
 * square on white. The ICO builders share IconDirectory and IconDib, and the PNG builders share
 * ZeroPng, which compresses a run of zeros with zlib.
 */
#include "tests/hostile/hostile_files.h"

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <random>
#include <vector>

#include "codecs/bitmap_header.h"
#include "codecs/byte_writer.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::hostile {
namespace {

// Encodes the image with Qt's writer for `format` into a memory buffer, then copies those bytes
// into a ByteSet.
ByteSet Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return ByteSet(bytes.begin(), bytes.end());
}

// A 160x120 opaque picture whose channels change with position, so its JPEG has content all the
// way down. For example, at (40, 10) red is 120 + 10 = 130, green is 20 and blue is 400 / 40 = 10.
QImage Photo() {
  QImage image(160, 120, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, qRgb((x * 3 + y) & 255, (y * 2) & 255, (x * y / 40) & 255));
    }
  }
  return image;
}

// A DIB of a 16x16 32-bit icon image (the XOR rows only, as many as `rows`), after its
// BITMAPINFOHEADER.
ByteSet IconDib(int rows) {
  ByteSet dib;
  codecs::ByteWriter w(dib);
  // Twice the height: colour rows and mask rows.
  codecs::WriteBitmapInfoHeader(w, {.width = 16, .height = 32, .bitCount = 32});
  // Fills the requested rows of 16 pixels at 4 bytes each with 0x80, so 16 rows add 1024 bytes.
  // With fewer rows the DIB is shorter than its header's height implies, and no mask rows are
  // written in either case.
  dib.resize(dib.size() + static_cast<std::size_t>(rows) * 16 * 4, 0x80);
  return dib;
}

// Writes the 6-byte ICO header (reserved 0, type 1, then the count) and a single 16-byte entry:
// 16x16, no palette, one plane, 32 bits, then the size and offset. Only one entry is written
// whatever `count` says, so a well-placed image begins at 6 + 16 = 22.
ByteSet IconDirectory(int count, std::uint32_t imageSize, std::uint32_t imageOffset) {
  ByteSet ico = {0, 0, 1, 0};
  codecs::ByteWriter w(ico);
  w.U16le(static_cast<std::uint32_t>(count));
  ico.insert(ico.end(), {16, 16, 0, 0});
  w.U16le(1);
  w.U16le(32);
  w.U32le(imageSize);
  w.U32le(imageOffset);
  return ico;
}

// A PNG of `width` x `height` whose compressed data is `rawBytes` zeros: for the header's size,
// whole rows of black or transparent pixels, or only their beginning.
ByteSet ZeroPng(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                std::uint8_t colourType, std::size_t rawBytes) {
  ByteSet png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  ByteSet header;
  codecs::ByteWriter w(header);
  w.U32be(width);
  w.U32be(height);
  header.insert(header.end(), {depth, colourType, 0, 0, 0});  // deflate, no filter, no interlace
  codecs::testing::AppendPngChunk(png, "IHDR", header);
  const std::vector<std::uint8_t> zeros(rawBytes, 0);
  // compressBound leaves room for the worst case, and compress2 at level 9 then sets packedSize to
  // the real length. A long run of zeros therefore packs into a small IDAT while the header can
  // claim a huge image.
  uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
  ByteSet packed(packedSize);
  compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9);
  packed.resize(packedSize);
  codecs::testing::AppendPngChunk(png, "IDAT", packed);
  codecs::testing::AppendPngChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::size_t WholeJpegSize() {
  // Encoded on the first call only and kept in a function-local static, so later calls reuse the
  // size.
  static const std::size_t size = Encoded(Photo(), "JPG").size();
  return size;
}

ByteSet TruncatedJpeg(std::size_t keep) {
  ByteSet jpeg = Encoded(Photo(), "JPG");
  // A `keep` at or past the full length returns the whole JPEG unchanged.
  jpeg.resize(std::min(keep, jpeg.size()));
  return jpeg;
}

ByteSet PngWithHeader(std::uint32_t width, std::uint32_t height) {
  // Each row of zeros is a filter byte of 0 followed by transparent black pixels. For 100000 x
  // 100000 a row takes 1 + 400000 bytes, so the 8 MiB covers only about 20 rows.
  return ZeroPng(width, height, 8, 6, 8 << 20);  // 8-bit RGBA
}

ByteSet BmpIndicesPastPalette() {
  constexpr int kSide = 64;
  constexpr std::uint32_t kColours = 2;
  // A 14-byte file header, a 40-byte info header and two 4-byte palette entries put the pixel data
  // at offset 62.
  constexpr std::uint32_t kOffset = 14 + 40 + kColours * 4;
  ByteSet bmp;
  codecs::ByteWriter w(bmp);
  codecs::WriteBitmapFileHeader(w, kOffset + kSide * kSide, kOffset);
  codecs::WriteBitmapInfoHeader(w, {.width = kSide,
                                    .height = kSide,
                                    .bitCount = 8,
                                    .imageBytes = kSide * kSide,
                                    .xPixelsPerMetre = 2835,
                                    .yPixelsPerMetre = 2835,
                                    .coloursUsed = kColours});
  bmp.insert(bmp.end(), {0, 0, 255, 0, 255, 0, 0, 0});  // red, blue
  for (int y = 0; y < kSide; ++y) {
    // Rows of 64 one-byte indices need no padding. Index x * 4 + y, cut to 8 bits, goes far past
    // the two colours: (10, 3) gives 43, and (63, 63) gives 315, stored as 59.
    for (int x = 0; x < kSide; ++x) bmp.push_back(static_cast<std::uint8_t>(x * 4 + y));
  }
  return bmp;
}

ByteSet IcoImageOffsetPastEnd() {
  const ByteSet dib = IconDib(16);
  // The size matches the DIB that follows, but the offset of 100000 lies far past the file's end.
  ByteSet ico = IconDirectory(1, static_cast<std::uint32_t>(dib.size()), 100000);
  ico.insert(ico.end(), dib.begin(), dib.end());
  return ico;
}

ByteSet IcoImageRunningPastEnd() {
  // Claims 0x7FFFFFFF bytes starting right after the directory, where only the header and 5 rows
  // exist.
  ByteSet ico = IconDirectory(1, 0x7FFFFFFF, 22);
  const ByteSet dib = IconDib(5);  // 5 of its 16 colour rows
  ico.insert(ico.end(), dib.begin(), dib.end());
  return ico;
}

ByteSet IcoDirectoryLongerThanFile() {
  // Claims 300 entries while only one entry follows the header, so the other 299 would be read
  // from the DIB and past it.
  ByteSet ico = IconDirectory(300, 40 + 16 * 16 * 4 + 16 * 4, 22);
  const ByteSet dib = IconDib(16);
  ico.insert(ico.end(), dib.begin(), dib.end());
  return ico;
}

ByteSet IcoWithHugePngImage() {
  constexpr std::uint32_t kSide = 8192;
  // A 1-bit grey row is 1 filter byte plus 8192 / 8 = 1024 bytes, so 8192 * 1025 zeros fill every
  // row of the image.
  const ByteSet png = ZeroPng(kSide, kSide, 1, 0, kSide * (1 + kSide / 8));  // 1-bit grey
  ByteSet ico = IconDirectory(1, static_cast<std::uint32_t>(png.size()), 22);
  ico[6] = ico[7] = 0;  // 256 x 256, the most an entry can say
  ico.insert(ico.end(), png.begin(), png.end());
  return ico;
}

// Writes `size` bytes in 1 MiB blocks from a fixed-seed generator, so a given size gives the same
// file on every run. The first block begins with the four characters RAND, the last block is cut
// to what remains, and any short write or failed flush returns false.
bool WriteNoiseFile(const QString& path, std::int64_t size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  std::mt19937_64 noise(20261211);
  std::vector<std::uint64_t> block((1 << 20) / sizeof(std::uint64_t));
  for (std::int64_t written = 0; written < size;) {
    for (auto& word : block) word = noise();
    if (written == 0) std::copy_n("RAND", 4, reinterpret_cast<char*>(block.data()));
    const qint64 n = std::min<qint64>(size - written, block.size() * sizeof(std::uint64_t));
    if (file.write(reinterpret_cast<const char*>(block.data()), n) != n) return false;
    written += n;
  }
  return file.flush();
}

ByteSet SquareOnWhiteBmp() {
  // A 96x96 white picture with a blue square from 24 to 71 on each axis, saved as BMP; the
  // workflow expects the white to go transparent and the square to stay.
  QImage image(96, 96, QImage::Format_RGB32);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      const bool inside = x >= 24 && x < 72 && y >= 24 && y < 72;
      image.setPixel(x, y, inside ? qRgb(20, 40, 160) : qRgb(255, 255, 255));
    }
  }
  return Encoded(image, "BMP");
}

}  // namespace quorvin::hostile
