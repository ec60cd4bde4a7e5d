#include <windows.h>

#include "platform/message_language.h"

namespace quorvin::platform {

// Windows' own choice: the display language the user set, whatever the code page.
bool ChineseMessages() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
}

}  // namespace quorvin::platform
