#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace quorvin::platform {

namespace {

// In order of preference; fonts-wqy-zenhei is the one the program is packaged with.
constexpr const char* kCjkFamilies[] = {"WenQuanYi Zen Hei", "Noto Sans CJK SC",
                                        "Noto Serif CJK SC", "AR PL UMing CN"};

// The faces the layouts name. Without a substitution fontconfig answers them with a Latin font
// and the Chinese glyphs come only from per-glyph fallback.
constexpr const char* kChineseFaces[] = {"宋体", "黑体"};

// Text is laid out and drawn as on a desktop with no font settings of its own: grey-scale
// antialiasing and the CJK font's own hinting, none. A desktop's hint style, sub-pixel order or
// antialiasing switch would otherwise change the width of every text in the fixed layouts.
void PinRendering(QFont& font) {
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
}

}  // namespace

QString CjkFamily() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : kCjkFamilies) {
    const QString name = QString::fromUtf8(family);
    if (installed.contains(name)) return name;
  }
  return {};
}

void InstallFonts() {
  const QString cjk = CjkFamily();
  for (const char* face : kChineseFaces) {
    if (!cjk.isEmpty()) QFont::insertSubstitution(QString::fromUtf8(face), cjk);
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
