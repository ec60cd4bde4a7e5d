/*
 * Loads a picture by its content: SVG is drawn at the fit, anything else goes through the codec
 * decoder into a QImage, with format, error and size flags copied into LoadedPicture.
 */
#include "platform/picture_loading.h"

#include "platform/picture_drawing.h"
#include "platform/svg_rendering.h"

namespace quorvin::platform {

LoadedPicture LoadPicture(std::span<const std::uint8_t> bytes, QSize fit) {
  if (codecs::SniffFormat(bytes) == codecs::PictureFormat::kSvg) {
    DrawnSvg drawn = DrawSvg(bytes, fit);
    LoadedPicture loaded;
    loaded.image = std::move(drawn.image);
    loaded.format = codecs::PictureFormat::kSvg;
    loaded.error = drawn.error;
    // Both flags hold only when drawing succeeded; sourceSize stays empty for an SVG.
    loaded.reduced = loaded.scalable = !loaded.image.isNull();
    return loaded;
  }
  const codecs::DecodeResult result =
      codecs::DecodePicture(bytes, codecs::FitSize{fit.width(), fit.height()});
  LoadedPicture loaded;
  loaded.format = result.format;
  loaded.error = result.error;
  loaded.truncated = result.truncated;
  // Without a picture, format, error and truncation are still returned, so the caller can say why.
  if (!result.picture) return loaded;
  const codecs::Picture& picture = *result.picture;
  loaded.image = PictureImage(picture);
  // Reduced when either side is smaller than declared, e.g. 512 x 512 decoded to 128 x 128.
  loaded.reduced = picture.width < picture.sourceWidth || picture.height < picture.sourceHeight;
  loaded.sourceSize = QSize(picture.sourceWidth, picture.sourceHeight);
  return loaded;
}

}  // namespace quorvin::platform
