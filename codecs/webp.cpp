// WebP through libwebp: lossy (VP8, with or without an alpha plane) and lossless (VP8L) pictures,
// and the first frame of an animation. libwebp's own rescaler reduces the picture to the fit while
// it decodes, so memory follows the fit, except that a lossless picture is always decoded whole
// inside libwebp: its back references may reach any earlier pixel. Its rescaler weights colour by
// alpha for lossless pictures but not for lossy ones with an alpha plane, where the colour of
// transparent pixels would bleed into the edge; those are decoded whole and reduced here
// (PictureSink averages premultiplied colour). Both stay within kMaxWebpWholeBytes.
//
// Errors: a file that ends early keeps the rows decoded (libwebp's incremental decoder says how
// many); anything libwebp calls broken leaves no picture. The work budget (kMaxWebpWork) is
// checked from the header, before anything is decoded.
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "codecs/byte_reader.h"
#include "codecs/formats.h"
#include "codecs/limits.h"
#include "codecs/picture_sink.h"

namespace quorvin::codecs {
namespace {

DecodeError ErrorOf(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OK:
      return DecodeError::kNone;
    case VP8_STATUS_OUT_OF_MEMORY:
      return DecodeError::kOutOfMemory;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      return DecodeError::kUnsupportedLayout;
    case VP8_STATUS_NOT_ENOUGH_DATA:
      return DecodeError::kHeaderCutShort;
    default:
      return DecodeError::kCorruptData;
  }
}

// What a bitstream costs libwebp, as kMaxWebpWork counts it.
std::int64_t WorkOf(PixelSize size, std::size_t bytes) {
  return std::int64_t{size.width} * size.height +
         kWebpWorkPerByte * static_cast<std::int64_t>(bytes);
}

// The budgets, from what the header states.
DecodeError CheckBudgets(PixelSize size, bool lossless, std::size_t bytes) {
  if (!SizeAllowed(size.width, size.height)) return DecodeError::kSizeOutOfRange;
  if (lossless &&
      std::int64_t{size.width} * size.height * kWebpLosslessBytesPerPixel > kMaxWebpWholeBytes) {
    return DecodeError::kTooLargeToHold;
  }
  if (WorkOf(size, bytes) > kMaxWebpWork) return DecodeError::kWebpWorkBudget;
  return DecodeError::kNone;
}

struct IncrementalDecoder {
  WebPIDecoder* decoder = nullptr;
  ~IncrementalDecoder() {
    if (decoder) WebPIDelete(decoder);
  }
};

// Decodes one bitstream (a whole still file, or an animation frame's data) into `out` x rows of
// BGRA at `dst`, rows `stride` bytes apart, scaled by libwebp from `source` when `out` is smaller.
// Returns kNone when at least one row came out; rows a short file does not reach keep what `dst`
// held.
DecodeError DecodeScaled(std::span<const std::uint8_t> bytes, PixelSize source, PixelSize out,
                         std::uint8_t* dst, std::size_t stride) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return DecodeError::kUnsupportedLayout;
  config.output.colorspace = MODE_BGRA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = dst;
  config.output.u.RGBA.stride = static_cast<int>(stride);
  config.output.u.RGBA.size = stride * static_cast<std::size_t>(out.height);
  if (out != source) {
    config.options.use_scaling = 1;
    config.options.scaled_width = out.width;
    config.options.scaled_height = out.height;
  }
  IncrementalDecoder incremental;
  incremental.decoder = WebPIDecode(nullptr, 0, &config);
  if (!incremental.decoder) return DecodeError::kOutOfMemory;
  const VP8StatusCode status = WebPIUpdate(incremental.decoder, bytes.data(), bytes.size());
  if (status == VP8_STATUS_OK) return DecodeError::kNone;
  if (status != VP8_STATUS_SUSPENDED) return ErrorOf(status);
  // The file ends early: keep the rows it held.
  int rowsDone = 0;
  if (!WebPIDecGetRGB(incremental.decoder, &rowsDone, nullptr, nullptr, nullptr) || rowsDone < 1) {
    return DecodeError::kPixelsCutShort;
  }
  return DecodeError::kNone;
}

// A picture of `size` filled as a short file leaves the rows it never reaches: black, or
// transparent when the picture has alpha.
std::optional<Picture> BlankPicture(PixelSize size, PixelSize declared, AlphaMeaning alpha) {
  const auto bytes = CheckedMul(size.width, size.height, 4);
  if (!bytes || std::int64_t{size.width} * size.height > kMaxHeldPixels) return std::nullopt;
  Picture picture;
  picture.width = size.width;
  picture.height = size.height;
  picture.sourceWidth = declared.width;
  picture.sourceHeight = declared.height;
  picture.alpha = alpha;
  picture.bgra.assign(*bytes, 0);
  if (alpha == AlphaMeaning::kOpaque) {
    for (std::size_t i = 3; i < picture.bgra.size(); i += 4) picture.bgra[i] = 255;
  }
  return picture;
}

// Decodes the bitstream whole, then reduces it with its colour weighted by alpha.
DecodeError DecodeThenReduce(std::span<const std::uint8_t> bytes, PixelSize source, PixelSize out,
                             std::uint8_t* dst, std::size_t stride) {
  if (std::int64_t{source.width} * source.height * kWebpAlphaBytesPerPixel > kMaxWebpWholeBytes) {
    return DecodeError::kTooLargeToHold;
  }
  std::optional<Picture> whole = BlankPicture(source, source, AlphaMeaning::kBlend);
  if (!whole) return DecodeError::kTooLargeToHold;
  const std::size_t wholeStride = static_cast<std::size_t>(source.width) * 4;
  const DecodeError error = DecodeScaled(bytes, source, source, whole->bgra.data(), wholeStride);
  if (error != DecodeError::kNone) return error;
  std::optional<PictureSink> sink =
      PictureSink::Create(source, out, AlphaMeaning::kBlend, RowOrder::kTopDown);
  if (!sink) return DecodeError::kTooLargeToHold;
  for (int y = 0; y < source.height; ++y) sink->Commit(y, &whole->bgra[y * wholeStride]);
  whole.reset();
  const Picture reduced = sink->Finish(source);
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(dst + y * stride, &reduced.bgra[y * rowBytes], rowBytes);
  }
  return DecodeError::kNone;
}

DecodeError DecodeBitstream(std::span<const std::uint8_t> bytes,
                            const WebPBitstreamFeatures& features, PixelSize out, std::uint8_t* dst,
                            std::size_t stride) {
  const PixelSize source{features.width, features.height};
  const bool lossy = features.format != 2;
  if (lossy && features.has_alpha && out != source) {
    return DecodeThenReduce(bytes, source, out, dst, stride);
  }
  return DecodeScaled(bytes, source, out, dst, stride);
}

// A lossless picture's header only hints whether it uses alpha: one that says not may still
// decode to transparent pixels (a palette index past its palette gives transparent black), and
// libwebp's own decoder shows them so.
void BlendWhereTransparent(Picture& picture) {
  for (std::size_t i = 3; i < picture.bgra.size(); i += 4) {
    if (picture.bgra[i] != 255) {
      picture.alpha = AlphaMeaning::kBlend;
      return;
    }
  }
}

DecodeResult DecodeStill(std::span<const std::uint8_t> file, const WebPBitstreamFeatures& features,
                         FitSize fit) {
  const PixelSize size{features.width, features.height};
  const DecodeError refused = CheckBudgets(size, features.format == 2, file.size());
  if (refused != DecodeError::kNone) return NoPicture(refused);
  const AlphaMeaning alpha = features.has_alpha ? AlphaMeaning::kBlend : AlphaMeaning::kOpaque;
  std::optional<Picture> picture =
      BlankPicture(ReducedSize(size.width, size.height, fit), size, alpha);
  if (!picture) return NoPicture(DecodeError::kTooLargeToHold);
  const DecodeError error =
      DecodeBitstream(file, features, {picture->width, picture->height}, picture->bgra.data(),
                      static_cast<std::size_t>(picture->width) * 4);
  if (error != DecodeError::kNone) return NoPicture(error);
  BlendWhereTransparent(*picture);
  return WithPicture(std::move(*picture));
}

// ---- Animations ----

// The file up to the end of its first frame (ANMF chunk), or all of it when it has none or ends
// inside it. libwebp's demuxer indexes every frame of what it is given, a record each; an
// animation of millions of tiny frames must not make it allocate for all of them.
std::span<const std::uint8_t> UpToFirstFrame(std::span<const std::uint8_t> file) {
  constexpr std::size_t kRiffHeader = 12, kChunkHeader = 8;
  std::size_t pos = kRiffHeader;
  while (pos <= file.size() && file.size() - pos >= kChunkHeader) {
    ByteReader reader(file, pos);
    const std::span<const std::uint8_t> fourcc = reader.Bytes(4);
    const std::uint64_t payload = reader.U32le();
    const std::uint64_t next = pos + kChunkHeader + payload + (payload & 1);
    if (std::equal(fourcc.begin(), fourcc.end(), "ANMF")) {
      return file.first(static_cast<std::size_t>(std::min<std::uint64_t>(next, file.size())));
    }
    if (next > file.size()) break;
    pos = static_cast<std::size_t>(next);
  }
  return file;
}

struct Demuxer {
  WebPDemuxer* demux = nullptr;
  WebPIterator frame{};
  bool hasFrame = false;
  ~Demuxer() {
    if (hasFrame) WebPDemuxReleaseIterator(&frame);
    if (demux) WebPDemuxDelete(demux);
  }
};

// Where a frame lands on the reduced canvas: its edges scaled as the canvas is, so that frames
// side by side still meet.
struct FrameRect {
  int x0, y0, x1, y1;
};

// A frame covers at least one pixel however small it becomes, so that its data is decoded, and
// a broken frame refused, at every fit alike; none reaches past the canvas.
FrameRect ScaledRect(const WebPIterator& frame, PixelSize canvas, PixelSize out) {
  auto scale = [](std::int64_t v, int from, int to) {
    return static_cast<int>(std::min<std::int64_t>((v * to + from / 2) / from, to));
  };
  auto span = [&](int offset, int length, int from, int to, int& first, int& end) {
    first = std::min(scale(offset, from, to), to - 1);
    end = std::clamp(scale(std::int64_t{offset} + length, from, to), first + 1, to);
  };
  FrameRect rect{};
  span(frame.x_offset, frame.width, canvas.width, out.width, rect.x0, rect.x1);
  span(frame.y_offset, frame.height, canvas.height, out.height, rect.y0, rect.y1);
  return rect;
}

// The first frame on its canvas: where it does not reach, the canvas is transparent (the
// background colour the file states is only a hint, which viewers ignore).
DecodeResult DecodeFirstFrame(std::span<const std::uint8_t> file, FitSize fit) {
  const std::span<const std::uint8_t> head = UpToFirstFrame(file);
  WebPData data{head.data(), head.size()};
  Demuxer d;
  WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
  d.demux = WebPDemuxPartial(&data, &state);
  if (!d.demux) {
    return NoPicture(state == WEBP_DEMUX_PARSING_HEADER ? DecodeError::kHeaderCutShort
                                                        : DecodeError::kCorruptData);
  }
  const PixelSize canvas{static_cast<int>(WebPDemuxGetI(d.demux, WEBP_FF_CANVAS_WIDTH)),
                         static_cast<int>(WebPDemuxGetI(d.demux, WEBP_FF_CANVAS_HEIGHT))};
  if (!SizeAllowed(canvas.width, canvas.height)) return NoPicture(DecodeError::kSizeOutOfRange);
  d.hasFrame = WebPDemuxGetFrame(d.demux, 1, &d.frame) != 0;
  if (!d.hasFrame) {
    return NoPicture(state == WEBP_DEMUX_DONE ? DecodeError::kNoImage
                                              : DecodeError::kPixelsCutShort);
  }
  const std::span<const std::uint8_t> bitstream(d.frame.fragment.bytes, d.frame.fragment.size);
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(bitstream.data(), bitstream.size(), &features);
  if (status != VP8_STATUS_OK) return NoPicture(ErrorOf(status));
  const PixelSize frameSize{features.width, features.height};
  const DecodeError refused = CheckBudgets(frameSize, features.format == 2, bitstream.size());
  if (refused != DecodeError::kNone) return NoPicture(refused);

  const bool coversCanvas = d.frame.x_offset == 0 && d.frame.y_offset == 0 &&
                            frameSize.width == canvas.width && frameSize.height == canvas.height;
  const AlphaMeaning alpha =
      features.has_alpha || !coversCanvas ? AlphaMeaning::kBlend : AlphaMeaning::kOpaque;
  std::optional<Picture> picture =
      BlankPicture(ReducedSize(canvas.width, canvas.height, fit), canvas, alpha);
  if (!picture) return NoPicture(DecodeError::kTooLargeToHold);
  const PixelSize out{picture->width, picture->height};
  const FrameRect rect = ScaledRect(d.frame, canvas, out);
  const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  std::uint8_t* origin = picture->bgra.data() + static_cast<std::size_t>(rect.y0) * stride +
                         static_cast<std::size_t>(rect.x0) * 4;
  const PixelSize scaled{rect.x1 - rect.x0, rect.y1 - rect.y0};
  const PixelSize frameOut{std::min(scaled.width, frameSize.width),
                           std::min(scaled.height, frameSize.height)};
  const DecodeError error = DecodeBitstream(bitstream, features, frameOut, origin, stride);
  if (error != DecodeError::kNone) return NoPicture(error);
  BlendWhereTransparent(*picture);
  return WithPicture(std::move(*picture));
}

}  // namespace

DecodeResult DecodeWebp(std::span<const std::uint8_t> file, FitSize fit) {
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(file.data(), file.size(), &features);
  if (status != VP8_STATUS_OK) return NoPicture(ErrorOf(status));
  return features.has_animation ? DecodeFirstFrame(file, fit) : DecodeStill(file, features, fit);
}

}  // namespace quorvin::codecs
