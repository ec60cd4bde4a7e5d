/*
 * Builds the pictures and option sets that the converter tests run through. Most pictures are
 * drawn by a colour function, Scene or FadingScene, and encoded by the shared codec fixtures as
 * BMP, JPEG, PNG, GIF, PCX, ICO or CUR; the others use palette stripes. Three inputs the converter
 * must refuse carry the message expected for them, while every other picture carries nullptr.
 * TableOptionSets lists size, tolerance and key combinations, and ConverterArguments turns one of
 * them into command-line options.
 */
#include "tests/convert/identity_pictures.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <functional>

#include "codecs/byte_writer.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::convert::test {
namespace {

using codecs::testing::DibFixture;
using codecs::testing::GifFixture;
using codecs::testing::GifImage;
using codecs::testing::IcoEntry;
using codecs::testing::JpegFixture;
using codecs::testing::PcxFixture;
using codecs::testing::PngFixture;
using codecs::testing::Rgb;

using Colour = std::function<std::array<std::uint8_t, 4>(int x, int y)>;  // red, green, blue, alpha

// A flat background (the top-right corner's colour) with a ring and a diagonal band in front of
// it, and soft gradients inside them: the key colour has something to remove and the averaging
// something to blend.
Colour Scene(int w, int h) {
  // For 90 x 90, the centre is (45, 45) and r = 30, so the ring covers squared distances from 400
  // to 900, that is radii from 20 to 30.
  return [w, h](int x, int y) -> std::array<std::uint8_t, 4> {
    const int cx = w / 2, cy = h / 2, r = std::min(w, h) / 3;
    const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
    const bool ring = d2 <= r * r && d2 >= (r * 2 / 3) * (r * 2 / 3);
    // The band follows the diagonal from the top-left corner to the bottom-right; for 90 x 90 it
    // is |x - y| < 9.
    const bool band = std::abs(x * h - y * w) < w * h / 10;
    if (!ring && !band) return {250, 250, 245, 255};
    // Inside a shape, red grows from 40 to the right and green grows from 30 downward. Blue is 200
    // on the ring and 60 on the band alone.
    return {static_cast<std::uint8_t>(40 + 180 * x / w),
            static_cast<std::uint8_t>(30 + 160 * y / h), static_cast<std::uint8_t>(ring ? 200 : 60),
            255};
  };
}

// The scene with straight alpha falling from opaque on the right to clear on the left.
Colour FadingScene(int w, int h) {
  return [w, h, scene = Scene(w, h)](int x, int y) {
    auto c = scene(x, y);
    // Alpha runs from 0 in column 0 to 255 in column w - 1. For w = 90, column 45 gets 255 * 45 /
    // 89 = 128; a one-pixel-wide picture divides by 1 and stays clear.
    c[3] = static_cast<std::uint8_t>(255 * x / std::max(1, w - 1));
    return c;
  };
}

std::vector<std::uint32_t> Argb(int w, int h, const Colour& colour) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto c = colour(x, y);
      // Packed as alpha, red, green, blue from the top byte down, with rows starting at the top.
      pixels.push_back(std::uint32_t{c[3]} << 24 | std::uint32_t{c[0]} << 16 |
                       std::uint32_t{c[1]} << 8 | c[2]);
    }
  }
  return pixels;
}

ByteSet Bmp24(int w, int h) {
  DibFixture desc;
  desc.width = w;
  desc.height = h;
  desc.pixels = Argb(w, h, Scene(w, h));
  return codecs::testing::EncodeBmp(desc);
}

// Eight grey levels and a red: the palette indices run in stripes.
ByteSet Bmp8(int w, int h) {
  DibFixture desc;
  desc.width = w;
  desc.height = h;
  desc.topDown = true;
  desc.bitCount = 8;
  for (int i = 0; i < 8; ++i) {
    // Greys 0, 32, ..., 224 take indices 0 to 7, and the extra entry below is index 8.
    const auto v = static_cast<std::uint8_t>(i * 32);
    desc.palette.push_back({v, v, v});
  }
  desc.palette.push_back({0, 0, 255});  // blue, green, red in a DIB palette
  for (int y = 0; y < h; ++y) {
    // The index changes every three columns and shifts by one every five rows, cycling through all
    // nine entries.
    for (int x = 0; x < w; ++x) desc.pixels.push_back((x / 3 + y / 5) % 9);
  }
  return codecs::testing::EncodeBmp(desc);
}

ByteSet Jpeg(int w, int h, int components) {
  JpegFixture desc;
  desc.width = w;
  desc.height = h;
  desc.components = components;
  desc.quality = 90;
  const Colour scene = Scene(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto c = scene(x, y);
      // A grey JPEG gets the plain mean of the three channels, and a colour one gets interleaved
      // RGB samples.
      if (components == 1) {
        desc.samples.push_back(static_cast<std::uint8_t>((c[0] + c[1] + c[2]) / 3));
      } else {
        desc.samples.insert(desc.samples.end(), {c[0], c[1], c[2]});
      }
    }
  }
  return codecs::testing::EncodeJpeg(desc);
}

ByteSet Png(int w, int h, bool alpha) {
  PngFixture desc;
  desc.width = w;
  desc.height = h;
  // With alpha, the fading scene is written as RGBA; otherwise the scene is written as RGB without
  // its alpha.
  desc.colourType = alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  const Colour colour = alpha ? FadingScene(w, h) : Scene(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto c = colour(x, y);
      desc.samples.insert(desc.samples.end(), {c[0], c[1], c[2]});
      if (alpha) desc.samples.push_back(c[3]);
    }
  }
  return codecs::testing::EncodePng(desc);
}

// A palette PNG whose first entry is fully transparent (tRNS).
ByteSet PalettePngWithTransparency(int w, int h) {
  PngFixture desc;
  desc.width = w;
  desc.height = h;
  desc.colourType = PNG_COLOR_TYPE_PALETTE;
  desc.palette = {{0, 0, 0}, {200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
  // One alpha value per palette entry: entry 0 is clear, entry 2 is half covered, and entries 1
  // and 3 are opaque.
  desc.paletteAlpha = {0, 255, 128, 255};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      desc.samples.push_back(static_cast<std::uint16_t>((x / 4 + y / 4) % 4));
  }
  return codecs::testing::EncodePng(desc);
}

ByteSet Gif(int w, int h) {
  GifFixture desc;
  desc.screenWidth = w;
  desc.screenHeight = h;
  for (int i = 0; i < 16; ++i) {
    // Entry i is (16 i, 255 - 16 i, 7 i), so the transparent entry 3 is (48, 207, 21).
    desc.globalColours.push_back({static_cast<std::uint8_t>(i * 16),
                                  static_cast<std::uint8_t>(255 - i * 16),
                                  static_cast<std::uint8_t>(i * 7)});
  }
  GifImage image;
  image.width = w;
  image.height = h;
  image.transparentIndex = 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      image.indices.push_back(static_cast<std::uint8_t>((x + 2 * y) % 16));
  }
  desc.images.push_back(image);
  return codecs::testing::EncodeGif(desc);
}

// 24-bit PCX: three planes of one byte a pixel.
ByteSet Pcx(int w, int h) {
  PcxFixture desc;
  desc.width = w;
  desc.height = h;
  desc.bitsPerPixel = 8;
  desc.planes = 3;
  const int lineBytes = codecs::testing::PcxBytesPerLine(desc);
  const Colour scene = Scene(w, h);
  for (int y = 0; y < h; ++y) {
    // The bytes past w in each plane stay zero.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes) * 3, 0);
    for (int x = 0; x < w; ++x) {
      const auto c = scene(x, y);
      // Each scan line holds the red, green and blue planes one after another, each lineBytes
      // long.
      for (int p = 0; p < 3; ++p) line[static_cast<std::size_t>(p) * lineBytes + x] = c[p];
    }
    desc.lines.push_back(std::move(line));
  }
  return codecs::testing::EncodePcx(desc);
}

// A 32-bit icon entry with alpha: what the program itself saves, read back in.
IcoEntry IconEntry(int side) {
  DibFixture dib;
  dib.width = side;
  dib.height = side;
  dib.bitCount = 32;
  dib.iconMask = true;
  dib.pixels = Argb(side, side, FadingScene(side, side));
  // One zero per pixel in the AND mask, so transparency comes from alpha alone.
  dib.mask.assign(static_cast<std::size_t>(side) * side, 0);
  IcoEntry entry;
  // The directory's width and height bytes hold the side; only 16, 32 and 48 are used here.
  entry.widthByte = static_cast<std::uint8_t>(side);
  entry.heightByte = static_cast<std::uint8_t>(side);
  entry.image = codecs::testing::EncodeDib(dib);
  return entry;
}

// Bytes that start like no picture format.
ByteSet Noise(std::size_t n) {
  ByteSet bytes(n);
  // A fixed seed gives the same bytes on every run.
  std::uint32_t state = 12345;
  for (auto& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(state >> 16);
  }
  // The first byte is set after the loop so that the start does not depend on the generated
  // values.
  bytes[0] = 'Z';
  return bytes;
}

// A PNG whose header chunk fails its check sum.
ByteSet BrokenPng() {
  ByteSet bytes = Png(20, 20, false);
  // The width starts at offset 16, so byte 19 is its low byte. The check sum stored after IHDR is
  // left as it was.
  bytes[16 + 3] ^= 0x5A;  // the width's low byte, inside IHDR
  return bytes;
}

// A PNG header that claims 60000 x 60000 pixels: each side is allowed, their product is not.
ByteSet HugePng() {
  ByteSet bytes = Png(2, 2, false);
  codecs::ByteWriter w(bytes);
  w.PutU32be(16, 60000);  // width
  w.PutU32be(20, 60000);  // height
  // Unlike BrokenPng, the header must still read as valid after the change, because the refusal
  // expected here is the size message rather than "not a picture". 60000 x 60000 is 3,600,000,000
  // pixels.
  codecs::testing::ResealPngHeader(bytes);
  return bytes;
}

}  // namespace

std::vector<TablePicture> TablePictures() {
  // Covers odd widths, a single pixel, thin strips, palettes, grey, a large JPEG and icon or
  // cursor input. The last field is nullptr for pictures expected to convert.
  std::vector<TablePicture> table = {
      {"bmp24_37x23", "odd.bmp", Bmp24(37, 23), nullptr},
      {"bmp8_palette_130x7", "strip.bmp", Bmp8(130, 7), nullptr},
      {"jpeg_300x200", "photo.jpg", Jpeg(300, 200, 3), nullptr},
      {"jpeg_1600x1200", "large.jpeg", Jpeg(1600, 1200, 3), nullptr},
      {"jpeg_grey_129x61", "grey.jpg", Jpeg(129, 61, 1), nullptr},
      {"png_alpha_90x90", "fade.png", Png(90, 90, true), nullptr},
      {"png_alpha_700x500", "big_fade.png", Png(700, 500, true), nullptr},
      {"png_opaque_500x40", "wide.png", Png(500, 40, false), nullptr},
      {"png_opaque_17x300", "tall.png", Png(17, 300, false), nullptr},
      {"png_1x1", "dot.png", Png(1, 1, false), nullptr},
      {"png_palette_trns_64x48", "palette.png", PalettePngWithTransparency(64, 48), nullptr},
      {"gif_transparent_33x21", "anim.gif", Gif(33, 21), nullptr},
      {"pcx_rgb_45x130", "old.pcx", Pcx(45, 130), nullptr},
      {"ico_48_alpha", "app.ico", codecs::testing::EncodeIco({IconEntry(16), IconEntry(48)}),
       nullptr},
      {"cur_32", "pointer.cur", codecs::testing::EncodeIco({IconEntry(32)}, 2), nullptr},
  };
  // Refused inputs go last, each with a piece of the message expected for it.
  table.push_back({"refused_noise", "noise.jpg", Noise(5000), "not a picture"});
  table.push_back({"refused_broken_png", "broken.png", BrokenPng(), "not a picture"});
  table.push_back({"refused_huge_png", "huge.png", HugePng(), "too large or too much work"});
  return table;
}

std::vector<TableOptions> TableOptionSets() {
  // Fields are the name, icon size, tolerance and an optional key colour; 48 and 16 are the only
  // sizes the command line accepts.
  return {
      {"defaults", 48, 35, std::nullopt},
      {"size16_tolerance60", 16, 60, std::nullopt},
      {"picked_white_tolerance20", 48, 20, MakeColour(255, 255, 255)},
      {"tolerance0", 48, 0, std::nullopt},
      {"size16_tolerance100_picked", 16, 100, MakeColour(30, 200, 30)},
  };
}

QStringList ConverterArguments(const TableOptions& options) {
  QStringList arguments = {QStringLiteral("--size"), QString::number(options.size),
                           QStringLiteral("--tolerance"), QString::number(options.tolerance)};
  if (options.key) {
    // The key becomes six zero-padded upper-case hex digits without '#'. MakeColour(30, 200, 30)
    // gives 1EC81E, and white gives FFFFFF.
    arguments << QStringLiteral("--key")
              << QStringLiteral("%1%2%3")
                     .arg(RedOf(*options.key), 2, 16, QLatin1Char('0'))
                     .arg(GreenOf(*options.key), 2, 16, QLatin1Char('0'))
                     .arg(BlueOf(*options.key), 2, 16, QLatin1Char('0'))
                     .toUpper();
  }
  return arguments;
}

}  // namespace quorvin::convert::test
