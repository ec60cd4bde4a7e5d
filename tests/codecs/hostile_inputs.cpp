#include "tests/codecs/hostile_inputs.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "codecs/bitmap_header.h"
#include "codecs/byte_writer.h"
#include "codecs/limits.h"
#include "tests/codecs/fixtures.h"
#include "tests/codecs/webp_fixture.h"

namespace quorvin::codecs::testing {
namespace {

// Raw deflate data for `count` zero bytes, ending in a full flush: it needs no earlier data and
// leaves nothing pending, so copies of it may follow each other.
ByteSet DeflatedZeros(std::size_t count) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<Bytef> zeros(count, 0);
  ByteSet out(deflateBound(&z, count) + 64);
  z.next_in = zeros.data();
  z.avail_in = static_cast<uInt>(count);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FULL_FLUSH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

// About `bytes` of empty deflate blocks with fixed codes, 10 bits each (eight in 10 bytes): data
// that costs zlib time and inflates to nothing.
ByteSet EmptyDeflateBlocks(std::size_t bytes) {
  ByteSet eightBlocks(10, 0);
  for (int block = 0; block < 8; ++block) {
    const int bit = block * 10 + 1;  // BFINAL 0, then BTYPE 01 (fixed), then 7 zero bits (end)
    eightBlocks[bit / 8] |= 1 << (bit % 8);
  }
  ByteSet out;
  out.reserve(bytes + 10);
  while (out.size() < bytes) out.insert(out.end(), eightBlocks.begin(), eightBlocks.end());
  return out;
}

// A zlib stream of `count` zero bytes after `padding` bytes of empty blocks: the header, the
// padding, one megabyte's block as often as it fits, the rest, an empty final block and the
// Adler-32 of zeros (a stays 1, b counts the bytes).
ByteSet ZlibOfZeros(std::uint64_t count, std::size_t padding) {
  constexpr std::size_t kPiece = 1 << 20;
  ByteSet out = {0x78, 0xDA};
  const ByteSet empty = EmptyDeflateBlocks(padding);
  out.insert(out.end(), empty.begin(), empty.end());
  const ByteSet piece = DeflatedZeros(kPiece);
  for (std::uint64_t i = 0; i < count / kPiece; ++i)
    out.insert(out.end(), piece.begin(), piece.end());
  if (count % kPiece != 0) {
    const ByteSet rest = DeflatedZeros(count % kPiece);
    out.insert(out.end(), rest.begin(), rest.end());
  }
  out.insert(out.end(), {0x03, 0x00});
  ByteWriter(out).U32be(static_cast<std::uint32_t>((count % 65521) << 16 | 1));
  return out;
}

std::uint64_t PngDataBytes(std::uint64_t width, std::uint64_t height, int bitsPerPixel,
                           bool interlaced) {
  auto rowBytes = [&](std::uint64_t columns) { return 1 + (columns * bitsPerPixel + 7) / 8; };
  if (!interlaced) return height * rowBytes(width);
  std::uint64_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const std::uint64_t columns = PNG_PASS_COLS(width, pass);
    if (columns > 0) total += PNG_PASS_ROWS(height, pass) * rowBytes(columns);
  }
  return total;
}

}  // namespace

ByteSet PngOfZeros(int width, int height, int bitDepth, int colourType, bool interlaced,
                   std::size_t padding) {
  ByteSet png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  ByteSet header;
  ByteWriter w(header);
  w.U32be(width);
  w.U32be(height);
  header.insert(header.end(),
                {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0,
                 static_cast<std::uint8_t>(interlaced ? 1 : 0)});
  AppendPngChunk(png, "IHDR", header);
  const int bitsPerPixel = bitDepth * PngChannels(colourType);
  const ByteSet data = ZlibOfZeros(PngDataBytes(width, height, bitsPerPixel, interlaced), padding);
  constexpr std::size_t kChunk = 1 << 20;
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, data.size() - at);
    AppendPngChunk(png, "IDAT", ByteSet(data.begin() + at, data.begin() + at + n));
  }
  AppendPngChunk(png, "IEND", {});
  return png;
}

ByteSet ProgressiveJpegRepeatingLastScan(int width, int height, int components, int extraScans) {
  JpegFixture desc;
  desc.width = width;
  desc.height = height;
  desc.components = components;
  desc.progressive = true;
  desc.samples.assign(static_cast<std::size_t>(width) * height * components, 128);
  ByteSet jpeg = EncodeJpeg(desc);
  // Inside entropy-coded data a 0xFF byte is followed by 0: FF DA is always a start of scan.
  std::size_t lastScan = jpeg.size() - 2;
  while (lastScan > 2 && !(jpeg[lastScan] == 0xFF && jpeg[lastScan + 1] == 0xDA)) --lastScan;
  const ByteSet scan(jpeg.begin() + lastScan, jpeg.end() - 2);  // up to the end-of-image marker
  ByteSet out(jpeg.begin(), jpeg.end() - 2);
  out.reserve(out.size() + scan.size() * extraScans + 2);
  for (int i = 0; i < extraScans; ++i) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

ByteSet GifOfOneColour(int width, int height, bool interlaced) {
  GifFixture desc;
  desc.screenWidth = width;
  desc.screenHeight = height;
  desc.globalColours = {{0, 0, 0}, {255, 255, 255}};
  desc.images.push_back({0,
                         0,
                         width,
                         height,
                         interlaced,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 1),
                         {},
                         -1});
  return EncodeGif(desc);
}

ByteSet GifOfClearCodes(std::size_t bytes) {
  ByteSet gif = {'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen, 2 colours
                 0,    0,   0,   255, 255, 255,                          // the colours
                 0x2C, 0,   0,   0,   0,   1,   0, 1, 0, 0,              // a 1 x 1 image
                 2};                                                     // LZW code size 2
  // With code size 2 a code has 3 bits and the clear code is 4: eight of them fill 3 bytes.
  std::uint32_t eightClears = 0;
  for (int i = 0; i < 8; ++i) eightClears |= 4u << (3 * i);
  ByteSet block = {255};
  for (int i = 0; i < 85; ++i) {
    block.insert(block.end(), {static_cast<std::uint8_t>(eightClears & 0xFF),
                               static_cast<std::uint8_t>((eightClears >> 8) & 0xFF),
                               static_cast<std::uint8_t>(eightClears >> 16)});
  }
  gif.reserve(gif.size() + bytes + 2);
  for (std::size_t i = 0; i < bytes / block.size(); ++i)
    gif.insert(gif.end(), block.begin(), block.end());
  gif.insert(gif.end(), {0, 0x3B});
  return gif;
}

ByteSet PcxOfRuns(int width, int height, int planes, int bytesPerLine) {
  ByteSet pcx = {0x0A, 5, 1, 1};
  ByteWriter w(pcx);
  w.U16le(0);
  w.U16le(0);
  w.U16le(width - 1);
  w.U16le(height - 1);
  pcx.resize(65, 0);
  w.U8(planes);
  w.U16le(bytesPerLine);
  pcx.resize(128, 0);
  std::uint64_t left = static_cast<std::uint64_t>(bytesPerLine) * planes * height;
  pcx.reserve(pcx.size() + left / 63 * 2 + 2);
  while (left > 0) {
    const auto run = static_cast<std::uint8_t>(std::min<std::uint64_t>(63, left));
    pcx.insert(pcx.end(), {static_cast<std::uint8_t>(0xC0 | run), 0x55});
    left -= run;
  }
  return pcx;
}

ByteSet BmpOfPattern(int width, int height, int bitCount) {
  const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
  const std::uint32_t paletteBytes = bitCount == 1 ? 8 : 0;
  const std::uint32_t dataOffset = 14 + 40 + paletteBytes;
  ByteSet bmp;
  ByteWriter w(bmp);
  WriteBitmapFileHeader(w, static_cast<std::uint32_t>(dataOffset + stride * height), dataOffset);
  WriteBitmapInfoHeader(w, {.width = width,
                            .height = height,
                            .bitCount = static_cast<std::uint16_t>(bitCount),
                            .coloursUsed = bitCount == 1 ? 2u : 0u});
  if (bitCount == 1) bmp.insert(bmp.end(), {0, 0, 0, 0, 255, 255, 255, 0});
  bmp.resize(bmp.size() + stride * height, 0x55);
  return bmp;
}

ByteSet IcoOfPattern(int width, int height) {
  const ByteSet bmp = BmpOfPattern(width, height, 1);
  ByteSet dib(bmp.begin() + 14, bmp.end());
  ByteWriter(dib).PutU32le(8, 2u * height);  // colour and mask rows
  ByteSet ico = {0, 0, 1, 0, 1, 0, 0, 0, 2, 0, 1, 0, 1, 0};
  ByteWriter w(ico);
  w.U32le(static_cast<std::uint32_t>(dib.size()));
  w.U32le(22);
  w.Bytes(dib);
  return ico;
}

ByteSet WithJpegSize(ByteSet jpeg, int width, int height) {
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = height & 0xFF;
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = width & 0xFF;
      break;
    }
  }
  return jpeg;
}

std::vector<HostileInput> WorstHostileInputs() {
  using E = DecodeError;
  // Names say what each is; the sizes sit just inside or past the budgets of limits.h.
  return {
      {"jpeg refinement scans 4096x4096 grey x60 (inside)",
       [] { return ProgressiveJpegRepeatingLastScan(4096, 4096, 1, 54); }, E::kNone},
      {"jpeg refinement scans 4096x4096 grey x356",
       [] { return ProgressiveJpegRepeatingLastScan(4096, 4096, 1, 350); }, E::kJpegBlockBudget},
      {"jpeg refinement scans 10000x10000 grey x26",
       [] { return ProgressiveJpegRepeatingLastScan(10000, 10000, 1, 20); }, E::kJpegBlockBudget},
      {"jpeg progressive claims 16000x16000",
       [] { return WithJpegSize(ProgressiveJpegRepeatingLastScan(16, 16, 1, 0), 16000, 16000); },
       E::kJpegMemoryBudget},
      {"jpeg progressive 8688x5792 colour (50 MP photo)",
       [] { return ProgressiveJpegRepeatingLastScan(8688, 5792, 3, 0); }, E::kNone},
      {"png interlaced 1-bit 12200x12200 (inside)",
       [] { return PngOfZeros(12200, 12200, 1, 0, true); }, E::kNone},
      {"png interlaced 1-bit 16384x16384", [] { return PngOfZeros(16384, 16384, 1, 0, true); },
       E::kPngWorkBudget},
      {"png interlaced RGB 8800x8800 (inside)", [] { return PngOfZeros(8800, 8800, 8, 2, true); },
       E::kNone},
      {"png 1x1 after 255 MiB of empty deflate blocks",
       [] { return PngOfZeros(1, 1, 8, 0, false, std::size_t{255} << 20); }, E::kPngIdleData},
      {"png RGB 8000x6000 after 3 MiB of empty deflate blocks (inside)",
       [] { return PngOfZeros(8000, 6000, 8, 2, false, std::size_t{3} << 20); }, E::kNone},
      {"png interlaced RGBA 16384x16384", [] { return PngOfZeros(16384, 16384, 8, 6, true); },
       E::kPngWorkBudget},
      {"gif one colour interlaced 10000x10000 (inside)",
       [] { return GifOfOneColour(10000, 10000, true); }, E::kNone},
      {"gif one colour 16384x16384", [] { return GifOfOneColour(16384, 16384, false); },
       E::kGifPixelBudget},
      {"gif 1x1, 999600 clear codes (inside)", [] { return GifOfClearCodes(1470 * 256); },
       E::kCorruptData},
      {"gif 1x1, 256 MiB of clear codes", [] { return GifOfClearCodes(std::size_t{255} << 20); },
       E::kGifCodeBudget},
      {"pcx 4-plane 1-bit 65535x2275 (inside)", [] { return PcxOfRuns(65535, 2275, 4, 8192); },
       E::kNone},
      {"pcx 1-bit 65535x4096", [] { return PcxOfRuns(65535, 4096, 1, 8192); }, E::kPcxExpandBudget},
      {"pcx 8x2500, lines of 4 x 65534 bytes (inside)", [] { return PcxOfRuns(8, 2500, 4, 65534); },
       E::kNone},
      {"bmp 1-bit 12600x12600 (inside)", [] { return BmpOfPattern(12600, 12600, 1); }, E::kNone},
      {"bmp 1-bit 16384x16384", [] { return BmpOfPattern(16384, 16384, 1); },
       E::kBitmapExpandBudget},
      {"ico bitmap 1-bit 12600x12600 (inside)", [] { return IcoOfPattern(12600, 12600); },
       E::kNone},
      {"webp lossy flat 16383x16383 (inside)",
       [] { return LargeWebp(16383, 16383, WebpContent::kFlat, false, false); }, E::kNone},
      {"webp lossy noise 4700x4700 (inside)",
       [] { return LargeWebp(4700, 4700, WebpContent::kNoise, false, false); }, E::kNone},
      {"webp lossy noise 4900x4900",
       [] { return LargeWebp(4900, 4900, WebpContent::kNoise, false, false); }, E::kWebpWorkBudget},
      {"webp lossy with alpha flat 6800x6800 (inside)",
       [] { return LargeWebp(6800, 6800, WebpContent::kFlat, false, true); }, E::kNone},
      {"webp lossy with alpha flat 7200x7200",
       [] { return LargeWebp(7200, 7200, WebpContent::kFlat, false, true); }, E::kTooLargeToHold},
      {"webp lossless gradients 7900x7900 (inside)",
       [] { return LargeWebp(7900, 7900, WebpContent::kGradient, true, true); }, E::kNone},
      {"webp lossless flat 8000x8000",
       [] { return LargeWebp(8000, 8000, WebpContent::kFlat, true, true); }, E::kTooLargeToHold},
  };
}

}  // namespace quorvin::codecs::testing
