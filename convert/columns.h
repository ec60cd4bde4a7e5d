#pragma once

#include <QString>
#include <QStringList>

// Text laid out for a terminal, where a Chinese character takes two columns.
namespace quorvin::convert {

// The columns a terminal gives the text: two for each East Asian wide or fullwidth character
// (Chinese, Japanese and Korean characters, fullwidth punctuation such as "，" and "（"), one for
// every other. Characters of ambiguous width (“ ” –) count one, as terminals show them by default.
int DisplayColumns(const QString& text);

// The longest start, and the longest end, of the text that fit in `columns` columns.
QString LeftColumns(const QString& text, int columns);
QString RightColumns(const QString& text, int columns);

// Breaks a paragraph into lines of at most `columns` columns: at spaces, which it drops, and
// between Chinese characters, but never before closing punctuation ("，" "。" "）" ",") nor after
// opening punctuation ("（" "“"). A word wider than a line is cut.
QStringList WrapToColumns(const QString& text, int columns);

}  // namespace quorvin::convert
