/*
 * Runs the one-time application setup in this order: look, Qt translations for the system locale,
 * accessibility and the window icon.
 */
#include "platform/platform_init.h"

#include <QApplication>
#include <QLocale>

#include "platform/accessibility.h"
#include "platform/app_icon.h"
#include "platform/look.h"
#include "platform/translations.h"

namespace quorvin::platform {

void InitialisePlatform() {
  InstallLook();
  InstallQtTranslations(QLocale::system());
  InstallAccessibility();
  QApplication::setWindowIcon(AppIcon());
}

}  // namespace quorvin::platform
