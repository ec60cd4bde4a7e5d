// The converter's command line: usage errors, help in the user's language, version, the progress
// line, and the pieces it is made of.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "convert/batch.h"
#include "convert/columns.h"
#include "convert/options.h"
#include "convert/report.h"
#include "platform/files.h"
#include "tests/convert/converter_run.h"
#include "tests/convert/identity_pictures.h"

namespace quorvin::convert::test {
namespace {

// One row of the usage-error table. The word PICTURE in the arguments stands for a real picture
// file.
struct UsageCase {
  const char* name;
  QStringList arguments;
  const char* says;  // part of the message on standard error
};

class UsageError : public testing::TestWithParam<UsageCase> {};

// A usage error must exit with status 2, name the problem, point to --help, print nothing on
// standard output and leave no icon beside the picture.
TEST_P(UsageError, ExitsWith2AndWritesNothing) {
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("a.png"));
  // The picture exists and is readable, so any case that names PICTURE fails through its options
  // alone.
  ASSERT_TRUE(platform::WriteWholeFile(picture, TablePictures()[0].bytes));
  QStringList arguments = GetParam().arguments;
  // Each PICTURE becomes the file's full path. In output_is_a_file, -o therefore points at a file,
  // which is not a folder.
  arguments.replaceInStrings(QStringLiteral("PICTURE"), picture);
  const ConverterRun run = RunConverter(arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("--help")));
  EXPECT_TRUE(run.out.isEmpty());
  // The icon takes the picture's name with .ico, so this checks that the converter stopped before
  // writing.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a.ico"))));
}

// The name generator turns each case's name field into its test name, for example
// CommandLines/UsageError.ExitsWith2AndWritesNothing/size_32.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageError,
    testing::Values(
        UsageCase{"no_picture", {}, "no picture given"},
        UsageCase{"only_options", {"--size", "16"}, "no picture given"},
        UsageCase{"unknown_option", {"--colour", "red", "PICTURE"}, "Unknown option 'colour'"},
        UsageCase{"size_32", {"--size", "32", "PICTURE"}, "--size must be 48 or 16"},
        UsageCase{"size_missing_value", {"PICTURE", "--size"}, "Missing value after '--size'"},
        UsageCase{"tolerance_101", {"--tolerance", "101", "PICTURE"}, "--tolerance must be"},
        UsageCase{"tolerance_negative", {"--tolerance", "-1", "PICTURE"}, "--tolerance must be"},
        UsageCase{"tolerance_words", {"--tolerance", "ten", "PICTURE"}, "--tolerance must be"},
        UsageCase{"key_named_colour", {"--key", "white", "PICTURE"}, "--key must be"},
        UsageCase{"key_five_digits", {"--key", "FFFFF", "PICTURE"}, "--key must be"},
        UsageCase{"key_not_hex", {"--key", "GG0000", "PICTURE"}, "--key must be"},
        UsageCase{"jobs_0", {"--jobs", "0", "PICTURE"}, "--jobs must be"},
        UsageCase{"jobs_too_many", {"--jobs", "100000", "PICTURE"}, "--jobs must be"},
        UsageCase{"output_folder_missing",
                  {"-o", "/nonexistent/folder", "PICTURE"},
                  "no such folder: /nonexistent/folder"},
        UsageCase{"output_is_a_file", {"-o", "PICTURE", "PICTURE"}, "no such folder"}),
    [](const auto& info) { return info.param.name; });

TEST(ConverterTest, VersionAndHelpExitWith0) {
  const ConverterRun version = RunConverter({QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QStringLiteral("quorvin-convert 2.0\n"));
  const ConverterRun help = RunConverter({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  // Each of these options must appear somewhere in the help text.
  for (const char* option : {"--size", "--tolerance", "--key", "-o", "--jobs", "--force"}) {
    EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
  }
  EXPECT_TRUE(help.out.contains(QStringLiteral("Usage:")));
  EXPECT_TRUE(help.out.contains(QStringLiteral("Exit status: 0")));
}

// One locale setup: environment entries applied on top of RunConverter's English default, and
// whether Chinese help is expected.
struct LanguageCase {
  const char* name;
  QStringList environment;
  bool chinese;
};

class HelpLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(HelpLanguage, FollowsTheMessagesLocale) {
  // RunConverter first sets LANG=C.UTF-8 and drops LC_ALL and LC_MESSAGES, so only the entries
  // given here choose the language.
  const ConverterRun help = RunConverter({QStringLiteral("-h")}, GetParam().environment);
  ASSERT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.contains(QStringLiteral("用法：")), GetParam().chinese)
      << help.out.toStdString();
  EXPECT_EQ(help.out.contains(QStringLiteral("选项：")), GetParam().chinese);
  EXPECT_EQ(help.out.contains(QStringLiteral("图标尺寸")), GetParam().chinese);
  // The English phrase must be absent exactly when the Chinese ones are present, so a help text
  // that mixes the two fails.
  EXPECT_EQ(help.out.contains(QStringLiteral("Icon size")), !GetParam().chinese);
  // --size=7 is an invalid size, and the usage error it produces must follow the locale too.
  const ConverterRun wrong =
      RunConverter({QStringLiteral("--size=7"), QStringLiteral("x")}, GetParam().environment);
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.err.contains(QStringLiteral("只能是 48 或 16")), GetParam().chinese);
}

// lc_all_wins expects English although LANG is Chinese, because LC_ALL overrides LANG. lc_messages
// expects Chinese because LC_MESSAGES overrides LANG for messages.
INSTANTIATE_TEST_SUITE_P(
    Locales, HelpLanguage,
    testing::Values(LanguageCase{"english", {"LANG=en_GB.UTF-8"}, false},
                    LanguageCase{"c_locale", {"LANG=C"}, false},
                    LanguageCase{"simplified_chinese", {"LANG=zh_CN.UTF-8"}, true},
                    LanguageCase{"traditional_chinese", {"LANG=zh_TW.UTF-8"}, true},
                    LanguageCase{"lc_all_wins", {"LANG=zh_CN.UTF-8", "LC_ALL=en_US.UTF-8"}, false},
                    LanguageCase{"lc_messages", {"LANG=en_US.UTF-8", "LC_MESSAGES=zh_CN"}, true}),
    [](const auto& info) { return info.param.name; });

// On a terminal (a pseudo-terminal made by script(1)) the progress line is redrawn in place and
// a summary ends the run; the identity test covers the quiet case, where stdout is a pipe.
TEST(ConverterTest, OnATerminalShowsProgressAndASummary) {
  // Skips rather than fails where script(1) is not installed at this path.
  if (!QFileInfo::exists(QStringLiteral("/usr/bin/script"))) GTEST_SKIP() << "no script(1)";
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("a.png"));
  ASSERT_TRUE(platform::WriteWholeFile(picture, TablePictures()[0].bytes));
  QProcess process;
  // script runs the command in a pseudo-terminal. -c gives the command, -e passes on its exit
  // status so the check below sees the converter's, -q keeps script's own messages out, and the
  // typescript goes to /dev/null. LANG=C keeps the summary in English.
  process.start(
      QStringLiteral("/usr/bin/script"),
      {QStringLiteral("-qec"),
       QStringLiteral("LANG=C '%1' '%2'").arg(QStringLiteral(QUORVIN_CONVERT_PATH), picture),
       QStringLiteral("/dev/null")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  const QString shown = QString::fromUtf8(process.readAllStandardOutput());
  // A carriage return and the erase-line escape before 1/1 show the line being redrawn over
  // itself.
  EXPECT_TRUE(shown.contains(QStringLiteral("\r\033[K1/1"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("a.png")));
  EXPECT_TRUE(shown.contains(QStringLiteral("1 of 1 pictures converted in")))
      << shown.toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("a.ico"))));
}

TEST(ProgressLineTest, ShowsCountsRateAndFileAndCutsTheNameFromTheFront) {
  const Texts& texts = EnglishTexts();
  // Expected rates: 12.4 is shown as 12/s, 0.5 as 0.5/s, and 3.0 below as 3.0/s.
  EXPECT_EQ(ProgressLine(texts, 3, 48, 12.4, QStringLiteral("cat.png"), 80),
            QStringLiteral("3/48  12/s  cat.png"));
  EXPECT_EQ(ProgressLine(texts, 1, 2, 0.5, QStringLiteral("a.jpg"), 80),
            QStringLiteral("1/2  0.5/s  a.jpg"));
  const QString name = QString(100, QLatin1Char('x')) + QStringLiteral("-end.png");
  // For 40 columns the line stops at 39. The prefix "10/20  3.0/s  ..." takes 17, leaving the last
  // 22 characters of the 108-character name: 14 x's and -end.png.
  const QString cut = ProgressLine(texts, 10, 20, 3.0, name, 40);
  EXPECT_EQ(cut.size(), 39);
  EXPECT_TRUE(cut.startsWith(QStringLiteral("10/20  3.0/s  ...")));
  EXPECT_TRUE(cut.endsWith(QStringLiteral("-end.png")));
  // Chinese text takes two columns a character; a line as wide as the terminal would wrap.
  const QString chinese = ProgressLine(ChineseTexts(), 10, 20, 3.0,
                                       QStringLiteral("照片/") + QString(30, QChar(0x732B)), 40);
  // The prefix takes 23 columns: 5 for 10/20, 2 spaces, 4 for two wide characters, 1, 3 for 3.0,
  // 1, 2 for one wide character, 2 spaces and 3 dots. That leaves 16 columns for eight two-column
  // characters from the name's end.
  EXPECT_EQ(DisplayColumns(chinese), 39) << chinese.toStdString();
  EXPECT_TRUE(chinese.startsWith(QStringLiteral("10/20  每秒 3.0 张  ...")))
      << chinese.toStdString();
  EXPECT_TRUE(chinese.endsWith(QChar(0x732B)));
  // The failed count is derived as 48 - 45 = 3.
  EXPECT_EQ(SummaryLine(texts, 45, 48, 2.5),
            QStringLiteral("45 of 48 pictures converted in 2.5 s, 3 failed."));
}

TEST(KeyColourTest, ReadsRrggbbInEitherCaseWithAnOptionalHash) {
  // The digits pair up as red, green and blue, so hex 80 is 128. The "#0a0B0c" string mixes cases
  // and gives 10, 11 and 12.
  EXPECT_EQ(ParseKeyColour(QStringLiteral("FF8000")), MakeColour(255, 128, 0));
  EXPECT_EQ(ParseKeyColour(QStringLiteral("#0a0B0c")), MakeColour(10, 11, 12));
  // Refused forms: empty, three or seven digits, a sign, a leading space, a 0x prefix and non-hex
  // digits.
  for (const char* bad : {"", "FFF", "FF80000", "+F8000", " F8000", "0x8000", "GG0000"}) {
    EXPECT_EQ(ParseKeyColour(QString::fromLatin1(bad)), std::nullopt) << bad;
  }
}

TEST(IconPathTest, IsTheNameUpToTheLastDotBesideThePictureOrInTheFolder) {
  // Only the part after the last dot is replaced. A name without a dot gains .ico, a relative path
  // stays relative, and an output folder replaces the picture's own folder.
  EXPECT_EQ(IconPathFor(QStringLiteral("/p/photo.jpg"), {}), QStringLiteral("/p/photo.ico"));
  EXPECT_EQ(IconPathFor(QStringLiteral("/p/a.b.png"), {}), QStringLiteral("/p/a.b.ico"));
  EXPECT_EQ(IconPathFor(QStringLiteral("/p/README"), {}), QStringLiteral("/p/README.ico"));
  EXPECT_EQ(IconPathFor(QStringLiteral("photo.jpg"), {}), QStringLiteral("photo.ico"));
  EXPECT_EQ(IconPathFor(QStringLiteral("/p/photo.jpg"), QStringLiteral("/out")),
            QStringLiteral("/out/photo.ico"));
}

// A later picture whose icon path equals an earlier one's is marked kSameIcon, and sameIconAs
// names that earlier picture; the first picture keeps kNone.
TEST(PlanTest, APictureWhoseIconAnEarlierOneMakesFails) {
  ConvertOptions options;
  options.pictures = {QStringLiteral("/p/a.png"), QStringLiteral("/p/a.jpg"),
                      QStringLiteral("/q/a.png"), QStringLiteral("/p/b.png")};
  std::vector<BatchItem> items = PlanBatch(options);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].failure, Failure::kNone);
  // /p/a.png and /p/a.jpg both give /p/a.ico.
  EXPECT_EQ(items[1].failure, Failure::kSameIcon);
  EXPECT_EQ(items[1].sameIconAs, QStringLiteral("/p/a.png"));
  EXPECT_EQ(items[2].failure, Failure::kNone);  // another folder
  EXPECT_EQ(items[3].failure, Failure::kNone);

  // With one output folder every icon lands in /out, so pictures from different folders can
  // collide.
  options.outputFolder = QStringLiteral("/out");
  items = PlanBatch(options);
  EXPECT_EQ(items[2].failure, Failure::kSameIcon);  // now the same /out/a.ico
}

}  // namespace
}  // namespace quorvin::convert::test
