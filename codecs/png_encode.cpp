#include "codecs/png_encode.h"

#include <png.h>

#include "codecs/limits.h"

namespace quorvin::codecs {

ByteSet EncodePng(int width, int height, std::span<const std::uint8_t> bgra) {
  if (!SizeAllowed(width, height) || std::int64_t{width} * height > kMaxHeldPixels) return {};
  const auto bytes =
      CheckedMul(static_cast<std::size_t>(width), static_cast<std::size_t>(height), 4);
  if (!bytes || bgra.size() < *bytes) return {};

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  // Room for the file however badly the pixels compress; what is left over is cut off below.
  ByteSet out(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = out.size();
  const int ok = png_image_write_to_memory(&image, out.data(), &size, 0, bgra.data(), 0, nullptr);
  png_image_free(&image);
  if (!ok || size > out.size()) return {};
  out.resize(size);
  return out;
}

}  // namespace quorvin::codecs
