#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvin::convert {

// One row of the help: an option's names with its value ("-h, --help", "--size <48|16>"), or an
// argument's name, and what it does.
struct HelpRow {
  QString names;
  QString description;
};

// An option's row, written as Qt's command line parser writes it.
HelpRow OptionRow(const QCommandLineOption& option);

struct HelpContent {
  QString usage;  // after "Usage:": the program, "[options]", the arguments
  QStringList paragraphs;
  QList<HelpRow> options;
  QList<HelpRow> arguments;
};

// The help as QCommandLineParser lays it out ("Usage:", the paragraphs, "Options:", "Arguments:",
// names in one column and descriptions beside them), but measured in terminal columns, so that
// Chinese text lines up and wraps: every line is narrower than 80 columns. The titles are the
// parser's own words, translated as it translates them.
QString HelpText(const HelpContent& content);

}  // namespace quorvin::convert
