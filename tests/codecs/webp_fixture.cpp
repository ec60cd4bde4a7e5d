#include "tests/codecs/webp_fixture.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>
#include <random>
#include <stdexcept>

namespace quorvin::codecs::testing {
namespace {

struct EncodedPicture {
  WebPPicture picture;
  WebPMemoryWriter writer;
  EncodedPicture() {
    WebPPictureInit(&picture);
    WebPMemoryWriterInit(&writer);
  }
  ~EncodedPicture() {
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
  }
};

ByteSet Encode(WebPConfig& config, EncodedPicture& e) {
  e.picture.writer = WebPMemoryWrite;
  e.picture.custom_ptr = &e.writer;
  if (!WebPEncode(&config, &e.picture)) throw std::runtime_error("WebPEncode failed");
  return ByteSet(e.writer.mem, e.writer.mem + e.writer.size);
}

}  // namespace

ByteSet LargeWebp(int width, int height, WebpContent content, bool lossless, bool alpha,
                  int quality) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp version mismatch");
  config.method = 0;
  config.lossless = lossless ? 1 : 0;
  config.quality = static_cast<float>(quality);
  config.alpha_quality = 100;
  // One segment keeps the macroblock headers of 16383 x 16383 inside the 512 KiB that a lossy
  // file's first partition may take.
  config.segments = 1;
  EncodedPicture e;
  e.picture.width = width;
  e.picture.height = height;
  const bool flatYuv = content == WebpContent::kFlat && !lossless;
  e.picture.use_argb = flatYuv ? 0 : 1;
  e.picture.colorspace = alpha ? WEBP_YUV420A : WEBP_YUV420;
  if (!WebPPictureAlloc(&e.picture)) throw std::runtime_error("WebPPictureAlloc failed");
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  if (flatYuv) {
    const std::size_t chroma = static_cast<std::size_t>(e.picture.uv_stride) * ((height + 1) / 2);
    std::memset(e.picture.y, 128, static_cast<std::size_t>(e.picture.y_stride) * height);
    std::memset(e.picture.u, 128, chroma);
    std::memset(e.picture.v, 128, chroma);
    if (alpha) std::memset(e.picture.a, 200, static_cast<std::size_t>(e.picture.a_stride) * height);
    return Encode(config, e);
  }
  std::mt19937 random(25);
  for (std::size_t i = 0; i < pixels; ++i) {
    const auto x = static_cast<std::uint32_t>(i % static_cast<std::size_t>(width));
    const auto y = static_cast<std::uint32_t>(i / static_cast<std::size_t>(width));
    const std::uint32_t argb =
        content == WebpContent::kNoise ? random()
        : content == WebpContent::kGradient
            ? 0xC8000000u | (x & 255) << 16 | (y & 255) << 8 | ((x + y) >> 4 & 255)
            : 0xC8808080u;
    e.picture.argb[i] = alpha ? argb : argb | 0xFF000000u;
  }
  return Encode(config, e);
}

ByteSet EncodeWebp(const WebpFixture& desc) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp version mismatch");
  config.lossless = desc.lossless ? 1 : 0;
  config.quality = desc.lossless ? 50 : static_cast<float>(desc.quality);
  config.exact = 1;  // keep the colour of transparent pixels
  config.alpha_quality = 100;
  EncodedPicture e;
  e.picture.use_argb = desc.lossless ? 1 : 0;
  e.picture.width = desc.picture.width;
  e.picture.height = desc.picture.height;
  std::vector<std::uint8_t> bgra = desc.picture.bgra;
  if (!desc.alpha) {
    for (std::size_t i = 3; i < bgra.size(); i += 4) bgra[i] = 255;
  }
  const int stride = desc.picture.width * 4;
  const bool imported = desc.alpha ? WebPPictureImportBGRA(&e.picture, bgra.data(), stride)
                                   : WebPPictureImportBGRX(&e.picture, bgra.data(), stride);
  if (!imported) throw std::runtime_error("WebPPictureImport failed");
  return Encode(config, e);
}

ByteSet EncodeWebpAnimation(int width, int height, const std::vector<WebpFrame>& frames) {
  WebPMux* mux = WebPMuxNew();
  WebPMuxSetCanvasSize(mux, width, height);
  WebPMuxAnimParams params{0, 0};  // transparent background, loop for ever
  WebPMuxSetAnimationParams(mux, &params);
  std::vector<ByteSet> bitstreams;
  bitstreams.reserve(frames.size());
  for (const WebpFrame& frame : frames) {
    bitstreams.push_back(EncodeWebp(frame.image));
    WebPMuxFrameInfo info{};
    info.bitstream = {bitstreams.back().data(), bitstreams.back().size()};
    info.x_offset = frame.x;
    info.y_offset = frame.y;
    info.duration = 100;
    info.id = WEBP_CHUNK_ANMF;
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = WEBP_MUX_NO_BLEND;
    if (WebPMuxPushFrame(mux, &info, 1) != WEBP_MUX_OK) throw std::runtime_error("bad frame");
  }
  WebPData assembled{};
  const WebPMuxError error = WebPMuxAssemble(mux, &assembled);
  WebPMuxDelete(mux);
  if (error != WEBP_MUX_OK) throw std::runtime_error("WebPMuxAssemble failed");
  ByteSet out(assembled.bytes, assembled.bytes + assembled.size);
  WebPDataClear(&assembled);
  return out;
}

}  // namespace quorvin::codecs::testing
