/*
 * Builds in-memory test inputs for the image decoders and checks their output. PNG, JPEG and GIF
 * files are made through libpng, libjpeg and giflib, each with a callback or memory destination
 * that collects the output bytes. BMP/DIB, ICO and PCX files are written byte by byte through
 * ByteWriter. Each encoder takes a fixture struct describing the picture and returns a ByteSet.
 * Expected buffers are interleaved B, G, R, A bytes and are compared with decoded pictures byte by
 * byte.
 */
#include "tests/codecs/fixtures.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codecs/bitmap_header.h"
#include "codecs/byte_writer.h"

namespace quorvin::codecs {
// Found by gtest through argument-dependent lookup, so failing assertions show a DecodeError by
// name rather than as a number.
void PrintTo(DecodeError error, std::ostream* out) {
  *out << DecodeErrorName(error);
}
}  // namespace quorvin::codecs

namespace quorvin::codecs::testing {

// Palette and grey types fall to the default of one sample per pixel.
int PngChannels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;
  }
}

// The four bytes are repeated width * height times, so bgra ends up 4 * width * height long.
Expected Expected::Filled(int width, int height, std::array<std::uint8_t, 4> bgra) {
  Expected e{width, height, {}};
  for (int i = 0; i < width * height; ++i) e.bgra.insert(e.bgra.end(), bgra.begin(), bgra.end());
  return e;
}

// Returns -1 for a missing picture or a size mismatch, so that case never passes as a zero
// difference. Otherwise it returns the largest per-byte gap; for example 128 against 126 gives 2.
int MaxDifference(const std::optional<Picture>& picture, const Expected& expected) {
  if (!picture || picture->width != expected.width || picture->height != expected.height ||
      picture->bgra.size() != expected.bgra.size()) {
    return -1;
  }
  int worst = 0;
  for (std::size_t i = 0; i < expected.bgra.size(); ++i) {
    worst = std::max(worst, std::abs(int{picture->bgra[i]} - int{expected.bgra[i]}));
  }
  return worst;
}

std::string Describe(const DecodeResult& result) {
  std::string text = FormatName(result.format);
  if (!result.picture) return text + ", no picture: " + DecodeErrorName(result.error);
  return text + " " + std::to_string(result.picture->width) + "x" +
         std::to_string(result.picture->height) +
         (result.picture->alpha == AlphaMeaning::kBlend ? " blend" : " opaque");
}

// ---- PNG ----
ByteSet EncodePng(const PngFixture& s) {
  // The write callback receives out.get() as its I/O pointer and appends every block libpng emits.
  auto out = std::make_unique<ByteSet>();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const int channels = PngChannels(s.colourType);
  // Bits per row rounded up to whole bytes; for example, 3 pixels of one 2-bit sample is 6 bits,
  // giving 1 byte.
  const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * channels * s.bitDepth + 7) / 8;
  // Rows start zeroed because the packed-depth branch ORs bits into them.
  std::vector<std::vector<png_byte>> rows(s.height, std::vector<png_byte>(rowBytes, 0));
  for (int y = 0; y < s.height; ++y) {
    for (int i = 0; i < s.width * channels; ++i) {
      const unsigned v = s.samples[static_cast<std::size_t>(y) * s.width * channels + i];
      png_byte* row = rows[y].data();
      // 16-bit samples are stored most significant byte first, as PNG requires.
      if (s.bitDepth == 16) {
        row[i * 2] = v >> 8;
        row[i * 2 + 1] = v & 0xFF;
      } else if (s.bitDepth == 8) {
        row[i] = v;
      } else {
        // Sample i starts at bit i*depth, packed from the top of each byte; for depth 2 and i=5,
        // that is byte 1, shift 8-2-2=4.
        const int bit = i * s.bitDepth;
        row[bit / 8] |= v << (8 - s.bitDepth - bit % 8);
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  std::vector<png_color> palette;
  for (const Rgb& c : s.palette) palette.push_back({c[0], c[1], c[2]});

  // libpng long-jumps here on any error, and the fixture then yields an empty ByteSet.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, out.get(),
      [](png_structp p, png_bytep data, size_t n) {
        auto* bytes = static_cast<ByteSet*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colourType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PLTE is written only when a palette is given; palette alpha becomes the indexed form of tRNS.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!s.paletteAlpha.empty()) {
    png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()),
                 nullptr);
  }
  // The single-colour form of tRNS; grey images take their key from the first component.
  if (s.transparentColour) {
    png_color_16 c{};
    c.gray = (*s.transparentColour)[0];
    c.red = (*s.transparentColour)[0];
    c.green = (*s.transparentColour)[1];
    c.blue = (*s.transparentColour)[2];
    png_set_tRNS(png, info, nullptr, 0, &c);
  }
  if (s.gamma) png_set_gAMA(png, info, *s.gamma);
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return *out;
}

// The CRC starts at the type field, not the length, so typeAt is recorded before the type is
// written.
void AppendPngChunk(ByteSet& out, const char* type, const ByteSet& data) {
  ByteWriter w(out);
  w.U32be(static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  w.Bytes({reinterpret_cast<const std::uint8_t*>(type), 4});
  w.Bytes(data);
  w.U32be(static_cast<std::uint32_t>(crc32(0, &out[typeAt], static_cast<uInt>(data.size() + 4))));
}

// Offset 12 is the 8-byte signature plus the 4-byte length; 17 bytes are the type and 13 data
// bytes, so the CRC sits at 29. Tests call this after editing header fields so that only their
// intended change is wrong.
void ResealPngHeader(ByteSet& png) {
  // The header chunk's CRC covers its type and data, bytes 12 to 28.
  ByteWriter(png).PutU32be(29, static_cast<std::uint32_t>(crc32(0, &png[12], 17)));
}

// ---- JPEG ----
ByteSet EncodeJpeg(const JpegFixture& s) {
  // libjpeg's memory destination allocates the buffer with malloc, so it is copied out and freed
  // with std::free.
  jpeg_compress_struct c{};
  jpeg_error_mgr error{};
  c.err = jpeg_std_error(&error);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = s.width;
  c.image_height = s.height;
  c.input_components = s.components;
  // One component gives grey, three give RGB and any other count gives CMYK. in_color_space must
  // be set before jpeg_set_defaults, and YCCK is chosen after it.
  c.in_color_space = s.components == 1 ? JCS_GRAYSCALE : (s.components == 3 ? JCS_RGB : JCS_CMYK);
  jpeg_set_defaults(&c);
  if (s.ycck) jpeg_set_colorspace(&c, JCS_YCCK);
  jpeg_set_quality(&c, s.quality, TRUE);
  if (s.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  // next_scanline advances by one per jpeg_write_scanlines call and indexes rows of the packed
  // samples.
  const std::size_t stride = static_cast<std::size_t>(s.width) * s.components;
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&s.samples[c.next_scanline * stride]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  ByteSet out(buffer, buffer + size);
  std::free(buffer);
  jpeg_destroy_compress(&c);
  return out;
}

// Writes an abbreviated stream that holds only the default tables and no image; the 8 x 8 RGB
// settings exist only to satisfy jpeg_set_defaults.
ByteSet EncodeJpegTablesOnly() {
  jpeg_compress_struct c{};
  jpeg_error_mgr error{};
  c.err = jpeg_std_error(&error);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = 8;
  c.image_height = 8;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_write_tables(&c);
  ByteSet out(buffer, buffer + size);
  std::free(buffer);
  jpeg_destroy_compress(&c);
  return out;
}

// ---- GIF ----
namespace {

// An empty list returns null, so the screen or image is written without a colour map.
ColorMapObject* MakeMap(const std::vector<Rgb>& colours) {
  if (colours.empty()) return nullptr;
  std::vector<GifColorType> entries;
  for (const Rgb& c : colours) entries.push_back({c[0], c[1], c[2]});
  return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

// Interlaced GIFs store rows in four passes; for height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7,
// 9.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
  std::vector<int> order;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = start[pass]; y < height; y += step[pass]) order.push_back(y);
  }
  return order;
}

}  // namespace

ByteSet EncodeGif(const GifFixture& s) {
  ByteSet out;
  int error = 0;
  // The callback appends to out through UserData and returns n, reporting every byte as written.
  GifFileType* gif = EGifOpen(
      &out,
      [](GifFileType* g, const GifByteType* data, int n) {
        auto* bytes = static_cast<ByteSet*>(g->UserData);
        bytes->insert(bytes->end(), data, data + n);
        return n;
      },
      &error);
  // Selects GIF89a, which the graphics control extension belongs to.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(s.globalColours);
  EGifPutScreenDesc(gif, s.screenWidth, s.screenHeight, 8, s.background, global);
  GifFreeMapObject(global);
  for (const GifImage& image : s.images) {
    // A negative index means no transparency; the extension precedes the descriptor of the image
    // it applies to.
    if (image.transparentIndex >= 0) {
      GraphicsControlBlock gcb{};
      gcb.TransparentColor = image.transparentIndex;
      GifByteType extension[4];
      EGifGCBToExtension(&gcb, extension);
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    ColorMapObject* local = MakeMap(image.localColours);
    EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced,
                     local);
    GifFreeMapObject(local);
    std::vector<GifPixelType> line(image.width);
    // indices are kept top to bottom, so each row is copied out in stored order.
    for (int y : StoredRowOrder(image.height, image.interlaced)) {
      std::memcpy(line.data(), &image.indices[static_cast<std::size_t>(y) * image.width],
                  image.width);
      EGifPutLine(gif, line.data(), image.width);
    }
  }
  EGifCloseFile(gif, &error);
  return out;
}

// ---- BMP / DIB ----
ByteSet EncodeDib(const DibFixture& s) {
  ByteSet out;
  ByteWriter w(out);
  // Icon DIBs count the colour rows and the AND-mask rows together, so the stored height is
  // doubled.
  const int storedHeight = s.iconMask ? s.height * 2 : s.height;
  // A 12-byte header is the core form with 16-bit width and height and one plane. Other sizes use
  // the info header, where a negative height marks top-down rows.
  if (s.headerSize == 12) {
    w.U32le(s.headerSize);
    w.U16le(s.width);
    w.U16le(storedHeight);
    w.U16le(1);
    w.U16le(s.bitCount);
  } else {
    WriteBitmapInfoHeader(w,
                          {.width = s.width,
                           .height = s.topDown ? -storedHeight : storedHeight,
                           .bitCount = static_cast<std::uint16_t>(s.bitCount),
                           .compression = s.compression,
                           .xPixelsPerMetre = 2835,
                           .yPixelsPerMetre = 2835,
                           .coloursUsed = s.coloursUsed},
                          static_cast<std::uint32_t>(s.headerSize));
  }
  // Palette entries are written blue, green, red, with a fourth zero byte except in the 12-byte
  // form.
  for (const Rgb& c : s.palette) {
    out.insert(out.end(), {c[2], c[1], c[0]});
    if (s.headerSize != 12) out.push_back(0);
  }
  // Rows pad to whole 32-bit words; for example, 3 pixels at 24 bits is 72 bits, so 3 words or 12
  // bytes.
  const std::size_t stride = ((static_cast<std::size_t>(s.width) * s.bitCount + 31) / 32) * 4;
  // In bottom-up files the first stored row is the last picture row.
  auto storedRow = [&](int i) { return s.topDown ? i : s.height - 1 - i; };
  for (int i = 0; i < s.height; ++i) {
    const int y = storedRow(i);
    ByteSet row(stride, 0);
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t p = s.pixels[static_cast<std::size_t>(y) * s.width + x];
      switch (s.bitCount) {
        case 1:
          // One-bit pixels fill each byte from the top bit, and 4-bit pixels fill the high nibble
          // first.
          row[x / 8] |= (p & 1) << (7 - x % 8);
          break;
        case 4:
          row[x / 2] |= (p & 15) << (x % 2 ? 0 : 4);
          break;
        case 8:
          row[x] = p & 0xFF;
          break;
        case 24:
        case 32: {
          // A pixel value 0xAARRGGBB is laid out as B, G, R and, at 32 bits, A.
          std::uint8_t* q = &row[x * (s.bitCount / 8)];
          q[0] = p & 0xFF;
          q[1] = (p >> 8) & 0xFF;
          q[2] = (p >> 16) & 0xFF;
          if (s.bitCount == 32) q[3] = p >> 24;
          break;
        }
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  // The mask is 1 bit per pixel in the same row order as the colour rows; an empty mask leaves
  // every bit clear.
  if (s.iconMask) {
    const std::size_t maskStride = ((static_cast<std::size_t>(s.width) + 31) / 32) * 4;
    for (int i = 0; i < s.height; ++i) {
      const int y = storedRow(i);
      ByteSet row(maskStride, 0);
      for (int x = 0; x < s.width; ++x) {
        if (!s.mask.empty() && s.mask[static_cast<std::size_t>(y) * s.width + x]) {
          row[x / 8] |= 1 << (7 - x % 8);
        }
      }
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  return out;
}

// The pixel-data offset skips the file header, the DIB header and 3- or 4-byte palette entries,
// matching what EncodeDib wrote.
ByteSet EncodeBmp(const DibFixture& s) {
  const ByteSet dib = EncodeDib(s);
  const std::size_t paletteBytes = s.palette.size() * (s.headerSize == 12 ? 3 : 4);
  ByteSet out;
  ByteWriter w(out);
  WriteBitmapFileHeader(
      w, static_cast<std::uint32_t>(kBitmapFileHeaderBytes + dib.size()),
      static_cast<std::uint32_t>(kBitmapFileHeaderBytes + s.headerSize + paletteBytes));
  w.Bytes(dib);
  return out;
}

// The directory is a 6-byte header plus 16 bytes per entry, with images packed after it; with two
// entries the first image starts at 38. Planes and bit count are always written as 1 and 32.
ByteSet EncodeIco(const std::vector<IcoEntry>& entries, int type) {
  ByteSet out;
  ByteWriter w(out);
  w.U16le(0);
  w.U16le(type);
  w.U16le(static_cast<unsigned>(entries.size()));
  std::size_t offset = 6 + 16 * entries.size();
  for (const IcoEntry& e : entries) {
    out.insert(out.end(), {e.widthByte, e.heightByte, e.colourCount, 0});
    w.U16le(1);
    w.U16le(32);
    w.U32le(static_cast<std::uint32_t>(e.image.size()));
    w.U32le(static_cast<std::uint32_t>(offset));
    offset += e.image.size();
  }
  for (const IcoEntry& e : entries) out.insert(out.end(), e.image.begin(), e.image.end());
  return out;
}

// ---- PCX ----
int PcxBytesPerLine(const PcxFixture& s) {
  // An explicit bytesPerLine wins. Otherwise the row is rounded up to an even byte count; for
  // example, 5 pixels at 1 bit is 1 byte, giving 2.
  if (s.bytesPerLine) return s.bytesPerLine;
  const int bytes = (s.width * s.bitsPerPixel + 7) / 8;
  return bytes + (bytes & 1);
}

// A count byte carries the run in its low six bits under 0xC0, so runs stop at 63. A lone byte of
// 0xC0 or above still needs a count, so 0xC5 becomes C1 C5.
ByteSet PcxRle(const std::vector<std::uint8_t>& raw) {
  ByteSet out;
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t run = 1;
    while (i + run < raw.size() && raw[i + run] == raw[i] && run < 63) ++run;
    if (run > 1 || raw[i] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(raw[i]);
    i += run;
  }
  return out;
}

ByteSet EncodePcx(const PcxFixture& s) {
  // The manufacturer byte, version 5 and encoding 1 (RLE) are followed by a window from 0,0 to
  // width-1,height-1 and 72 dpi.
  ByteSet out = {0x0A, 5, 1, static_cast<std::uint8_t>(s.bitsPerPixel)};
  ByteWriter w(out);
  w.U16le(0);
  w.U16le(0);
  w.U16le(s.width - 1);
  w.U16le(s.height - 1);
  w.U16le(72);
  w.U16le(72);
  for (const Rgb& c : s.headerPalette) out.insert(out.end(), c.begin(), c.end());
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(s.planes));
  w.U16le(PcxBytesPerLine(s));
  w.U16le(1);
  // Pads or cuts the header to its fixed 128 bytes before the encoded lines.
  out.resize(128, 0);
  for (const auto& line : s.lines) {
    const ByteSet encoded = PcxRle(line);
    out.insert(out.end(), encoded.begin(), encoded.end());
  }
  // The VGA palette follows optional padding and the marker byte 12.
  if (s.vgaPalette) {
    out.insert(out.end(), s.paddingBeforePalette, 0);
    out.push_back(12);
    for (const Rgb& c : *s.vgaPalette) out.insert(out.end(), c.begin(), c.end());
  }
  return out;
}

// Grey samples fill all three colour bytes; otherwise the first three samples are taken as red,
// green, blue. Alpha is always 255.
Expected FromSamples(const JpegFixture& desc) {
  Expected e = Expected::Filled(desc.width, desc.height, {0, 0, 0, 255});
  for (int i = 0; i < desc.width * desc.height; ++i) {
    const std::uint8_t* s = &desc.samples[static_cast<std::size_t>(i) * desc.components];
    std::uint8_t* d = &e.bgra[static_cast<std::size_t>(i) * 4];
    d[0] = s[desc.components == 1 ? 0 : 2];
    d[1] = s[desc.components == 1 ? 0 : 1];
    d[2] = s[0];
  }
  return e;
}

// Red ramps across, green ramps down, blue runs along the diagonal and a fourth channel cycles 64
// to 127. For width 1024, x=1023 gives 255 and x=512 gives 127; max(1, ...) keeps a width or
// height of 1 from dividing by zero.
std::vector<std::uint8_t> Gradient(int width, int height, int channels) {
  std::vector<std::uint8_t> samples;
  samples.reserve(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int values[4] = {x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1),
                             (x + y) * 255 / std::max(1, width + height - 2),
                             64 + (x * 3 + y) % 64};
      for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::uint8_t>(values[c]));
    }
  }
  return samples;
}

}  // namespace quorvin::codecs::testing
