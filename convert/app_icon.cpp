#include "convert/app_icon.h"

#include <QImage>
#include <QtEndian>

#include "codecs/png_encode.h"
#include "convert/convert_picture.h"
#include "core/ico_file.h"
#include "core/picture_key.h"
#include "platform/picture_loading.h"

namespace quorvin::convert {
namespace {

// Qt's premultiplied ARGB32 lies in memory as blue, green, red, alpha on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

FloatPicture FloatOf(const QImage& image) {
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return FromPremultipliedBgra(
      {premultiplied.constBits(), static_cast<std::size_t>(premultiplied.sizeInBytes())},
      premultiplied.width(), premultiplied.height(),
      static_cast<std::size_t>(premultiplied.bytesPerLine()));
}

// The key, when one is asked for, taken away from a picture as loaded.
class KeyRemoval {
 public:
  explicit KeyRemoval(const IconSettings& settings) : settings_(settings) {}

  void Apply(FloatPicture& picture) {
    if (!settings_.appIcon->removeKey) return;
    KeyColourBytes key;
    if (settings_.key) {
      key = {BlueOf(*settings_.key), GreenOf(*settings_.key), RedOf(*settings_.key)};
    } else if (const std::optional<KeyColourBytes> corner = CornerKey(picture)) {
      key = *corner;
    } else {
      transparentCorner_ = true;
      return;
    }
    RemoveKeyColour(picture, key, settings_.tolerance);
  }

  bool transparentCorner() const { return transparentCorner_; }

 private:
  const IconSettings& settings_;
  bool transparentCorner_ = false;
};

IcoImage StoredImage(const FloatPicture& entry, int size, const AppIconSettings& app) {
  const ByteSet bgra = ToStraightBgra(entry);
  if (size >= app.pngFrom) return {size, true, codecs::EncodePng(size, size, bgra)};
  return {size, false, BitmapIconImage(size, bgra)};
}

}  // namespace

IconOutcome MakeAppIcon(std::span<const std::uint8_t> picture, const IconSettings& settings) {
  const AppIconSettings& app = *settings.appIcon;
  if (app.sizes.empty()) return {{}, Failure::kNotAPicture};
  const int largest = app.sizes.front();
  // A raster picture is decoded once, at the fit of the largest size (reduced while decoding as
  // the window's are), and reduced from there to each size; a scalable one is drawn anew at each.
  const platform::LoadedPicture loaded = platform::LoadPicture(picture, QSize(largest, largest));
  if (std::optional<IconOutcome> refused = RefusalOf(loaded)) return *refused;

  KeyRemoval key(settings);
  FloatPicture decoded;
  if (!loaded.scalable) {
    decoded = FloatOf(loaded.image);
    key.Apply(decoded);
  }
  std::vector<IcoImage> images;
  for (const int size : app.sizes) {
    FloatPicture entry;
    if (loaded.scalable) {
      const platform::LoadedPicture drawn =
          size == largest ? loaded : platform::LoadPicture(picture, QSize(size, size));
      if (std::optional<IconOutcome> refused = RefusalOf(drawn)) return *refused;
      FloatPicture sharp = FloatOf(drawn.image);
      key.Apply(sharp);
      entry = DrawIconEntry(sharp, 0, 0, size, IconFit::kContain, false);
    } else {
      entry = DrawIconEntry(decoded, loaded.sourceSize.width(), loaded.sourceSize.height(), size,
                            app.fit, app.sharpen);
    }
    if (entry.empty()) return {{}, Failure::kTooLarge};
    images.push_back(StoredImage(entry, size, app));
  }
  IconOutcome outcome{AssembleIcoFile(images), Failure::kNone};
  if (outcome.icon.empty()) outcome.failure = Failure::kCannotWrite;
  outcome.transparentCorner = key.transparentCorner();
  return outcome;
}

}  // namespace quorvin::convert
