#pragma once

#include <QAccessible>
#include <QString>

#include "core/colour.h"
#include "platform/layout.h"

class QWidget;

// What assistive technology (a screen reader, through AT-SPI on Linux) learns about the program's
// controls. Controls that paint themselves are plain widgets to Qt, a nameless "filler" to a
// screen reader; each kind gets an accessible interface with a role, a name and, where it has
// one, a value or a description.
namespace quorvin::platform {

// Needs the QApplication: registers the interfaces of the program's control kinds and windows.
void InstallAccessibility();

// The layout's accessible name and whether the control is hidden from assistive technology.
void ApplyAccessibleDesc(QWidget& control, const AccessibleDesc& desc);
bool HiddenFromAssistiveTechnology(const QWidget& control);

// A colour as a screen reader reads it: "红 255，绿 136，蓝 0"; the default colour is "默认颜色".
QString ColourDescription(ColourValue colour);

// Tells a listening screen reader that a control's name, description or value changed.
void TellAssistiveTechnology(QObject& control, QAccessible::Event change);

}  // namespace quorvin::platform
