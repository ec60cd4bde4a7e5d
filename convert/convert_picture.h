#pragma once

#include <QString>
#include <optional>
#include <span>

#include "core/byte_set.h"
#include "core/colour.h"
#include "platform/picture_drawing.h"

namespace quorvin::codecs {
struct DecodeResult;
}

// One picture made into an icon file exactly as the main window makes it: the same decode, the
// same 128x128 source box, the same snapshot, background removal and assembly. No widgets: any
// thread may call these.
namespace quorvin::convert {

// The window's options: the size box, the slider and the key (picked, or the top-right corner).
struct IconSettings {
  int size = 48;
  int tolerance = 35;
  std::optional<ColourValue> key;  // empty: the corner
};

// Why a picture gave no icon.
enum class Failure {
  kNone,
  kCannotRead,   // missing, a folder, no permission, a read error
  kNotAPicture,  // no format recognised, or its data is broken
  kTooLarge,     // beyond the decoders' limits of size, memory or work
  kCannotWrite,  // the icon file could not be written
  kExists,       // the icon file exists and --force was not given
  kSameIcon,     // an earlier picture of the batch has the same icon name
};

struct IconOutcome {
  ByteSet icon;  // the whole .ico file; empty on failure
  Failure failure = Failure::kNone;
};

// The main window's source box (图片框1) as its layout and the design palette draw it.
const platform::PictureBoxLook& SourceBoxLook();

// The decoders' verdict as a failure: the one place that reads their reasons.
Failure FailureOf(const codecs::DecodeResult& result);

// The bytes of a picture file made into an icon.
IconOutcome MakeIcon(std::span<const std::uint8_t> picture, const IconSettings& settings);

// Reads the whole picture file, or says why it cannot.
Failure ReadPicture(const QString& path, ByteSet& bytes);

}  // namespace quorvin::convert
