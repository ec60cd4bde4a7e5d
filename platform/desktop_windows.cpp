#include "platform/desktop.h"

namespace quorvin::platform {

// A Windows program always runs in a desktop session.
bool HasDesktop(int, char*[]) {
  return true;
}

}  // namespace quorvin::platform
