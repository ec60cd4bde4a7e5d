#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "codecs/decode.h"
#include "codecs/decode_error.h"
#include "convert/app_icon.h"
#include "core/byte_set.h"
#include "core/colour.h"
#include "core/icon_document.h"

// One picture made into an icon file exactly as the main window makes it: the same decode and the
// same icon pipeline. No widgets: any thread may call these.
namespace quorvin::platform {
struct LoadedPicture;
}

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
  kCannotRead,      // missing, a folder, no permission, a read error
  kNotAPicture,     // no format recognised, or its data is broken
  kNotShown,        // a kind of picture the program does not show (a compression, a depth...)
  kCutShort,        // the file ends before the picture does
  kTooLarge,        // beyond the decoders' limits of size, memory or work
  kCannotWrite,     // the icon file could not be written
  kExists,          // the icon file exists and --force was not given
  kIconIsAPicture,  // the icon's name leads to a picture of the batch, maybe its own
  kSameIcon,        // an earlier picture of the batch made an icon of the same name
};

struct IconOutcome {
  ByteSet icon;  // the whole .ico file; empty on failure
  Failure failure = Failure::kNone;
  codecs::PictureFormat format = codecs::PictureFormat::kNone;  // what the file holds
  codecs::DecodeError error = codecs::DecodeError::kNone;       // why it shows no picture
  bool transparentCorner = false;  // the key was to come from a fully transparent corner: none
};

// Why the decoders gave no picture, as a failure: the one place that sorts their reasons.
Failure FailureOf(codecs::DecodeError error);

// Why a picture as loaded gives no icon, when it gives none: no picture, or one cut short.
std::optional<IconOutcome> RefusalOf(const platform::LoadedPicture& loaded);

// The bytes of a picture file made into an icon: the window's, or a multi-size one (MakeAppIcon).
// A picture cut short makes none: its icon would show the missing part as black or transparent
// without a word.
IconOutcome MakeIcon(std::span<const std::uint8_t> picture, const IconSettings& settings);

// Reads the whole picture file, or says why it cannot.
Failure ReadPicture(const std::filesystem::path& path, ByteSet& bytes);

}  // namespace quorvin::convert
