/*
 * Shows the program's modal dialogs through Qt: message boxes with the pinned look, open and save
 * file dialogs, and the colour dialog, each holding a BusyCursorPause while the user answers. Two
 * helpers turn the layouts' "description|pattern" filters into Qt name filters and add a default
 * extension to a path without one.
 */
#include "platform/qt_dialogs.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/busy_cursor.h"
#include "platform/look.h"
#include "platform/qt_colour.h"

namespace quorvin::platform {

void QtDialogs::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kMessageTitle), text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  PinLook(box);
  // A desktop's theme may put icons on dialog buttons; the program's boxes keep plain ones.
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
  // Declared just before exec(), so it lasts through the whole wait for the user.
  const BusyCursorPause waitingForTheUser;
  box.exec();
}

std::optional<QString> QtDialogs::ChooseFile(const FileDialogRequest& request) {
  QFileDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening takes an existing file; saving any name in an existing folder. Overwriting asks
  // first, which is QFileDialog's default for saving.
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The program's descriptions already name their patterns.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = ToQtNameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(request.defaultExtension);
  if (!request.fileName.isEmpty()) {
    const QFileInfo offered(request.fileName);
    // The folder is set only if it exists, but the bare name is still preselected:
    // "/missing/a.ico" offers "a.ico" in the dialog's own folder.
    if (offered.absoluteDir().exists()) dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.fileName());
  }
  const BusyCursorPause waitingForTheUser;
  // Cancelling, or accepting with nothing selected, gives nullopt; otherwise only the first
  // selected file is returned.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front();
}

std::optional<ColourValue> QtDialogs::ChooseColour(ColourValue initial) {
  const BusyCursorPause waitingForTheUser;
  // An initial kDefaultColour (top byte set) opens at black; cancelling returns an invalid QColor,
  // hence nullopt.
  const QColor chosen = QColorDialog::getColor(ToQColor(initial, Qt::black));
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

QStringList ToQtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Walks description and pattern pairs; a trailing description without patterns is dropped and a
  // pair with blank patterns skipped, so "Icons|*.ico;*.cur" gives "Icons (*.ico *.cur)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    if (patterns.isEmpty()) continue;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
  if (path.isEmpty() || extension.isEmpty()) return path;
  const QString name = QFileInfo(path).fileName();
  // Any dot in the name counts as an extension, so "a.b" and ".hidden" stay as they are while
  // "icon" with "ico" becomes "icon.ico"; a path ending in a separator has an empty name and is
  // left alone.
  if (name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
  return path + QLatin1Char('.') + extension;
}

}  // namespace quorvin::platform
