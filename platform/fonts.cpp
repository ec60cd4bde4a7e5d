#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include "platform/font_families.h"

namespace quorvin::platform {

namespace {

QStringList Installed(std::span<const char* const> families) {
  const QStringList installed = QFontDatabase::families();
  QStringList found;
  for (const char* family : families) {
    const QString name = QString::fromUtf8(family);
    if (installed.contains(name)) found << name;
  }
  return found;
}

// Text is laid out and drawn as on a desktop with no font settings of its own: grey-scale
// antialiasing and the CJK font's own hinting, none. A desktop's hint style, sub-pixel order or
// antialiasing switch would otherwise change the width of every text in the fixed layouts.
void PinRendering(QFont& font) {
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
}

}  // namespace

QString CjkFamily() {
  const QStringList found = Installed(GuiFamilies());
  return found.isEmpty() ? QString() : found.front();
}

void InstallFonts() {
  for (const FaceFamilies& face : LayoutFaces()) {
    const QStringList found = Installed(face.families);
    if (!found.isEmpty()) QFont::insertSubstitutions(QString::fromUtf8(face.face), found);
  }
  QApplication::setFont(GuiFont());
}

QFont GuiFont() {
  const QString cjk = CjkFamily();
  QFont font(cjk.isEmpty() ? QApplication::font().family() : cjk);
  font.setPixelSize(kDefaultFontPixels);
  PinRendering(font);
  return font;
}

QFont FontFor(const FontDesc& desc) {
  QFont font(desc.face != nullptr ? QString::fromUtf8(desc.face) : GuiFont().family());
  font.setPixelSize(desc.pixelHeight > 0 ? desc.pixelHeight : kDefaultFontPixels);
  font.setWeight(static_cast<QFont::Weight>(desc.weight));
  PinRendering(font);
  return font;
}

}  // namespace quorvin::platform
