#pragma once

#include <QString>
#include <optional>
#include <span>

#include "codecs/decode_error.h"
#include "convert/app_icon.h"
#include "core/byte_set.h"
#include "core/colour.h"
#include "core/icon_document.h"

// One picture made into an icon file exactly as the main window makes it: the same decode and the
// same icon pipeline. No widgets: any thread may call these.
namespace quorvin::convert {

// The window's options: the size box, the slider and the key (picked, or the top-right corner).
struct IconSettings {
  int size = 48;
  int tolerance = kStartTolerance;
  std::optional<ColourValue> key;          // empty: the corner
  std::optional<AppIconSettings> appIcon;  // several sizes in one file instead of the window's icon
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
  bool transparentCorner = false;  // the key was to come from a fully transparent corner: none
};

// Why the decoders gave no picture, as a failure: the one place that reads their reasons.
Failure FailureOf(codecs::DecodeError error);

// The bytes of a picture file made into an icon: the window's, or a multi-size one (MakeAppIcon).
IconOutcome MakeIcon(std::span<const std::uint8_t> picture, const IconSettings& settings);

// Reads the whole picture file, or says why it cannot.
Failure ReadPicture(const QString& path, ByteSet& bytes);

}  // namespace quorvin::convert
