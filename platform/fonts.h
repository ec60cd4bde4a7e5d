#pragma once

#include <QFont>
#include <QString>

#include "platform/layout.h"

namespace quorvin::platform {

// The default GUI font's character height.
inline constexpr int kDefaultFontPixels = 12;

// The installed font family that draws the program's Chinese texts; empty when none is found.
QString CjkFamily();

// Maps the faces "宋体" and "黑体" to the installed CJK family and makes GuiFont() the
// application's default font. Needs the QApplication.
void InstallFonts();

// The default GUI font: the CJK family at kDefaultFontPixels, drawn the same whatever the
// desktop's font settings say.
QFont GuiFont();

// The font of a control whose layout gives one, drawn like GuiFont().
QFont FontFor(const FontDesc& desc);

}  // namespace quorvin::platform
