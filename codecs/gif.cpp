// GIF through giflib, from memory: the first image, drawn opaque on the logical screen. Pixels the
// image does not cover show the background colour; a transparent index shows its own colour.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "codecs/formats.h"
#include "codecs/limits.h"
#include "codecs/picture_sink.h"

namespace quorvin::codecs {
namespace {

constexpr int kGifWidestCodeSize = 8;  // the widest LZW code size GIF defines: 8-bit pixels

struct MemorySource {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

// Hands giflib what is left; a short read makes giflib report D_GIF_ERR_READ_FAILED.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* source = static_cast<MemorySource*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(std::max(wanted, 0), source->bytes.size() - source->pos);
  if (n == 0) return 0;  // an empty span may have no data pointer at all, which memcpy must not get
  std::memcpy(out, source->bytes.data() + source->pos, n);
  source->pos += n;
  return static_cast<int>(n);
}

// Clear codes in an image's LZW data (`data` starts at its first sub-block), counted without
// decoding it: giflib empties its whole table of 4096 codes at each one, so a stream of nothing
// but clear codes, 3 bits each, would keep it busy for minutes. The code width grows by giflib's
// own rule: one more bit once the codes read since the last clear pass the current width.
std::int64_t CountClearCodes(std::span<const std::uint8_t> data, int codeSize) {
  constexpr int kLargestCode = 4095, kWidestCode = 12;
  if (codeSize < 1 || codeSize > kGifWidestCodeSize) return 0;  // giflib refuses these itself
  const int clear = 1 << codeSize, end = clear + 1;
  int width = codeSize + 1, widthLimit = 1 << width, running = end + 1;
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t pos = 0, blockLeft = 0;
  std::int64_t clears = 0;
  for (;;) {
    while (bitCount < width) {
      if (blockLeft == 0) {
        if (pos >= data.size() || data[pos] == 0) return clears;  // the terminating block
        blockLeft = data[pos++];
      }
      if (pos >= data.size()) return clears;
      bits |= std::uint32_t{data[pos++]} << bitCount;
      bitCount += 8;
      --blockLeft;
    }
    const int code = static_cast<int>(bits & ((1u << width) - 1));
    bits >>= width;
    bitCount -= width;
    if (running < kLargestCode + 2 && ++running > widthLimit && width < kWidestCode) {
      widthLimit <<= 1;
      ++width;
    }
    if (code == end) return clears;
    if (code == clear) {
      if (++clears > kMaxGifClearCodes) return clears;  // no need to read on
      width = codeSize + 1;
      widthLimit = 1 << width;
      running = end + 1;
    }
  }
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// giflib's errors: a file that ends early, a broken one, or memory.
DecodeError ErrorOf(int giflibError) {
  switch (giflibError) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON:
    case D_GIF_ERR_NO_SCRN_DSCR:  // what DGifOpen says when the screen descriptor is cut short
      return DecodeError::kHeaderCutShort;
    case D_GIF_ERR_NOT_ENOUGH_MEM:
      return DecodeError::kOutOfMemory;
    default:
      return DecodeError::kCorruptData;
  }
}
// The LZW code size byte that follows the image descriptor at `at` and its colour table, when the
// file holds it. giflib refuses a size past 8 bits as if the file had ended, which it has not.
std::optional<int> CodeSizeAfter(const MemorySource& source, std::size_t at) {
  constexpr std::size_t kDescriptor = 9, kFlags = 8;
  const std::span<const std::uint8_t> file = source.bytes;
  if (at >= file.size() || file.size() - at <= kDescriptor) return std::nullopt;
  const std::uint8_t flags = file[at + kFlags];
  const std::size_t table = (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 7) + 1) : 0;
  if (file.size() - at - kDescriptor <= table) return std::nullopt;
  return file[at + kDescriptor + table];
}

// Skips extensions up to the first image descriptor. False (with why) when there is none.
bool FindFirstImage(GifFileType* gif, DecodeError* why) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      *why = ErrorOf(gif->Error);
      return false;
    }
    if (type == IMAGE_DESC_RECORD_TYPE) {
      const auto& source = *static_cast<const MemorySource*>(gif->UserData);
      const std::size_t at = source.pos;
      if (DGifGetImageDesc(gif) == GIF_ERROR) {
        const std::optional<int> codeSize = CodeSizeAfter(source, at);
        *why = codeSize && *codeSize > kGifWidestCodeSize ? DecodeError::kGifCodeSize
                                                          : ErrorOf(gif->Error);
        return false;
      }
      return true;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        *why = ErrorOf(gif->Error);
        return false;
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          *why = ErrorOf(gif->Error);
          return false;
        }
      }
      continue;
    }
    *why = DecodeError::kNoImage;
    return false;
  }
}

// Row of the image that the i-th stored row belongs to: interlaced images store every 8th row
// from 0, every 8th from 4, every 4th from 2, then every 2nd from 1.
int InterlacedRow(int i, int height) {
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int rows =
        kStart[pass] < height ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (i < rows) return kStart[pass] + i * kStep[pass];
    i -= rows;
  }
  return height;  // not reached for i < height
}

using Colours = std::array<std::array<std::uint8_t, 4>, 256>;  // BGRA

// The first image, where it lies on the logical screen, and the colours it is drawn with.
struct FirstImage {
  GifImageDesc desc;
  PixelSize screen;
  Colours colours{};
  int colourCount = 0;
  std::array<std::uint8_t, 4> background{0, 0, 0, 255};
};

// Reads up to the first image's descriptor and checks its size against the limits and budgets.
std::optional<FirstImage> OpenFirstImage(GifFileType* gif, DecodeError* why) {
  if (!FindFirstImage(gif, why)) return std::nullopt;
  FirstImage first{gif->Image, {gif->SWidth, gif->SHeight}};
  const GifImageDesc& image = first.desc;
  if (!SizeAllowed(image.Width, image.Height)) {
    *why = DecodeError::kSizeOutOfRange;
    return std::nullopt;
  }
  if (std::int64_t{image.Width} * image.Height > kMaxGifPixels) {
    *why = DecodeError::kGifPixelBudget;
    return std::nullopt;
  }
  // The picture is the logical screen, which clips the image. Some writers leave the screen size
  // 0: then the first image gives it.
  if (first.screen.width == 0 || first.screen.height == 0) {
    first.screen = {image.Left + image.Width, image.Top + image.Height};
  }
  if (!SizeAllowed(first.screen.width, first.screen.height)) {
    *why = DecodeError::kSizeOutOfRange;
    return std::nullopt;
  }
  return first;
}

// The image's colour table (its own, else the screen's) and the screen's background colour.
bool ReadColours(const GifFileType* gif, FirstImage* first) {
  const ColorMapObject* map = first->desc.ColorMap ? first->desc.ColorMap : gif->SColorMap;
  if (map == nullptr) return false;
  first->colourCount = std::clamp(map->ColorCount, 0, 256);
  for (int i = 0; i < first->colourCount; ++i) {
    const GifColorType& c = map->Colors[i];
    first->colours[i] = {c.Blue, c.Green, c.Red, 255};
  }
  if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
    const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
    first->background = {c.Blue, c.Green, c.Red, 255};
  }
  return true;
}

// Draws the image's rows onto the screen's rows in the sink, and the background around them.
class ScreenPainter {
 public:
  ScreenPainter(const FirstImage& first, PictureSink& sink)
      : first_(first),
        image_(first.desc),
        sink_(sink),
        left_(std::min(image_.Left, first.screen.width)),
        right_(std::min(image_.Left + image_.Width, first.screen.width)),
        top_(std::min(image_.Top, first.screen.height)),
        bottom_(std::min(image_.Top + image_.Height, first.screen.height)),
        backgroundRow_(static_cast<std::size_t>(first.screen.width) * 4) {
    // A row of background, made once: a few bytes can declare a huge screen around a tiny image,
    // and its rows of background must not cost a pass each. Image rows keep the background
    // beside the image and have only the image's columns written.
    for (std::size_t i = 0; i < backgroundRow_.size(); i += 4) {
      std::memcpy(&backgroundRow_[i], first.background.data(), 4);
    }
    imageRow_ = backgroundRow_;
  }

  void BackgroundAbove() { BackgroundRows(0, top_); }
  void BackgroundBelow() { BackgroundRows(bottom_, first_.screen.height); }

  // The i-th row of the image as stored (interlaced images store their rows out of order).
  void ImageRow(int i, const GifPixelType* indices) {
    const int y = image_.Top + (image_.Interlace ? InterlacedRow(i, image_.Height) : i);
    if (y >= bottom_) return;
    for (int x = left_; x < right_; ++x) {
      std::memcpy(&imageRow_[static_cast<std::size_t>(x) * 4],
                  first_.colours[indices[x - image_.Left]].data(), 4);
    }
    sink_.Commit(y, imageRow_.data());
  }

 private:
  void BackgroundRows(int from, int to) {
    if (from >= to) return;
    sink_.Commit(from, backgroundRow_.data());
    for (int y = from + 1; y < to; ++y) sink_.CommitRepeat(y);
  }

  const FirstImage& first_;
  const GifImageDesc& image_;
  PictureSink& sink_;
  const int left_, right_, top_, bottom_;  // the part of the screen the image covers
  std::vector<std::uint8_t> backgroundRow_;
  std::vector<std::uint8_t> imageRow_;
};

// Decodes the image's rows into the painter. Running out of data keeps the rows decoded so far
// and says so in `truncated`; a damaged code stream keeps nothing.
DecodeError DecodeRows(GifFileType* gif, const FirstImage& first, ScreenPainter& painter,
                       bool* truncated) {
  const GifImageDesc& image = first.desc;
  std::vector<GifPixelType> line(image.Width);
  int imageRows = 0;
  for (int i = 0; i < image.Height; ++i) {
    if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR) {
      const bool ranOut =
          gif->Error == D_GIF_ERR_READ_FAILED || gif->Error == D_GIF_ERR_EOF_TOO_SOON;
      if (!ranOut) return DecodeError::kCorruptData;
      *truncated = true;
      return imageRows > 0 ? DecodeError::kNone : DecodeError::kPixelsCutShort;
    }
    // An index past the colour table is a broken file, not a colour.
    if (*std::max_element(line.begin(), line.end()) >= first.colourCount) {
      return DecodeError::kGifIndexOutsideTable;
    }
    ++imageRows;
    painter.ImageRow(i, line.data());
  }
  return DecodeError::kNone;
}

}  // namespace

DecodeResult DecodeGif(std::span<const std::uint8_t> file, FitSize fit) {
  MemorySource source{file};
  int openError = 0;
  GifHandle gif(DGifOpen(&source, ReadFromMemory, &openError));
  if (!gif) return NoPicture(ErrorOf(openError));
  DecodeError why = DecodeError::kNone;
  auto first = OpenFirstImage(gif.get(), &why);
  if (!first) return NoPicture(why);
  if (!ReadColours(gif.get(), &*first)) return NoPicture(DecodeError::kGifNoColourTable);

  const PixelSize screen = first->screen;
  const RowOrder order = first->desc.Interlace ? RowOrder::kAnyOrder : RowOrder::kTopDown;
  auto sink = PictureSink::Create(screen, ReducedSize(screen.width, screen.height, fit),
                                  AlphaMeaning::kOpaque, order);
  if (!sink) return NoPicture(DecodeError::kTooLargeToHold);
  // giflib has read the image descriptor and the LZW code size just before the image data.
  const auto imageData = file.subspan(source.pos);
  if (CountClearCodes(imageData, file[source.pos - 1]) > kMaxGifClearCodes) {
    return NoPicture(DecodeError::kGifCodeBudget);
  }
  ScreenPainter painter(*first, *sink);
  painter.BackgroundAbove();
  bool truncated = false;
  why = DecodeRows(gif.get(), *first, painter, &truncated);
  if (why != DecodeError::kNone) return NoPicture(why);
  painter.BackgroundBelow();
  DecodeResult result = WithPicture(sink->Finish(screen));
  result.truncated = truncated;
  return result;
}

}  // namespace quorvin::codecs
