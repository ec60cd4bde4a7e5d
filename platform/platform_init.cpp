#include "platform/platform_init.h"

#include <QApplication>

#include "platform/app_icon.h"
#include "platform/look.h"

namespace quorvin::platform {

void InitialisePlatform() {
  InstallLook();
  QApplication::setWindowIcon(AppIcon());
}

}  // namespace quorvin::platform
