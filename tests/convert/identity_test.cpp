// The converter's icons against the window's: every picture of the table with every option set
// through the main window's real handlers (打开, the option controls, 生成, 保存) and through the
// quorvin-convert program, byte for byte.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <memory>

#include "tests/convert/converter_run.h"
#include "tests/convert/window_icon.h"

namespace quorvin::convert::test {
namespace {

const std::vector<TablePicture>& Pictures() {
  static const std::vector<TablePicture> pictures = TablePictures();
  return pictures;
}

const std::vector<TableOptions>& OptionSets() {
  static const std::vector<TableOptions> sets = TableOptionSets();
  return sets;
}

// The icons recorded before the window and the converter shared one pipeline:
// "SHA-256  SET/NAME.ico" a line. They must never move, on any system.
const std::map<QString, QByteArray>& RecordedIcons() {
  static const std::map<QString, QByteArray> recorded = [] {
    std::map<QString, QByteArray> lines;
    QFile file(QStringLiteral(QUORVIN_SOURCE_DIR "/tests/convert/table_icons.sha256"));
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QList<QByteArray> fields = line.simplified().split(' ');
      if (fields.size() == 2) lines[QString::fromUtf8(fields[1])] = fields[0];
    }
    return lines;
  }();
  return recorded;
}

// The whole table converted in one run per option set, into a folder of its own.
struct TableRun {
  QTemporaryDir pictures;
  QTemporaryDir icons;
  ConverterRun run;
};

const TableRun& ConvertTable(const TableOptions& options) {
  static std::map<std::string, std::unique_ptr<TableRun>> runs;
  std::unique_ptr<TableRun>& slot = runs[options.name];
  if (slot) return *slot;
  slot = std::make_unique<TableRun>();
  QStringList arguments = ConverterArguments(options);
  arguments << QStringLiteral("-o") << slot->icons.path();
  for (const TablePicture& picture : Pictures()) {
    const QString path = QDir(slot->pictures.path()).filePath(picture.fileName);
    EXPECT_TRUE(platform::WriteWholeFile(path, picture.bytes));
    arguments << path;
  }
  slot->run = RunConverter(arguments);
  return *slot;
}

class Identity : public WindowIconTest,
                 public testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(Identity, TheConverterWritesTheBytesTheWindowSaves) {
  const TablePicture& picture = Pictures()[std::get<0>(GetParam())];
  const TableOptions& options = OptionSets()[std::get<1>(GetParam())];
  const TableRun& table = ConvertTable(options);
  // Some pictures of the table are refused, so the run as a whole reports failures.
  ASSERT_EQ(table.run.exitCode, 1) << table.run.err.toStdString();

  const QString input = QDir(table.pictures.path()).filePath(picture.fileName);
  const QString converted =
      QDir(table.icons.path()).filePath(QFileInfo(picture.fileName).completeBaseName() + ".ico");
  const ByteSet window = SaveWindowIcon(input, options, PathOf(QStringLiteral("window.ico")));

  if (picture.refusal != nullptr) {
    // The window shows no picture in its source box; the converter names the file and says why.
    EXPECT_FALSE(SourceShowsAPicture());
    EXPECT_FALSE(QFileInfo::exists(converted));
    const QString line =
        QStringLiteral("quorvin-convert: %1: %2\n").arg(input, QString::fromUtf8(picture.refusal));
    EXPECT_TRUE(table.run.err.contains(line)) << table.run.err.toStdString();
    return;
  }
  ASSERT_TRUE(SourceShowsAPicture());
  ASSERT_EQ(window.size(), options.size == 48 ? 9662u : 1150u);
  const ByteSet icon = platform::ReadWholeFile(converted);
  ASSERT_EQ(icon.size(), window.size());
  std::size_t differing = 0, first = icon.size();
  for (std::size_t i = 0; i < icon.size(); ++i) {
    if (icon[i] == window[i]) continue;
    ++differing;
    first = std::min(first, i);
  }
  EXPECT_EQ(differing, 0u) << "first difference at byte " << first;
  const QString recordName =
      QStringLiteral("%1/%2").arg(QString::fromUtf8(options.name), QFileInfo(converted).fileName());
  ASSERT_EQ(RecordedIcons().count(recordName), 1u) << recordName.toStdString();
  EXPECT_EQ(QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(icon.data()),
                                                static_cast<qsizetype>(icon.size())),
                                     QCryptographicHash::Sha256)
                .toHex(),
            RecordedIcons().at(recordName));
  EXPECT_FALSE(table.run.err.contains(input)) << table.run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, Identity,
                         testing::Combine(testing::Range<std::size_t>(0, TablePictures().size()),
                                          testing::Range<std::size_t>(0, TableOptionSets().size())),
                         [](const auto& info) {
                           return std::string(Pictures()[std::get<0>(info.param)].name) + "__" +
                                  OptionSets()[std::get<1>(info.param)].name;
                         });

}  // namespace
}  // namespace quorvin::convert::test
