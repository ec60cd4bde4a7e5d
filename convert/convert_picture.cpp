#include "convert/convert_picture.h"

#include <QFileInfo>

#include "codecs/decode.h"
#include "core/icon_document.h"
#include "platform/files.h"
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
      return true;
    default:
      return false;
  }
}

}  // namespace

Failure FailureOf(codecs::DecodeError error) {
  return IsTooMuch(error) ? Failure::kTooLarge : Failure::kNotAPicture;
}

// The steps of the window's 打开 (the box decodes at its client size), 生成 and the bytes 保存
// writes.
IconOutcome MakeIcon(std::span<const std::uint8_t> picture, const IconSettings& settings) {
  const platform::LoadedPicture loaded = platform::LoadPicture(picture, platform::SourceBoxFit());
  if (loaded.image.isNull()) return {{}, FailureOf(loaded.error)};

  IconDocument doc;
  doc.SelectIconSize(settings.size);
  doc.SetTolerance(settings.tolerance);
  if (settings.key) doc.SetKeyColour(*settings.key);
  return {platform::GenerateIcon(doc, loaded.image, !settings.key.has_value()), Failure::kNone};
}

Failure ReadPicture(const QString& path, ByteSet& bytes) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return Failure::kCannotRead;
  if (static_cast<std::uint64_t>(info.size()) > codecs::kMaxReadBytes) return Failure::kTooLarge;
  bytes = platform::ReadWholeFile(path);
  if (!bytes.empty()) return Failure::kNone;
  return info.size() == 0 ? Failure::kNotAPicture : Failure::kCannotRead;
}

}  // namespace quorvin::convert
