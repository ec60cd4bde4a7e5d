/*
 * Applies the fixed design look: InstallLook sets the Fusion style, design palette and fonts for
 * the whole application, and PinLook sets palette and font again on one window.
 */
#include "platform/look.h"

#include <QApplication>
#include <QWidget>

#include "platform/design_palette.h"
#include "platform/fonts.h"

namespace quorvin::platform {

namespace {

constexpr const char* kDesignStyle = "Fusion";

}  // namespace

void InstallLook() {
  QApplication::setStyle(QString::fromLatin1(kDesignStyle));
  QApplication::setPalette(DesignPalette());
  InstallFonts();
}

void PinLook(QWidget& window) {
  window.setPalette(DesignPalette());
  window.setFont(GuiFont());
}

}  // namespace quorvin::platform
