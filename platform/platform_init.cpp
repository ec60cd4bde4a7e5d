#include "platform/platform_init.h"

#include <QApplication>

#include "platform/accessibility.h"
#include "platform/app_icon.h"
#include "platform/look.h"

namespace quorvin::platform {

void InitialisePlatform() {
  InstallLook();
  InstallAccessibility();
  QApplication::setWindowIcon(AppIcon());
}

}  // namespace quorvin::platform
