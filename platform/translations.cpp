#include "platform/translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorvin::platform {

bool InstallQtTranslations(const QLocale& locale) {
  // qtbase holds every text of the widgets the program uses; owned by the application.
  // Those built into the program (the Windows build ships them so) come first, then Qt's own.
  auto* translator = new QTranslator(qApp);
  const auto load = [&](const QString& folder) {
    return translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
  };
  if (!(load(QStringLiteral(":/translations")) ||
        load(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace quorvin::platform
