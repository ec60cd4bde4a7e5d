/*
 * Builds WebP files for the tests with libwebp's encoder. Each entry point fills a WebPConfig and
 * the WebPPicture held by EncodedPicture, and Encode runs the encoder into a memory writer and
 * copies the bytes out. LargeWebp makes its own pixels: YUV planes for a flat lossy picture, ARGB
 * otherwise. EncodeWebp imports a BGRA fixture. EncodeWebpAnimation encodes each frame as a still
 * file, strips its container with FrameData, and wraps the results by hand in ANMF, VP8X, ANIM and
 * RIFF chunks.
 */
#include "tests/codecs/webp_fixture.h"

#include <webp/encode.h>

#include <cstring>
#include <random>
#include <stdexcept>

namespace quorvin::codecs::testing {
namespace {

// Keeps the picture and its writer in one object, so the destructor releases both whenever it
// leaves scope, including when a throw unwinds it.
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

// Sends the encoder's output into e.writer in memory; the bytes are copied into the returned
// ByteSet before e's destructor clears the writer.
ByteSet Encode(WebPConfig& config, EncodedPicture& e) {
  e.picture.writer = WebPMemoryWrite;
  e.picture.custom_ptr = &e.writer;
  if (!WebPEncode(&config, &e.picture)) throw std::runtime_error("WebPEncode failed");
  return ByteSet(e.writer.mem, e.writer.mem + e.writer.size);
}

// An animation's container, written here rather than by libwebpmux, which the Windows build's
// libraries leave out: RIFF chunks of a little-endian size, each padded to an even length.
constexpr std::uint8_t kAnimationFlag = 0x02;  // VP8X
constexpr std::uint8_t kAlphaFlag = 0x10;      // VP8X
constexpr std::uint8_t kNoBlend = 0x02;        // ANMF: the frame replaces what lies under it

// Writes the low 24 bits, least significant byte first; for example 39 gives 27 00 00, and any
// higher bits are dropped.
void PutLe24(ByteSet& out, int value) {
  for (int shift = 0; shift < 24; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes the tag, then the payload's unpadded size in 32-bit little-endian order, then the
// payload; for example a 5-byte payload takes 8 + 5 + 1 = 14 bytes.
void PutChunk(ByteSet& out, const char (&tag)[5], const ByteSet& payload) {
  out.insert(out.end(), tag, tag + 4);
  const auto size = static_cast<std::uint32_t>(payload.size());
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(size >> shift));
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() % 2 != 0) out.push_back(0);
}

// A still file's chunks as a frame holds them: without the RIFF header and a VP8X chunk (which a
// lossy picture with alpha starts with), so ALPH and VP8, or VP8L.
ByteSet FrameData(const ByteSet& still) {
  constexpr std::size_t kRiffHeader = 12;
  std::size_t start = kRiffHeader;
  // A VP8X chunk would follow the 12-byte RIFF header directly; skipping its 8-byte chunk header
  // and 10-byte payload starts the frame at offset 30.
  if (still.size() >= kRiffHeader + 8 && std::memcmp(still.data() + start, "VP8X", 4) == 0) {
    start += 8 + 10;
  }
  return ByteSet(still.begin() + static_cast<std::ptrdiff_t>(start), still.end());
}

}  // namespace

ByteSet LargeWebp(int width, int height, WebpContent content, bool lossless, bool alpha,
                  int quality) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp version mismatch");
  // 0 is libwebp's fastest method.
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
  // Only a flat lossy picture is filled as YUV planes; every other case writes ARGB words.
  e.picture.use_argb = flatYuv ? 0 : 1;
  e.picture.colorspace = alpha ? WEBP_YUV420A : WEBP_YUV420;
  if (!WebPPictureAlloc(&e.picture)) throw std::runtime_error("WebPPictureAlloc failed");
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  if (flatYuv) {
    // The chroma planes have half the rows, rounded up; for example a height of 5 gives 3 rows.
    const std::size_t chroma = static_cast<std::size_t>(e.picture.uv_stride) * ((height + 1) / 2);
    // With U and V at 128 the planes carry no colour, so Y alone makes one grey.
    std::memset(e.picture.y, 128, static_cast<std::size_t>(e.picture.y_stride) * height);
    std::memset(e.picture.u, 128, chroma);
    std::memset(e.picture.v, 128, chroma);
    if (alpha) std::memset(e.picture.a, 200, static_cast<std::size_t>(e.picture.a_stride) * height);
    return Encode(config, e);
  }
  // The fixed seed makes the noise files the same on every run.
  std::mt19937 random(25);
  for (std::size_t i = 0; i < pixels; ++i) {
    const auto x = static_cast<std::uint32_t>(i % static_cast<std::size_t>(width));
    const auto y = static_cast<std::uint32_t>(i / static_cast<std::size_t>(width));
    // A gradient keeps alpha 0xC8 with red x mod 256, green y mod 256 and blue (x + y) / 16 mod
    // 256; for example x = 300, y = 20 gives red 44, green 20 and blue 20.
    const std::uint32_t argb =
        content == WebpContent::kNoise ? random()
        : content == WebpContent::kGradient
            ? 0xC8000000u | (x & 255) << 16 | (y & 255) << 8 | ((x + y) >> 4 & 255)
            : 0xC8808080u;
    // Without alpha the top byte is forced to 0xFF, so every pixel is opaque.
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
  // Lossy pictures are imported into YUV planes and lossless ones into ARGB.
  e.picture.use_argb = desc.lossless ? 1 : 0;
  e.picture.width = desc.picture.width;
  e.picture.height = desc.picture.height;
  // The fixture is copied, so forcing alpha to 255 leaves the caller's bytes unchanged.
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
  bool alpha = false;
  ByteSet body;
  for (const WebpFrame& frame : frames) {
    // The canvas's VP8X alpha flag is set when any frame has alpha.
    alpha = alpha || frame.image.alpha;
    ByteSet anmf;
    // Offsets are stored halved, so an odd offset rounds down; sizes are stored minus one.
    PutLe24(anmf, frame.x / 2);
    PutLe24(anmf, frame.y / 2);
    PutLe24(anmf, frame.image.picture.width - 1);
    PutLe24(anmf, frame.image.picture.height - 1);
    PutLe24(anmf, 100);  // ms
    anmf.push_back(kNoBlend);
    const ByteSet data = FrameData(EncodeWebp(frame.image));
    anmf.insert(anmf.end(), data.begin(), data.end());
    PutChunk(body, "ANMF", anmf);
  }
  // The 10-byte payload holds the flags, three zero bytes, and the canvas width − 1 and height −
  // 1; FrameData skips exactly this size.
  ByteSet vp8x = {static_cast<std::uint8_t>(kAnimationFlag | (alpha ? kAlphaFlag : 0)), 0, 0, 0};
  PutLe24(vp8x, width - 1);
  PutLe24(vp8x, height - 1);
  const ByteSet anim = {0, 0, 0, 0, 0, 0};  // transparent background, loop for ever
  ByteSet chunks;
  PutChunk(chunks, "VP8X", vp8x);
  PutChunk(chunks, "ANIM", anim);
  chunks.insert(chunks.end(), body.begin(), body.end());
  // The RIFF size covers "WEBP" and every chunk after it.
  ByteSet file = {'W', 'E', 'B', 'P'};
  file.insert(file.end(), chunks.begin(), chunks.end());
  ByteSet riff;
  PutChunk(riff, "RIFF", file);
  return riff;
}

}  // namespace quorvin::codecs::testing
