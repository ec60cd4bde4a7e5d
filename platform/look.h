#pragma once

#include "platform/design_palette.h"

class QWidget;

// The look the fixed layouts were drawn for. Their pixel places, one-line texts and text colours
// only hold with one style, one light palette and fonts of fixed pixel sizes, so the program pins
// these for its own windows and message boxes whatever a desktop's platform theme, dark mode or
// font settings say. Qt's native file dialogs are left to follow the desktop.
namespace quorvin::platform {

// Needs the QApplication: makes the design's style, palette and default GUI font the
// application's, before any window is built.
void InstallLook();

// The same on one top-level window, set explicitly so that a theme's palettes and fonts for
// particular widget classes cannot reach the window's controls.
void PinLook(QWidget& window);

}  // namespace quorvin::platform
