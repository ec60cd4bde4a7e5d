#include "convert/help.h"

#include <QCommandLineParser>
#include <algorithm>

#include "convert/columns.h"

namespace quorvin::convert {

namespace {

// Lines stay narrower than an 80-column terminal, so that none touches its last column.
constexpr int kLineColumns = 79;
constexpr int kIndent = 2;
constexpr int kWidestNames = 50;  // the names' column at most, as in Qt

QString Spaces(int count) {
  return QString(std::max(0, count), QLatin1Char(' '));
}

// "  NAMES   description", the description wrapped in its column; names wider than their column
// take a line of their own.
QString Row(const HelpRow& row, int namesColumns) {
  const int column = kIndent + namesColumns + 1;
  const int used = kIndent + DisplayColumns(row.names);
  QString text = Spaces(kIndent) + row.names;
  text += used < column ? Spaces(column - used) : QLatin1Char('\n') + Spaces(column);
  const QStringList lines = WrapToColumns(row.description, kLineColumns - column);
  return text + lines.join(QLatin1Char('\n') + Spaces(column)) + QLatin1Char('\n');
}

}  // namespace

HelpRow OptionRow(const QCommandLineOption& option) {
  QStringList names;
  for (const QString& name : option.names()) {
    names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
  }
  QString written = names.join(QStringLiteral(", "));
  if (!option.valueName().isEmpty()) written += QStringLiteral(" <%1>").arg(option.valueName());
  return {written, option.description()};
}

QString HelpText(const HelpContent& content) {
  int namesColumns = 0;
  for (const QList<HelpRow>* rows : {&content.options, &content.arguments}) {
    for (const HelpRow& row : *rows) {
      namesColumns = std::max(namesColumns, DisplayColumns(row.names));
    }
  }
  // As in Qt: two spaces after the widest names.
  namesColumns = std::min(namesColumns + 1, kWidestNames);

  QString text;
  const QString usage = QCommandLineParser::tr("Usage: %1").arg(content.usage);
  text += WrapToColumns(usage, kLineColumns).join(QLatin1Char('\n')) + QLatin1Char('\n');
  for (const QString& paragraph : content.paragraphs) {
    text += WrapToColumns(paragraph, kLineColumns).join(QLatin1Char('\n')) + QLatin1Char('\n');
  }
  if (!content.options.isEmpty()) {
    text += QLatin1Char('\n') + QCommandLineParser::tr("Options:") + QLatin1Char('\n');
    for (const HelpRow& row : content.options) text += Row(row, namesColumns);
  }
  if (!content.arguments.isEmpty()) {
    text += QLatin1Char('\n') + QCommandLineParser::tr("Arguments:") + QLatin1Char('\n');
    for (const HelpRow& row : content.arguments) text += Row(row, namesColumns);
  }
  return text;
}

}  // namespace quorvin::convert
