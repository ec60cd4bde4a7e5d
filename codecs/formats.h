#pragma once

#include <cstdint>
#include <span>

#include "codecs/decode.h"

// One decoder per format. Each takes the whole file and the fit, and returns a picture or the
// reason there is none; DecodePicture fills in the format.
namespace quorvin::codecs {

DecodeResult DecodeBmp(std::span<const std::uint8_t> file, FitSize fit);
DecodeResult DecodeJpeg(std::span<const std::uint8_t> file, FitSize fit);
DecodeResult DecodePng(std::span<const std::uint8_t> file, FitSize fit);
DecodeResult DecodeIco(std::span<const std::uint8_t> file, FitSize fit);  // see decode.h
DecodeResult DecodeGif(std::span<const std::uint8_t> file, FitSize fit);
DecodeResult DecodePcx(std::span<const std::uint8_t> file, FitSize fit);
DecodeResult DecodeWebp(std::span<const std::uint8_t> file, FitSize fit);  // an animation: frame 1

// The fit DecodeIco decodes its chosen entry for. Real icon entries are at most 256 x 256, all
// that a directory entry can state, and are decoded exactly whatever the fit: an icon shown large
// must stay exact. An image whose own header claims more is no real icon; it is reduced like any
// other picture, though never below 256 in a side, so that a few bytes of compressed PNG cannot
// make a full-size picture of 64 Mi pixels.
FitSize IconEntryFit(FitSize fit);

inline DecodeResult NoPicture(DecodeError why) {
  DecodeResult result;
  result.error = why;
  return result;
}

inline DecodeResult WithPicture(Picture picture) {
  DecodeResult result;
  result.picture = std::move(picture);
  return result;
}

}  // namespace quorvin::codecs
