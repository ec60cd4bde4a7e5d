#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quorvin::codecs {

// No header is trusted: every decoder checks its dimensions against these before it allocates.

// Largest width or height of any picture. GIF and ICO cannot store more, JPEG stops at 65500, and
// a 100000 x 100000 "bomb" header is refused here without touching its data.
inline constexpr int kMaxSide = 65535;

// Largest number of source pixels a picture may have (16384 x 16384). Rows are reduced as they
// arrive, so this does not bound memory; the work budgets below bound the time.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

// Largest number of pixels held in memory at once: the decoded picture itself (a full-size decode
// or an icon entry) or the accumulators of a reduction. 64 Mi pixels are 256 MiB of BGRA.
inline constexpr std::int64_t kMaxHeldPixels = std::int64_t{1} << 26;

// Largest side an ICO/CUR directory entry can state (its byte 0 means 256). Entries up to this
// size are always decoded exactly.
inline constexpr int kLargestIconSide = 256;

// Largest ICO/CUR directory. Real icons have a few dozen entries; 65535 is what the count field
// can say, and a directory that long is not an icon.
inline constexpr int kMaxIcoEntries = 1024;

// ---- Work and memory budgets ----
// Within the size limits above a few compressed bytes can still ask for minutes of work or a
// large buffer. Each decoder counts the work an input makes it do and stops with no picture past
// these budgets, so that no file of at most 256 MiB keeps the decode call busy for more than
// about a second (Release build, a 2-core machine of 2026) or adds more than 256 MiB to the
// program's peak memory. Each value sits above what any real picture within the size limits
// needs; `make bench` prints the slowest hostile input next to them. The times quoted are CPU
// times of the worst input a budget admits, measured on a busy machine.

// Memory libjpeg may use for its whole-image buffers: a progressive or multi-scan file keeps
// every DCT coefficient, 128 bytes a block. 224 MiB holds a 50 MP colour photo as cameras and
// editors write it (4:2:0 up to 78 MP, 4:2:2 up to 58 MP, 4:4:4 up to 39 MP, grey up to 117 MP);
// beyond it libjpeg stops with an error instead of allocating. Baseline files need no such
// buffer.
inline constexpr long kMaxJpegMemory = 224L * 1024 * 1024;

// Progressive JPEG files with more scans than this are hostile: cameras and editors write about
// 10, and each scan re-reads the picture.
inline constexpr int kMaxJpegScans = 500;

// Coefficient blocks decoded, summed over the scans of a JPEG file: the work of its entropy
// decoding. A baseline photo counts its blocks once; a progressive one about five times (its 10
// scans cover each block of Y five times, of Cb and Cr four). A 50 MP progressive 4:2:0 photo
// counts 5.5 M, a 268 MP (16384 x 16384) baseline 4:4:4 picture 12.6 M. Refinement scans that
// hold nothing but end-of-band runs cost the most per block: 16 M of them take 0.8 s.
inline constexpr std::int64_t kMaxJpegBlockScans = 16'000'000;

// Bytes a PNG file inflates to (filter bytes and every interlace pass included) plus the bytes of
// its rows as libpng hands them over, expanded to 8-bit RGB or RGBA: a 1-bit picture inflates to
// little, but each of its pixels is expanded, handed over and reduced. Known from the header, so
// an input over it is refused before anything is inflated. 448 MiB admits 8-bit RGB up to 78 MP
// (6 bytes a pixel), RGBA up to 58 MP, 16-bit RGB up to 52 MP, grey and palette up to 117 MP,
// 1-bit grey up to 150 MP. A real 50 MP RGB photo takes about 0.7 s, most of it in zlib; the
// costliest input inside the budget, 150 MP of interlaced 1-bit zeros, 0.6 s.
inline constexpr std::uint64_t kMaxPngWorkBytes = std::uint64_t{448} << 20;

// Pixels of a GIF image: each costs giflib a walk of its LZW code's chain. 100 M admits 10000 x
// 10000, far beyond any real GIF, and takes 0.7 s (interlaced, one colour).
inline constexpr std::int64_t kMaxGifPixels = 100'000'000;

// Clear codes in a GIF image's LZW data. giflib empties its table of 4096 codes at each, about a
// microsecond, and a clear code takes 3 bits: 256 MiB of them would take giflib minutes. Encoders
// clear when the table is full, every 4000 codes or so; those that keep codes short clear every
// 250 codes, 400 000 times in a picture of kMaxGifPixels. A million take 0.35 s.
inline constexpr std::int64_t kMaxGifClearCodes = 1'000'000;

// Pixels expanded from a BMP file or an icon's bitmap image (uncompressed, so its pixels are in
// the file): 1-bit 16384 x 16384 is 32 MiB of file and 268 M pixels. 160 M admits 12600 x 12600
// (0.2 s as a BMP, 0.3 s as an icon with its mask).
inline constexpr std::int64_t kMaxBitmapExpandedPixels = 160'000'000;

// Bytes a PCX file expands to: its run-length decoded scanlines (every plane, padding included)
// plus 4 bytes a pixel. A run of 63 bytes costs 2 bytes of file, and a scanline may be 65535
// bytes a plane even for a narrow picture. 640 MiB admits 65535 x 2275 in four 1-bit planes
// (0.7 s), 1-bit 65535 x 2400 (0.1 s); 1-bit 65535 x 4096 is refused.
inline constexpr std::uint64_t kMaxPcxExpandedBytes = std::uint64_t{640} << 20;

// Work libwebp does for a WebP image (a still picture, or an animation's first frame): one unit a
// pixel of its bitstream, plus kWebpWorkPerByte a byte of the file. A flat lossy picture costs
// little per pixel: the largest WebP, 16383 x 16383 in 550 KiB, takes 1.1 s reduced to 128 x 128.
// Densely coded pictures cost more per pixel but need the bytes to say it: lossy noise, the
// costliest per unit (2.7 to 3.1 ns), takes 1.0 s at 4700 x 4700 in 13 MiB, inside; 4900 x 4900
// in 14 MiB is refused. A real 50 MP photo of up to 13 MiB is inside.
inline constexpr std::int64_t kWebpWorkPerByte = 30;
inline constexpr std::int64_t kMaxWebpWork = 450'000'000;

// Memory for a WebP picture decoded whole, whatever the fit: a lossless one is held inside libwebp
// while it decodes (its back references may reach any earlier pixel), 4 bytes a pixel; a lossy one
// with an alpha plane is decoded whole to be reduced here (libwebp's rescaler would let the colour
// of transparent pixels bleed into the edge): 4 bytes a pixel of BGRA and 1 of alpha plane.
// 240 MiB keeps the peak rise under 256 MiB: lossless up to 62 MP (7900 x 7900 of gradients takes
// 0.6 s and 238 MiB), lossy with alpha up to 50 MP (6800 x 6800 takes 0.65 s and 226 MiB).
inline constexpr std::int64_t kMaxWebpWholeBytes = std::int64_t{240} << 20;
inline constexpr std::int64_t kWebpLosslessBytesPerPixel = 4;
inline constexpr std::int64_t kWebpAlphaBytesPerPixel = 5;

// ---- SVG ----
// SVG is drawn by Qt SVG (platform/svg_document.h, svg_rendering.h), not decoded here, but its
// budgets live with the others. Qt's renderer cannot be stopped once it draws, so everything
// that bounds its work is checked before: the document's size, its elements (each <use> counting
// what it draws again), their nesting, and the drawing's cost as a first pass over it measures.

// Bytes of an SVG file. Icons and logos take a few KiB to a few hundred; drawings with pictures
// inside a few MiB.
inline constexpr std::size_t kMaxSvgBytes = std::size_t{8} << 20;

// Elements the drawing visits, each <use> counting everything it draws again.
inline constexpr std::int64_t kMaxSvgElements = 50'000;

// Characters of text the drawing lays out, each <use> counting the text it draws again. Qt lays
// text out in both passes of a drawing (measuring its cost, then drawing), 0.5 us a character
// each time; a logo's words take a few dozen.
inline constexpr std::int64_t kMaxSvgTextCharacters = 20'000;

// Rules of an SVG's style sheets times its elements. Qt SVG matches every rule whose selector
// names no element or id (a class, "*") against every element as it reads the document, about
// 0.1 us a pair for a class, 0.45 us for "*": a 460 KiB file of 20000 "*" rules and 5000 elements
// kept it busy for more than five minutes. Drawings exported with a style sheet have a few
// hundred rules for a few thousand elements.
inline constexpr std::int64_t kMaxSvgStyleMatches = 2'000'000;

// Elements nested in elements, <use> included. Qt draws nested groups by recursion, and a
// program's other threads may have as little as 1 MiB of stack.
inline constexpr int kMaxSvgDepth = 256;

// Pictures an SVG holds inside itself (<image> with a data: URL). Each is read by the decoders
// here, within their budgets (the slowest input they admit takes about a second), reduced to
// kSvgPictureSide and handed to Qt SVG as a PNG made here. Pictures past these are left out.
inline constexpr int kMaxSvgPictures = 2;
inline constexpr int kSvgPictureSide = 1024;

// The largest side an SVG is drawn at: a fit larger than this, or an SVG whose own size is, is
// drawn at this size (keeping its shape).
inline constexpr int kMaxSvgSide = 4096;

// What drawing an SVG may cost Qt's raster engine, as platform/svg_draw_cost.h measures it before
// anything is drawn: about a pixel of gradient fill a unit. The drawings that cost the most per
// unit (paths criss-crossing the picture, dense dashes, strokes far wider than the picture, at 48
// to 1024 pixels) took up to 3 ns a unit, so the slowest drawing inside takes about 1.5 s; each of
// the 944 SVGs of resvg's tests costs less than 2 M at 300 pixels, 0.2 ms to draw.
inline constexpr double kMaxSvgDrawCost = 500'000'000;

// a * b, or nothing when the product does not fit.
inline std::optional<std::size_t> CheckedMul(std::size_t a, std::size_t b) {
  std::size_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

inline std::optional<std::size_t> CheckedMul(std::size_t a, std::size_t b, std::size_t c) {
  auto ab = CheckedMul(a, b);
  return ab ? CheckedMul(*ab, c) : std::nullopt;
}

// True when a picture of this size may be decoded at all.
inline bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

}  // namespace quorvin::codecs
