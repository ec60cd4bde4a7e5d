#include <QString>

#include "convert/path_text.h"

namespace quorvin::convert {

namespace {

// Pads to the given width, so 9 becomes "09".
QString Hex(char16_t unit, int digits) {
  return QString::number(unit, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

// A Windows name is UTF-16 already: QString holds every one, unpaired surrogates too.
QString ArgumentText(const std::filesystem::path& argument) {
  return QString::fromStdWString(argument.native());
}

std::filesystem::path ArgumentPath(const QString& text) {
  return std::filesystem::path(text.toStdWString());
}

QString ShownPath(const std::filesystem::path& path) {
  const QString text = ArgumentText(path);
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (pair) {
      shown += c;
      shown += text[++i];
    } else if (c.isSurrogate()) {
      shown += QStringLiteral("\\u") + Hex(c.unicode(), 4);
    } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      shown += QStringLiteral("\\x") + Hex(c.unicode(), 2);
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace quorvin::convert
