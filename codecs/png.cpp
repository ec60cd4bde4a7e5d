// PNG through libpng's progressive reader, which hands over one row at a time: a large picture is
// reduced as its rows arrive and never held whole, and a file that ends early still delivers
// every row its data holds. Every colour type and depth becomes 8-bit RGB(A); 16-bit samples are
// rounded to 8 bits; a gAMA chunk is honoured the way libpng's simplified reader does for 8-bit
// output (corrected to a 2.2 display). Interlaced files go to the reducer pass by pass, so they
// need no full-size buffer either.
//
// Errors: a file that ends early keeps the rows decoded and says it was cut short (rows are
// counted: a file that lacks only its IEND chunk is whole); any error libpng reports (a bad CRC,
// broken compressed data, an illegal header) leaves no picture. A header whose image data would
// inflate and expand to more than kMaxPngWorkBytes is refused before anything is inflated.
#include <png.h>

#include <cstring>
#include <memory>

#include "codecs/formats.h"
#include "codecs/limits.h"
#include "codecs/picture_sink.h"

namespace quorvin::codecs {
namespace {

// Ancillary chunks that do not change the pixels as drawn here; libpng skips them unread.
// libpng takes them as one string of 5-byte entries: four letters and a NUL.
constexpr png_byte kIgnoredChunks[] =
    "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf\0tIME\0pHYs\0hIST\0bKGD\0";
constexpr int kIgnoredChunkCount = (sizeof kIgnoredChunks - 1) / 5;
static_assert((sizeof kIgnoredChunks - 1) % 5 == 0);

struct PngDecoder {
  png_structp png = nullptr;
  png_infop info = nullptr;
  FitSize fit;
  PixelSize size;
  bool interlaced = false;
  std::uint64_t bitsPerPixel = 0;   // as stored, before the transformations
  std::uint64_t idatBytesFed = 0;   // compressed image data handed to libpng so far
  std::uint64_t inflatedBytes = 0;  // what it has inflated from them, filter bytes included
  std::uint64_t rowsExpected = 0;   // rows of every pass
  std::uint64_t rowsDelivered = 0;
  std::optional<PictureSink> sink;
  DecodeError error = DecodeError::kNone;

  ~PngDecoder() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

PngDecoder* DecoderOf(png_structp png) {
  return static_cast<PngDecoder*>(png_get_progressive_ptr(png));
}

// Every error libpng reports itself is broken data; ours set the reason first.
[[noreturn]] void OnError(png_structp png, png_const_charp) {
  auto* d = static_cast<PngDecoder*>(png_get_error_ptr(png));
  if (d->error == DecodeError::kNone) d->error = DecodeError::kCorruptData;
  png_longjmp(png, 1);
}

[[noreturn]] void Refuse(png_structp png, DecodeError error) {
  DecoderOf(png)->error = error;
  png_error(png, DecodeErrorName(error));
}

// Bytes the image data inflates to: each row of each pass (interlaced files store seven smaller
// pictures) with its filter byte.
std::uint64_t InflatedBytes(png_structp png, png_infop info) {
  const std::uint64_t width = png_get_image_width(png, info);
  const std::uint64_t height = png_get_image_height(png, info);
  const std::uint64_t bitsPerPixel =
      std::uint64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
  auto rowBytes = [&](std::uint64_t columns) { return 1 + (columns * bitsPerPixel + 7) / 8; };
  if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) return height * rowBytes(width);
  std::uint64_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const std::uint64_t columns = PNG_PASS_COLS(width, pass);
    const std::uint64_t rows = PNG_PASS_ROWS(height, pass);
    if (columns > 0) total += rows * rowBytes(columns);
  }
  return total;
}

// Rows libpng hands over for the whole picture: one per row, or per row of each non-empty pass.
std::uint64_t RowsExpected(png_structp png, png_infop info) {
  const std::uint64_t width = png_get_image_width(png, info);
  const std::uint64_t height = png_get_image_height(png, info);
  if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) return height;
  std::uint64_t total = 0;
  for (int pass = 0; pass < 7; ++pass) {
    if (PNG_PASS_COLS(width, pass) > 0) total += PNG_PASS_ROWS(height, pass);
  }
  return total;
}

void OnWarning(png_structp, png_const_charp) {}

// Sets up the transformations to 8-bit RGB or RGBA, libpng's own order, which costs no pass over
// the row for the commonest files. True when the picture has alpha.
bool RequestRgb(png_structp png, png_infop info) {
  const int colourType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  // An sRGB chunk already says the samples are sRGB; a lone gAMA chunk is corrected to it.
  double fileGamma = 0;
  if (!png_get_valid(png, info, PNG_INFO_sRGB) && png_get_gAMA(png, info, &fileGamma) &&
      fileGamma > 0) {
    png_set_gamma(png, PNG_DEFAULT_sRGB, fileGamma);
  }
  return hasAlpha;
}

// After the header: check it, choose the transformations and make the sink. Errors longjmp.
void OnInfo(png_structp png, png_infop info) {
  PngDecoder* d = DecoderOf(png);
  const auto width = png_get_image_width(png, info);
  const auto height = png_get_image_height(png, info);
  if (!SizeAllowed(width, height)) Refuse(png, DecodeError::kSizeOutOfRange);
  d->size = {static_cast<int>(width), static_cast<int>(height)};
  d->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  const std::uint64_t inflated = InflatedBytes(png, info);  // before the transformations
  d->rowsExpected = RowsExpected(png, info);
  d->bitsPerPixel = std::uint64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
  const bool hasAlpha = RequestRgb(png, info);
  // What libpng inflates, and then hands over as 8-bit RGB or RGBA: a 1-bit picture inflates to
  // little, but every one of its pixels is expanded, handed over and reduced.
  const std::uint64_t rowsHandedOver = std::uint64_t{width} * height * (hasAlpha ? 4 : 3);
  if (inflated + rowsHandedOver > kMaxPngWorkBytes) Refuse(png, DecodeError::kPngWorkBudget);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * (hasAlpha ? 4 : 3)) {
    Refuse(png, DecodeError::kUnsupportedLayout);
  }
  d->sink = PictureSink::Create(d->size, ReducedSize(d->size.width, d->size.height, d->fit),
                                hasAlpha ? AlphaMeaning::kBlend : AlphaMeaning::kOpaque,
                                d->interlaced ? RowOrder::kAnyOrder : RowOrder::kTopDown,
                                hasAlpha ? PixelLayout::kRgba : PixelLayout::kRgb);
  if (!d->sink) Refuse(png, DecodeError::kTooLargeToHold);
}

// Without libpng's interlace handling each Adam7 pass arrives as its own smaller picture, and
// `rowNumber` counts rows within the pass.
void OnRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int pass) {
  PngDecoder* d = DecoderOf(png);
  const std::uint64_t columns =
      d->interlaced ? PNG_PASS_COLS(d->size.width, pass) : std::uint64_t(d->size.width);
  d->inflatedBytes += 1 + (columns * d->bitsPerPixel + 7) / 8;
  ++d->rowsDelivered;
  if (row == nullptr || !d->sink) return;
  if (!d->interlaced) {
    d->sink->Commit(static_cast<int>(rowNumber), row);
    return;
  }
  d->sink->CommitSparse(static_cast<int>(PNG_ROW_FROM_PASS_ROW(rowNumber, pass)),
                        static_cast<int>(PNG_PASS_START_COL(pass)), 1 << PNG_PASS_COL_SHIFT(pass),
                        static_cast<int>(PNG_PASS_COLS(d->size.width, pass)), row);
}

void OnEnd(png_structp, png_infop) {}

// True when the IHDR chunk states a size this program refuses. Read before libpng sees the file,
// whose own check of the same size would only say "invalid IHDR".
bool StatesSizeOutOfRange(std::span<const std::uint8_t> file) {
  constexpr std::size_t kIhdrType = 12, kIhdrWidth = 16, kIhdrHeight = 20;
  if (file.size() < kIhdrHeight + 4 || std::memcmp(&file[kIhdrType], "IHDR", 4) != 0) return false;
  auto bigEndian32 = [&](std::size_t at) {
    return std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 |
           std::uint32_t{file[at + 2]} << 8 | file[at + 3];
  };
  return !SizeAllowed(bigEndian32(kIhdrWidth), bigEndian32(kIhdrHeight));
}

// Compressed data can also cost time without inflating to anything: zlib takes about a second
// for 100 MiB of empty deflate blocks. Real image data never is much larger than what it inflates
// to (stored blocks add 5 bytes in 65535, fixed codes at most 1 bit in 8), so data that is larger
// by more than an eighth and a few MiB is refused as it is fed.
constexpr std::uint64_t kIdatSlack = 4 << 20;
constexpr std::size_t kIdatSlice = 1 << 20;

void CheckIdatRatio(PngDecoder* d) {
  if (d->idatBytesFed > d->inflatedBytes + d->inflatedBytes / 8 + kIdatSlack) {
    Refuse(d->png, DecodeError::kPngIdleData);
  }
}

// Hands the file to libpng chunk by chunk, image data a slice at a time, watching the ratio
// above. libpng's progressive reader takes its input in pieces of any size.
void Feed(PngDecoder* d, std::span<const std::uint8_t> file) {
  auto feed = [d](std::span<const std::uint8_t> bytes) {
    png_process_data(d->png, d->info, const_cast<png_bytep>(bytes.data()), bytes.size());
  };
  constexpr std::size_t kSignature = 8, kChunkFrame = 12;  // length, type, CRC
  std::size_t pos = std::min(kSignature, file.size());
  feed(file.first(pos));
  while (file.size() - pos >= kChunkFrame) {
    const std::size_t length = std::uint32_t{file[pos]} << 24 | std::uint32_t{file[pos + 1]} << 16 |
                               std::uint32_t{file[pos + 2]} << 8 | file[pos + 3];
    const std::size_t end = pos + std::min(length, file.size() - pos - kChunkFrame) + kChunkFrame;
    const bool imageData = std::memcmp(&file[pos + 4], "IDAT", 4) == 0;
    for (std::size_t at = pos; at < end; at += kIdatSlice) {
      const std::size_t n = std::min(kIdatSlice, end - at);
      feed(file.subspan(at, n));
      if (imageData) {
        d->idatBytesFed += n;
        CheckIdatRatio(d);
      }
    }
    pos = end;
  }
  feed(file.subspan(pos));
}

// The whole read. May longjmp out of any libpng call, so it keeps no objects with destructors.
void Read(PngDecoder* d, std::span<const std::uint8_t> file) {
  png_structp png = d->png;
  png_set_progressive_read_fn(png, d, OnInfo, OnRow, OnEnd);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_benign_errors(png, 1);
  // Every chunk's CRC is checked; zlib's own Adler-32 over the same data adds nothing but time.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, kIgnoredChunkCount);
  // libpng only reads from what it is given; a file that ends early just stops delivering rows.
  Feed(d, file);
}

}  // namespace

DecodeResult DecodePng(std::span<const std::uint8_t> file, FitSize fit) {
  if (StatesSizeOutOfRange(file)) return NoPicture(DecodeError::kSizeOutOfRange);
  auto d = std::make_unique<PngDecoder>();
  d->fit = fit;
  d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, d.get(), OnError, OnWarning);
  if (!d->png) return NoPicture(DecodeError::kOutOfMemory);
  d->info = png_create_info_struct(d->png);
  if (!d->info) return NoPicture(DecodeError::kOutOfMemory);
  if (setjmp(png_jmpbuf(d->png)) != 0) return NoPicture(d->error);
  Read(d.get(), file);
  if (!d->sink) return NoPicture(DecodeError::kHeaderCutShort);
  if (d->sink->rowsCommitted() == 0) return NoPicture(DecodeError::kPixelsCutShort);
  DecodeResult result = WithPicture(d->sink->Finish(d->size));
  result.truncated = d->rowsDelivered < d->rowsExpected;
  return result;
}

}  // namespace quorvin::codecs
