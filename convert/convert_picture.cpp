#include "convert/convert_picture.h"

#include "codecs/read_file.h"
#include "core/icon_document.h"
#include "platform/icon_pipeline.h"
#include "platform/picture_loading.h"

namespace quorvin::convert {

namespace {

// A limit of size, memory or work: the picture may be real, but too much for the program.
bool IsTooMuch(codecs::DecodeError error) {
  using codecs::DecodeError;
  switch (error) {
    case DecodeError::kOutOfMemory:
    case DecodeError::kSizeOutOfRange:
    case DecodeError::kTooLargeToHold:
    case DecodeError::kJpegTooManyScans:
    case DecodeError::kJpegBlockBudget:
    case DecodeError::kJpegMemoryBudget:
    case DecodeError::kPngWorkBudget:
    case DecodeError::kPngIdleData:
    case DecodeError::kGifCodeBudget:
    case DecodeError::kGifPixelBudget:
    case DecodeError::kBitmapExpandBudget:
    case DecodeError::kPcxExpandBudget:
    case DecodeError::kWebpWorkBudget:
    case DecodeError::kSvgByteBudget:
    case DecodeError::kSvgElementBudget:
    case DecodeError::kSvgDepthBudget:
    case DecodeError::kSvgDrawBudget:
    case DecodeError::kSvgTextBudget:
    case DecodeError::kSvgStyleBudget:
      return true;
    default:
      return false;
  }
}

// A well-formed picture of a kind the decoders do not draw.
bool IsNotShown(codecs::DecodeError error) {
  using codecs::DecodeError;
  switch (error) {
    case DecodeError::kUnsupportedLayout:
    case DecodeError::kUnsupportedCompression:
    case DecodeError::kUnsupportedDepth:
    case DecodeError::kUnsupportedColourSpace:
    case DecodeError::kGifCodeSize:
    case DecodeError::kSvgNeedsRenderer:  // a build without Qt SVG
      return true;
    default:
      return false;
  }
}

// The file ends inside the picture's header, or before its first row.
bool IsCutShort(codecs::DecodeError error) {
  return error == codecs::DecodeError::kHeaderCutShort ||
         error == codecs::DecodeError::kPixelsCutShort;
}

}  // namespace

Failure FailureOf(codecs::DecodeError error) {
  if (IsTooMuch(error)) return Failure::kTooLarge;
  if (IsNotShown(error)) return Failure::kNotShown;
  if (IsCutShort(error)) return Failure::kCutShort;
  return Failure::kNotAPicture;
}

std::optional<IconOutcome> RefusalOf(const platform::LoadedPicture& loaded) {
  if (!loaded.image.isNull() && !loaded.truncated) return std::nullopt;
  IconOutcome outcome;
  outcome.format = loaded.format;
  outcome.error = loaded.error;
  outcome.failure = loaded.truncated ? Failure::kCutShort : FailureOf(loaded.error);
  return outcome;
}

// The steps of the window's 打开 (the box decodes at its client size), 生成 and the bytes 保存
// writes.
IconOutcome MakeIcon(std::span<const std::uint8_t> picture, const IconSettings& settings) {
  if (settings.appIcon) return MakeAppIcon(picture, settings);
  const platform::LoadedPicture loaded = platform::LoadPicture(picture, platform::SourceBoxFit());
  if (std::optional<IconOutcome> refused = RefusalOf(loaded)) return *refused;
  IconOutcome outcome;
  IconDocument doc;
  doc.SelectIconSize(settings.size);
  doc.SetTolerance(settings.tolerance);
  if (settings.key) doc.SetKeyColour(*settings.key);
  outcome.icon = platform::GenerateIcon(doc, loaded.image, !settings.key.has_value());
  return outcome;
}

Failure ReadPicture(const std::filesystem::path& path, ByteSet& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return Failure::kCannotRead;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > codecs::kMaxReadBytes) return Failure::kTooLarge;
  std::optional<ByteSet> read = codecs::ReadFileBytes(path);
  if (!read) return Failure::kCannotRead;
  if (read->empty()) return Failure::kNotAPicture;
  bytes = std::move(*read);
  return Failure::kNone;
}

}  // namespace quorvin::convert
