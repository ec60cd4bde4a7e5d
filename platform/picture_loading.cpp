#include "platform/picture_loading.h"

#include "platform/picture_drawing.h"

namespace quorvin::platform {

LoadedPicture LoadPicture(std::span<const std::uint8_t> bytes, QSize fit) {
  const codecs::DecodeResult result =
      codecs::DecodePicture(bytes, codecs::FitSize{fit.width(), fit.height()});
  LoadedPicture loaded;
  loaded.format = result.format;
  loaded.error = result.error;
  if (!result.picture) return loaded;
  const codecs::Picture& picture = *result.picture;
  loaded.image = PictureImage(picture);
  loaded.reduced = picture.width < picture.sourceWidth || picture.height < picture.sourceHeight;
  loaded.sourceSize = QSize(picture.sourceWidth, picture.sourceHeight);
  return loaded;
}

}  // namespace quorvin::platform
