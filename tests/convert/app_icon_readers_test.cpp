// An application icon from the converter, opened by independent readers installed from Debian:
// Pillow, ImageMagick and icoutils read every size, gdk-pixbuf the one it picks, and each gives
// exactly the pixels of that entry. The icon stays in the build tree
// (tests/convert/app_icon_readers/logo.ico) to look at. Windows' own loader, the fifth reader, is
// checked by the Windows build under Wine (tests/windows/icon_loader_test.cpp).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/files.h"
#include "tests/convert/app_icon_pictures.h"
#include "tests/convert/converter_run.h"
#include "tests/convert/icon_entries.h"

namespace quorvin::convert::test {
namespace {

constexpr int kSkipped = 77;

QString IconDir() {
  return QStringLiteral(QUORVIN_BINARY_DIR "/tests/convert/app_icon_readers");
}

// The converter's icon of the colour logo, made once for every reader.
const std::vector<IconEntry>& WrittenIcon() {
  static const std::vector<IconEntry> entries = [] {
    QDir().mkpath(IconDir());
    const QString picture = QDir(IconDir()).filePath(QStringLiteral("logo.png"));
    EXPECT_TRUE(platform::WriteWholeFile(picture, PngOf(320, 320, ColourLogo(320))));
    const ConverterRun run =
        RunConverter({QStringLiteral("--app-icon"), QStringLiteral("--force"), picture});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto read = ReadIconEntries(
        platform::ReadWholeFile(QDir(IconDir()).filePath(QStringLiteral("logo.ico"))));
    EXPECT_TRUE(read.has_value());
    return read.value_or(std::vector<IconEntry>{});
  }();
  return entries;
}

struct ReaderCase {
  const char* name;
  const char* reader;  // icon_readers.py's name for it
  bool everySize;      // false: the one image the reader picks
};

class IconReaders : public testing::TestWithParam<ReaderCase> {};

TEST_P(IconReaders, ReadTheEntriesPixelForPixel) {
  const std::vector<IconEntry>& written = WrittenIcon();
  ASSERT_EQ(written.size(), 8u);
  const QTemporaryDir out;
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(QUORVIN_SOURCE_DIR "/tests/convert/icon_readers.py"),
                           QString::fromLatin1(GetParam().reader),
                           QDir(IconDir()).filePath(QStringLiteral("logo.ico")), out.path()});
  ASSERT_TRUE(reader.waitForFinished(120000));
  if (reader.exitCode() == kSkipped) GTEST_SKIP() << GetParam().reader << " is not installed";
  ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();

  const QStringList sizes = QString::fromUtf8(reader.readAllStandardOutput())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (GetParam().everySize) {
    EXPECT_EQ(sizes.size(), static_cast<qsizetype>(written.size()))
        << sizes.join(' ').toStdString();
  } else {
    EXPECT_EQ(sizes.size(), 1);
  }
  for (const QString& size : sizes) {
    const auto entry = std::find_if(written.begin(), written.end(),
                                    [&](const IconEntry& e) { return e.size == size.toInt(); });
    ASSERT_NE(entry, written.end())
        << "the reader saw a size we did not write: " << size.toStdString();
    const ByteSet seen =
        platform::ReadWholeFile(QDir(out.path()).filePath(size + QStringLiteral(".rgba")));
    ASSERT_EQ(seen.size(), entry->rgba.size()) << size.toStdString();
    // Where alpha is 0 a reader may clear the colour; everywhere else every byte must agree.
    int differing = 0;
    for (std::size_t i = 0; i < seen.size(); i += 4) {
      const bool same = seen[i + 3] == entry->rgba[i + 3] &&
                        (seen[i + 3] == 0 || std::equal(&seen[i], &seen[i + 3], &entry->rgba[i]));
      differing += !same;
    }
    EXPECT_EQ(differing, 0) << "pixels of the " << size.toStdString() << " entry";
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, IconReaders,
                         testing::Values(ReaderCase{"pillow", "pillow", true},
                                         ReaderCase{"imagemagick", "imagemagick", true},
                                         ReaderCase{"icoutils", "icotool", true},
                                         ReaderCase{"gdk_pixbuf", "gdk-pixbuf", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvin::convert::test
