/*
 * Applies a layout's accessible name and hidden flag to Qt widgets, reads a colour out for a
 * screen reader, and sends change events to assistive technology when one is listening.
 */
#include "platform/accessibility.h"

#include <QAccessibleEvent>
#include <QWidget>

namespace quorvin::platform {

namespace {

constexpr char kHiddenProperty[] = "quorvinHiddenFromAssistiveTechnology";

}  // namespace

void ApplyAccessibleDesc(QWidget& control, const AccessibleDesc& desc) {
  if (desc.name != nullptr) control.setAccessibleName(QString::fromUtf8(desc.name));
  // The flag is kept as a dynamic property that HiddenFromAssistiveTechnology reads back; a widget
  // never marked reads false, and a desc without the flag does not clear an earlier mark.
  if (desc.hidden) control.setProperty(kHiddenProperty, true);
}

bool HiddenFromAssistiveTechnology(const QWidget& control) {
  return control.property(kHiddenProperty).toBool();
}

QString ColourDescription(ColourValue colour) {
  // Any colour with a bit set in its top byte is read as the default colour; otherwise its three
  // channels are named.
  if ((colour & 0xFF000000u) != 0) return QStringLiteral("默认颜色");
  return QStringLiteral("红 %1，绿 %2，蓝 %3")
      .arg(RedOf(colour))
      .arg(GreenOf(colour))
      .arg(BlueOf(colour));
}

void TellAssistiveTechnology(QObject& control, QAccessible::Event change) {
  // Without a listener the interface need not even be made.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(&control, change);
  QAccessible::updateAccessibility(&event);
}

}  // namespace quorvin::platform
