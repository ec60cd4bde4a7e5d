#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <optional>

#include "convert/app_icon.h"
#include "convert/texts.h"

namespace quorvin::convert {

// The command line options of icons with several sizes: --app-icon, --sizes, --fit,
// --no-sharpen and --png-from.
class AppIconOptions {
 public:
  explicit AppIconOptions(const Texts& texts);

  QList<QCommandLineOption> options() const;

  // After parsing: the settings (empty when neither --app-icon nor --sizes was given), or the
  // usage error. --sizes chooses the sizes even beside --app-icon.
  struct Reading {
    std::optional<AppIconSettings> settings;
    QString error;  // empty: no error
  };
  Reading Read(const QCommandLineParser& parser, const Texts& texts) const;

 private:
  QCommandLineOption appIcon_;
  QCommandLineOption sizes_;
  QCommandLineOption fit_;
  QCommandLineOption noSharpen_;
  QCommandLineOption pngFrom_;
};

// "16,32,48,256": each size once, from 16 to 256, largest first; nothing when malformed.
std::optional<std::vector<int>> ParseSizeList(const QString& text);

}  // namespace quorvin::convert
