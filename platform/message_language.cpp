/*
 * Decides from the environment's locale variables whether messages are Chinese.
 */
#include "platform/message_language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace quorvin::platform {

bool ChineseMessages() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable is skipped like an unset one; the first non-empty one decides alone, so
    // LC_ALL=C beats LANG=zh_CN.
    if (value != nullptr && *value != '\0') return std::strncmp(value, "zh", 2) == 0;
  }
  return false;
}

}  // namespace quorvin::platform
