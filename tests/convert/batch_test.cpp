// Batches with broken, unreadable and unwritable files: every good picture is converted, every
// bad one named with its reason, and the exit code says some failed. Icons never overwrite
// without --force.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/files.h"
#include "tests/convert/converter_run.h"
#include "tests/convert/identity_pictures.h"

namespace quorvin::convert::test {
namespace {

// The picture table is built once, on the first call. An unknown name throws std::logic_error,
// which gtest reports as a failed test.
const TablePicture& Named(const char* name) {
  static const std::vector<TablePicture> pictures = TablePictures();
  for (const TablePicture& picture : pictures) {
    if (std::string(picture.name) == name) return picture;
  }
  throw std::logic_error(name);
}

// Inputs go into in_, and -o points at out_ in most tests. Both folders are removed with the
// fixture.
class BatchTest : public testing::Test {
 protected:
  QString In(const QString& name) const { return QDir(in_.path()).filePath(name); }
  QString Out(const QString& name) const { return QDir(out_.path()).filePath(name); }

  QString Put(const QString& name, const ByteSet& bytes) {
    EXPECT_TRUE(platform::WriteWholeFile(In(name), bytes));
    return In(name);
  }
  QString PutGood(const QString& name, const char* picture = "png_alpha_90x90") {
    return Put(name, Named(picture).bytes);
  }

  // A file is judged only by its size: 9662 bytes for n = 48 and 1150 for any other n. These equal
  // one 32-bit bitmap entry with its 1-bit mask, for example 6 + 16 + 40 + 16·16·4 + 16·4 = 1150.
  static bool IsIcon(const QString& path, int n = 48) {
    return platform::ReadWholeFile(path).size() == (n == 48 ? 9662u : 1150u);
  }
  // Builds the exact line expected on standard error, including the program prefix and the closing
  // newline.
  static QString Failed(const QString& picture, const QString& why) {
    return QStringLiteral("quorvin-convert: %1: %2\n").arg(picture, why);
  }

  QTemporaryDir in_;
  QTemporaryDir out_;
};

TEST_F(BatchTest, EveryGoodPictureIsConvertedAndEveryBadOneNamed) {
  const QStringList good = {
      PutGood("a.png"), PutGood("b.jpg", "jpeg_300x200"), PutGood("c.bmp", "bmp24_37x23"),
      PutGood("d.gif", "gif_transparent_33x21"), PutGood("e.ico", "ico_48_alpha")};
  // A folder named like a picture, a link to a file that does not exist, and a missing path: all
  // three must be reported as "cannot be read".
  ASSERT_TRUE(QDir(in_.path()).mkdir(QStringLiteral("folder.png")));
  ASSERT_TRUE(QFile::link(In("gone.png"), In("dangling.png")));
  const QStringList unreadable = {In("missing.png"), In("folder.png"), In("dangling.png")};
  const QStringList notPictures = {Put("noise.jpg", Named("refused_noise").bytes),
                                   Put("broken.png", Named("refused_broken_png").bytes),
                                   Put("empty.bmp", {})};
  const QString huge = Put("huge.png", Named("refused_huge_png").bytes);
  const QString existing = PutGood("old.png");
  // A 3-byte old.ico that must survive, because the run has no --force.
  ASSERT_TRUE(platform::WriteWholeFile(Out("old.ico"), ByteSet{1, 2, 3}));
  // a.jpeg and a.png share the base name "a". The expected message names good[0], so the picture
  // that comes earlier on the command line keeps a.ico.
  const QString sameName = PutGood("a.jpeg", "jpeg_grey_129x61");  // a.ico again

  QStringList arguments = {QStringLiteral("-o"), out_.path()};
  arguments << good << unreadable << notPictures << huge << existing << sameName;
  const ConverterRun run = RunConverter(arguments);

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.isEmpty()) << "not a terminal: nothing but errors";
  for (const QString& picture : good) {
    EXPECT_TRUE(IsIcon(Out(QFileInfo(picture).completeBaseName() + ".ico")))
        << picture.toStdString();
    EXPECT_FALSE(run.err.contains(picture + QLatin1Char(':')));
  }
  for (const QString& picture : unreadable) {
    EXPECT_TRUE(run.err.contains(Failed(picture, "cannot be read"))) << run.err.toStdString();
  }
  for (const QString& picture : notPictures) {
    EXPECT_TRUE(run.err.contains(Failed(picture, "not a picture"))) << run.err.toStdString();
  }
  EXPECT_TRUE(run.err.contains(Failed(huge, "too large or too much work")));
  EXPECT_TRUE(run.err.contains(
      Failed(existing, Out("old.ico") + QStringLiteral(" already exists (--force replaces it)"))));
  EXPECT_EQ(platform::ReadWholeFile(Out("old.ico")), (ByteSet{1, 2, 3}));
  EXPECT_TRUE(run.err.contains(
      Failed(sameName, Out("a.ico") + QStringLiteral(" same icon name as ") + good[0])));
  // The lines are 3 unreadable, 3 not pictures, 1 too large, 1 existing and 1 same name.
  EXPECT_EQ(run.err.count(QLatin1Char('\n')), 9);  // one line per bad picture, nothing else
  // The five good icons plus the untouched old.ico.
  EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files).size(), 6);
}

// A file the user may not read; root reads everything, so the test needs another user.
TEST_F(BatchTest, AFileWithoutReadPermissionCannotBeRead) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const QString locked = PutGood("locked.png");
  // Only the owner's write permission is left, so the converter cannot read the file.
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
  const ConverterRun run = RunConverter({QStringLiteral("-o"), out_.path(), locked});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(Failed(locked, "cannot be read"))) << run.err.toStdString();
}

TEST_F(BatchTest, ForceReplacesIconsAndAnUnwritableOneIsNamed) {
  const QString replaced = PutGood("replaced.png");
  ASSERT_TRUE(platform::WriteWholeFile(Out("replaced.ico"), ByteSet{1, 2, 3}));
  const QString blocked = PutGood("blocked.png");
  ASSERT_TRUE(QDir(out_.path()).mkdir(QStringLiteral("blocked.ico")));  // a folder in the way

  // With --force the 3-byte replaced.ico must become a real icon, while blocked.ico is a folder
  // that cannot be replaced.
  const ConverterRun run = RunConverter(
      {QStringLiteral("--force"), QStringLiteral("-o"), out_.path(), replaced, blocked});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(IsIcon(Out("replaced.ico")));
  // The message ends with the reason the system gave for the failed write.
  EXPECT_TRUE(
      run.err.contains(Failed(blocked, Out("blocked.ico") + " cannot be written: Is a directory")))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(replaced));
  EXPECT_TRUE(QFileInfo(Out("blocked.ico")).isDir());
}

// The .pic suffix says nothing about the format, yet every picture is expected to convert.
TEST_F(BatchTest, IconsGoBesideTheirPicturesAndTheJobCountChangesNoByte) {
  QStringList pictures;
  for (const char* name : {"jpeg_1600x1200", "png_alpha_700x500", "pcx_rgb_45x130", "cur_32",
                           "png_opaque_500x40", "bmp8_palette_130x7"}) {
    pictures << PutGood(QString::fromLatin1(name) + ".pic", name);
  }
  // Without -o, each icon is written beside its picture in in_.
  const ConverterRun one = RunConverter(QStringList{"--jobs", "1", "--size", "16"} + pictures);
  ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
  EXPECT_TRUE(one.err.isEmpty());
  std::vector<ByteSet> icons;
  for (const QString& picture : pictures) {
    const QString icon =
        QFileInfo(picture).path() + "/" + QFileInfo(picture).completeBaseName() + ".ico";
    EXPECT_TRUE(IsIcon(icon, 16)) << icon.toStdString();
    icons.push_back(platform::ReadWholeFile(icon));
  }
  // Four jobs writing into out_ must produce the same bytes as one job.
  const ConverterRun four =
      RunConverter(QStringList{"--jobs", "4", "--size", "16", "-o", out_.path()} + pictures);
  ASSERT_EQ(four.exitCode, 0) << four.err.toStdString();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    EXPECT_EQ(platform::ReadWholeFile(
                  Out(QFileInfo(pictures[static_cast<int>(i)]).completeBaseName() + ".ico")),
              icons[i]);
  }
  // Without --force the second run beside the pictures changes nothing and says so.
  const ConverterRun again = RunConverter(QStringList{"--size", "16"} + pictures);
  EXPECT_EQ(again.exitCode, 1);
  // One "already exists" for each picture, and exit code 1.
  EXPECT_EQ(again.err.count(QStringLiteral("already exists")), pictures.size());
}

}  // namespace
}  // namespace quorvin::convert::test
