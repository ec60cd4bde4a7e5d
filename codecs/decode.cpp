#include "codecs/decode.h"

#include <new>

#include "codecs/exif.h"
#include "codecs/formats.h"

namespace quorvin::codecs {
namespace {

// A photo is decoded as stored and then turned upright, as every viewer shows it. The fit is the
// caller's upright one, so a photo lying on its side is decoded for the fit turned with it.
DecodeResult DecodeJpegUpright(std::span<const std::uint8_t> bytes, FitSize fit) {
  const Orientation orientation = JpegOrientation(bytes);
  const FitSize storedFit = SwapsSides(orientation) ? FitSize{fit.height, fit.width} : fit;
  DecodeResult result = DecodeJpeg(bytes, storedFit);
  if (result.picture) TurnUpright(*result.picture, orientation);
  return result;
}

}  // namespace

DecodeResult DecodePicture(std::span<const std::uint8_t> bytes, FitSize fit) {
  const PictureFormat format = SniffFormat(bytes);
  DecodeResult result;
  try {
    switch (format) {
      case PictureFormat::kBmp:
        result = DecodeBmp(bytes, fit);
        break;
      case PictureFormat::kJpeg:
        result = DecodeJpegUpright(bytes, fit);
        break;
      case PictureFormat::kPng:
        result = DecodePng(bytes, fit);
        break;
      case PictureFormat::kIco:
      case PictureFormat::kCur:
        result = DecodeIco(bytes, fit);
        break;
      case PictureFormat::kGif:
        result = DecodeGif(bytes, fit);
        break;
      case PictureFormat::kPcx:
        result = DecodePcx(bytes, fit);
        break;
      case PictureFormat::kWebp:
        result = DecodeWebp(bytes, fit);
        break;
      case PictureFormat::kSvg:
        result = NoPicture(DecodeError::kSvgNeedsRenderer);
        break;
      case PictureFormat::kNone:
        result = NoPicture(DecodeError::kUnknownFormat);
    }
  } catch (const std::bad_alloc&) {
    result = NoPicture(DecodeError::kOutOfMemory);
  }
  result.format = format;
  if (!result.picture && result.error == DecodeError::kNone)
    result.error = DecodeError::kCorruptData;
  return result;
}

}  // namespace quorvin::codecs
