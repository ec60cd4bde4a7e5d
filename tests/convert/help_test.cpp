// The converter's help in a terminal: Chinese characters take two columns, the descriptions line up
// in one column and every line fits in 80 columns, in either language.
#include <gtest/gtest.h>

#include <algorithm>

#include "convert/columns.h"
#include "tests/convert/converter_run.h"

namespace quorvin::convert::test {
namespace {

TEST(DisplayColumnsTest, CountsChineseAndFullwidthCharactersTwice) {
  EXPECT_EQ(DisplayColumns(QStringLiteral("PICTURE...")), 10);
  EXPECT_EQ(DisplayColumns(QStringLiteral("图片...")), 7);
  EXPECT_EQ(DisplayColumns(QStringLiteral("（48X48），")), 11);
  EXPECT_EQ(DisplayColumns(QStringLiteral("“0–100”")), 7);              // ambiguous: one each
  EXPECT_EQ(DisplayColumns(QString::fromUtf8("\xF0\xA0\x80\x80")), 2);  // beyond the BMP
  EXPECT_EQ(DisplayColumns(QString()), 0);
}

struct WrapCase {
  const char* name;
  const char* text;
  int columns;
  std::vector<const char*> lines;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksWhereTheLanguageAllows) {
  QStringList expected;
  for (const char* line : GetParam().lines) expected << QString::fromUtf8(line);
  EXPECT_EQ(WrapToColumns(QString::fromUtf8(GetParam().text), GetParam().columns), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, WrapTest,
    testing::Values(
        WrapCase{"fits", "one line", 20, {"one line"}}, WrapCase{"empty", "", 20, {""}},
        WrapCase{"at_spaces", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        WrapCase{"spaces_dropped_at_breaks", "aaa   bbb", 4, {"aaa", "bbb"}},
        WrapCase{"long_word_cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        WrapCase{"between_chinese_characters", "一二三四五六", 6, {"一二三", "四五六"}},
        WrapCase{"odd_column_left_empty", "一二三", 5, {"一二", "三"}},
        WrapCase{"comma_stays_with_its_character", "一二，三四", 4, {"一", "二，", "三四"}},
        WrapCase{"opening_bracket_goes_along", "一二（三）", 6, {"一二", "（三）"}},
        WrapCase{"latin_word_in_chinese", "用 NAME.ico 命名", 10, {"用", "NAME.ico", "命名"}},
        WrapCase{"word_then_character", "RRGGBB默认", 6, {"RRGGBB", "默认"}},
        WrapCase{"closing_after_word", "ico，与", 5, {"ico，", "与"}}),
    [](const auto& info) { return info.param.name; });

// The rows of a section: the lines after its title up to the next empty line.
QStringList Section(const QStringList& lines, const QString& title) {
  QStringList rows;
  for (qsizetype i = lines.indexOf(title) + 1; i > 0 && i < lines.size() && !lines[i].isEmpty();
       ++i) {
    rows << lines[i];
  }
  return rows;
}

// Where a row's description starts: after its names and the spaces that follow them.
int DescriptionColumn(const QString& row) {
  const qsizetype names = row.indexOf(QStringLiteral("  "), 2);
  qsizetype start = names;
  while (start < row.size() && row[start] == QLatin1Char(' ')) ++start;
  return DisplayColumns(row.left(start));
}

struct HelpCase {
  const char* name;
  const char* language;
  const char* optionsTitle;
  const char* argumentsTitle;
};

class HelpLayoutTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpLayoutTest, DescriptionsLineUpAndEveryLineFitsIn80Columns) {
  const ConverterRun help =
      RunConverter({QStringLiteral("--help")}, {QStringLiteral("LANG=") + GetParam().language});
  ASSERT_EQ(help.exitCode, 0);
  const QStringList lines = help.out.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    EXPECT_LT(DisplayColumns(line), 80) << line.toStdString();
  }
  const QStringList rows = Section(lines, QString::fromUtf8(GetParam().optionsTitle)) +
                           Section(lines, QString::fromUtf8(GetParam().argumentsTitle));
  ASSERT_GE(rows.size(), 9) << help.out.toStdString();
  int column = -1;
  for (const QString& row : rows) {
    if (row.startsWith(QStringLiteral("   "))) {  // a description's next line
      EXPECT_EQ(DisplayColumns(row) - DisplayColumns(row.trimmed()), column) << row.toStdString();
      continue;
    }
    if (column < 0) column = DescriptionColumn(row);
    EXPECT_EQ(DescriptionColumn(row), column) << row.toStdString();
  }
  // Some description is long enough to need a second line in this layout.
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& row) {
    return row.startsWith(QStringLiteral("   "));
  }));
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpLayoutTest,
                         testing::Values(HelpCase{"english", "C.UTF-8", "Options:", "Arguments:"},
                                         HelpCase{"chinese", "zh_CN.UTF-8", "选项：", "参数："}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvin::convert::test
