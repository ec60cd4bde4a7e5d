// SVG as the picture box and the converter load it: the document written again, its budgets, and
// Qt SVG drawing what is left, at a small fit taken from the input and, when it allows, at its
// own size. Text is drawn too: the target makes a QGuiApplication on Qt's offscreen platform.
#include <QGuiApplication>
#include <cstdint>
#include <memory>

#include "codecs/limits.h"
#include "fuzz/fuzz_checks.h"
#include "platform/picture_loading.h"
#include "platform/svg_document.h"

namespace {

namespace codecs = quorvin::codecs;
namespace fuzz = quorvin::fuzz;
namespace platform = quorvin::platform;

void EnsureApplication() {
  static int argc = 3;
  static char name[] = "svg_fuzzer", option[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, option, offscreen, nullptr};
  static const auto application = std::make_unique<QGuiApplication>(argc, argv);
}

void CheckDrawn(const platform::LoadedPicture& loaded, QSize fit) {
  if (loaded.image.isNull()) {
    if (loaded.error == codecs::DecodeError::kNone) fuzz::Broken("no picture and no reason");
    return;
  }
  if (loaded.error != codecs::DecodeError::kNone) fuzz::Broken("a picture and a reason");
  if (!loaded.scalable) fuzz::Broken("an SVG not marked scalable");
  if (loaded.image.format() != QImage::Format_ARGB32_Premultiplied) fuzz::Broken("wrong format");
  if (!fit.isEmpty() && loaded.image.size() != fit) fuzz::Broken("not drawn at the fit");
  if (loaded.image.width() > codecs::kMaxSvgSide || loaded.image.height() > codecs::kMaxSvgSide) {
    fuzz::Broken("drawn larger than allowed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureApplication();
  const std::span<const std::uint8_t> bytes(data, size);
  if (codecs::SniffFormat(bytes) != codecs::PictureFormat::kSvg) return 0;

  // Written again, the document is its own rewrite: nothing was left that a second pass drops.
  const platform::SanitisedSvg once = platform::SanitiseSvg(bytes, true);
  if (once.error == codecs::DecodeError::kNone) {
    const platform::SanitisedSvg twice =
        platform::SanitiseSvg({reinterpret_cast<const std::uint8_t*>(once.xml.data()),
                               static_cast<std::size_t>(once.xml.size())},
                              true);
    if (twice.error != codecs::DecodeError::kNone || twice.xml != once.xml) {
      fuzz::Broken("the rewritten document changes when written again");
    }
  }

  const codecs::FitSize small = fuzz::FitFromInput(bytes);
  const QSize fit(small.width, small.height);
  const platform::LoadedPicture fitted = platform::LoadPicture(bytes, fit);
  CheckDrawn(fitted, fit);
  if (!fitted.image.isNull() && size < 4096) CheckDrawn(platform::LoadPicture(bytes, {}), {});
  return 0;
}
