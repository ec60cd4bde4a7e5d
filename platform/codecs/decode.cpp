/*
 * Chooses a decoder from the sniffed format and shapes every outcome into one DecodeResult that
 * carries the format and, when there is no picture, a reason.
 */
#include "platform/codecs/decode.h"

#include <new>

#include "platform/codecs/formats.h"

namespace quorvin::codecs {

DecodeResult DecodePicture(std::span<const std::uint8_t> bytes, FitSize fit) {
  const PictureFormat format = SniffFormat(bytes);
  DecodeResult result;
  // An allocation failure anywhere inside a decoder is caught here and reported as kOutOfMemory
  // instead of leaving this function.
  try {
    switch (format) {
      case PictureFormat::kBmp:
        result = DecodeBmp(bytes, fit);
        break;
      case PictureFormat::kJpeg:
        result = DecodeJpeg(bytes, fit);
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
      case PictureFormat::kNone:
        result = NoPicture(DecodeError::kUnknownFormat);
    }
  } catch (const std::bad_alloc&) {
    result = NoPicture(DecodeError::kOutOfMemory);
  }
  // The format is set after the switch, so it is kept even when the result came from NoPicture or
  // the catch.
  result.format = format;
  // A decoder that returns neither a picture nor an error is reported as corrupt data.
  if (!result.picture && result.error == DecodeError::kNone)
    result.error = DecodeError::kCorruptData;
  return result;
}

}  // namespace quorvin::codecs
