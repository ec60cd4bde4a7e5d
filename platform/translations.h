#pragma once

class QLocale;

namespace quorvin::platform {

// Needs the QApplication: makes Qt's own texts (the message box's button, the file dialogs, the
// replace question) speak the locale's language, from the translations Qt installs beside itself.
// The program's own texts are Chinese whatever the locale. Where Qt has no translation for the
// locale, Qt's usual English texts stay. Returns whether a translation was installed.
bool InstallQtTranslations(const QLocale& locale);

}  // namespace quorvin::platform
