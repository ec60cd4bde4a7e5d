#pragma once

namespace quorvin::platform {

// True when messages are to be Chinese. On Linux: the first of LC_ALL, LC_MESSAGES and LANG that
// is set names a Chinese locale (zh, zh_CN.UTF-8, zh_TW ...), read from the environment, so it
// also holds before Qt starts and where the locale itself is not installed. On Windows: the
// user's display language is Chinese.
bool ChineseMessages();

}  // namespace quorvin::platform
