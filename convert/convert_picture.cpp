#include "convert/convert_picture.h"

#include <QFileInfo>
#include <cstring>

#include "app/layouts/layouts.h"
#include "app/main_window_controls.h"
#include "core/icon_document.h"
#include "platform/codecs/decode.h"
#include "platform/files.h"
#include "platform/look.h"
#include "platform/qt_colour.h"
#include "platform/snapshot.h"

namespace quorvin::convert {

namespace {

platform::PictureBoxLook LookFromLayout() {
  const QPalette palette = platform::DesignPalette();
  for (const platform::ControlDesc& control : layouts::MainWindowLayout().controls) {
    if (std::strcmp(control.name, app::main_names::kSourceBox) != 0) continue;
    return {QSize(control.width, control.height), control.border,
            platform::ToQColor(control.background, platform::FaceColour(palette)), palette};
  }
  return {};
}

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
      return true;
    default:
      return false;
  }
}

}  // namespace

const platform::PictureBoxLook& SourceBoxLook() {
  static const platform::PictureBoxLook look = LookFromLayout();
  return look;
}

Failure FailureOf(const codecs::DecodeResult& result) {
  if (result.picture) return Failure::kNone;
  return IsTooMuch(result.error) ? Failure::kTooLarge : Failure::kNotAPicture;
}

// The steps of the window's 打开 (the box decodes at its client size), 生成 (snapshot of the box,
// background removal, assembly) and the bytes 保存 writes.
IconOutcome MakeIcon(std::span<const std::uint8_t> picture, const IconSettings& settings) {
  const platform::PictureBoxLook& look = SourceBoxLook();
  const QSize fit = platform::ClientDeviceSize(look, 1.0);
  const codecs::DecodeResult decoded =
      codecs::DecodePicture(picture, codecs::FitSize{fit.width(), fit.height()});
  if (const Failure failure = FailureOf(decoded); failure != Failure::kNone) return {{}, failure};
  const QImage image = platform::PictureImage(*decoded.picture);
  if (image.isNull()) return {{}, Failure::kNotAPicture};

  IconDocument doc;
  doc.SelectIconSize(settings.size);
  doc.SetTolerance(settings.tolerance);
  if (settings.key) doc.SetKeyColour(*settings.key);
  doc.Snapshot = platform::SnapshotOf(platform::DrawPictureBox(image, look, 1.0), settings.size,
                                      settings.size);
  doc.RemoveBackground(!settings.key.has_value());
  return {doc.AssembleIcon(), Failure::kNone};
}

Failure ReadPicture(const QString& path, ByteSet& bytes) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return Failure::kCannotRead;
  if (static_cast<std::uint64_t>(info.size()) > platform::kMaxReadBytes) return Failure::kTooLarge;
  bytes = platform::ReadWholeFile(path);
  if (!bytes.empty()) return Failure::kNone;
  return info.size() == 0 ? Failure::kNotAPicture : Failure::kCannotRead;
}

}  // namespace quorvin::convert
