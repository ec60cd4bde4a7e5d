#pragma once

namespace quorvin::platform {

// Call once the QApplication exists, before any window is built: pins the style, palette and
// fonts the layouts were drawn for (the Chinese font faces mapped to the installed CJK font),
// loads Qt's own translations for the user's locale, registers what assistive technology learns
// about the controls and sets the application icon.
void InitialisePlatform();

}  // namespace quorvin::platform
