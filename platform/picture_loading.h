#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

#include "codecs/decode.h"

// Pictures as the picture box and the converter load them: by content, decoded to a fit, as a
// QImage ready to draw. QtGui only: any thread.
namespace quorvin::platform {

struct LoadedPicture {
  QImage image;  // RGB32 when opaque, premultiplied ARGB32 when blended; null: no picture
  codecs::PictureFormat format = codecs::PictureFormat::kNone;
  codecs::DecodeError error = codecs::DecodeError::kNone;  // why there is no picture
  bool reduced = false;    // shrunk to the fit while decoding: a larger fit gives more detail
  bool truncated = false;  // the file ends before the picture: the rest is black or transparent
  // Drawn from a description rather than from pixels: load again at each size for sharp edges.
  bool scalable = false;
  QSize sourceSize;  // the size the file declares (upright): a reduced picture's true proportions
};

// The picture in `bytes`, decoded to `fit` (device pixels; 0 in either side: full size) as
// codecs::DecodePicture does it. An SVG is drawn instead (DrawSvg): at the fit, keeping its shape,
// centred, with transparent padding, blended like a PNG with alpha; at its own size without a fit.
// It comes back `scalable` (call again at each size for sharp edges) and `reduced`.
LoadedPicture LoadPicture(std::span<const std::uint8_t> bytes, QSize fit);

}  // namespace quorvin::platform
