// The converter's command-line table for what a batch does with files, run as the real program:
// no icon replaces a file, not even through a link or from another run at the same moment; no
// icon replaces a picture; every name Linux allows converts; a picture cut short or of a kind the
// program does not show is named as such; a write says why it failed; an interrupt stops the
// batch, leaves no temporary file and says how far it came.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "codecs/byte_writer.h"
#include "codecs/read_file.h"
#include "platform/files.h"
#include "tests/convert/converter_process.h"
#include "tests/convert/identity_pictures.h"

namespace quorvin::convert::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kIcon48Bytes = 9662;

const ByteSet& Picture(const char* name) {
  static const std::vector<TablePicture> pictures = TablePictures();
  for (const TablePicture& picture : pictures) {
    if (std::string(picture.name) == name) return picture.bytes;
  }
  throw std::logic_error(name);
}

// A folder for one run, its files named by their bytes. It remembers what it was given, so that
// a check can tell that every file but the new icons still holds its bytes.
class Work {
 public:
  // QTemporaryDir cannot remove a name that is not UTF-8.
  Work() { dir_.setAutoRemove(false); }
  ~Work() {
    std::error_code ignored;
    fs::remove_all(root(), ignored);
  }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  std::string root() const { return dir_.path().toStdString(); }
  std::string At(const std::string& name) const { return root() + "/" + name; }

  std::string Put(const std::string& name, const ByteSet& bytes) {
    fs::create_directories(fs::path(At(name)).parent_path());
    EXPECT_FALSE(platform::WriteNewFile(At(name), bytes)) << name;
    given_[name] = bytes;
    return At(name);
  }
  std::string PutGood(const std::string& name) { return Put(name, Picture("png_alpha_90x90")); }
  void HardLink(const std::string& from, const std::string& name) {
    fs::create_directories(fs::path(At(name)).parent_path());
    fs::create_hard_link(At(from), At(name));
    given_[name] = given_.at(from);
  }
  void Folder(const std::string& name) { fs::create_directories(At(name)); }

  // Every entry below the root (links not followed), as paths relative to it, sorted by bytes.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
      entries.push_back(entry.path().lexically_relative(root()).native());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  const std::map<std::string, ByteSet>& given() const { return given_; }

 private:
  QTemporaryDir dir_;
  std::map<std::string, ByteSet> given_;
};

ByteSet Bytes(const std::string& path) {
  return codecs::ReadFileBytes(path).value_or(ByteSet{});
}

std::vector<std::string> Lines(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    lines.push_back(line.toStdString());
  }
  return lines;
}

// Each pattern (a regular expression, `{IN}` standing for the work folder) matches a line of its
// own, and no line is left over.
void ExpectLines(const std::vector<std::string>& lines, std::vector<std::string> patterns,
                 const std::string& root) {
  const QString in = QRegularExpression::escape(QString::fromStdString(root));
  std::vector<bool> used(lines.size(), false);
  for (std::string& pattern : patterns) {
    const QRegularExpression expression(
        QRegularExpression::anchoredPattern(QString::fromStdString(pattern).replace("{IN}", in)));
    bool found = false;
    for (std::size_t i = 0; i < lines.size() && !found; ++i) {
      found = !used[i] && expression.match(QString::fromStdString(lines[i])).hasMatch();
      if (found) used[i] = true;
    }
    EXPECT_TRUE(found) << "no line matches " << pattern;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(used[i]) << "line " << lines[i];
}

struct RunCase {
  const char* name;
  // Makes the files and gives the arguments, with `{IN}` for the work folder.
  std::function<std::vector<std::string>(Work&)> prepare;
  int exitCode;
  std::vector<std::string> errors;  // patterns of the lines on standard error
  std::vector<std::string> after;   // every entry of the folder afterwards
  std::vector<std::string> icons;   // those of them that are new 48x48 icons
  rlim_t fileSizeLimit = 0;
};

class BatchRun : public testing::TestWithParam<RunCase> {};

TEST_P(BatchRun, WritesExactlyTheIconsItMayAndNamesEveryFailure) {
  const RunCase& row = GetParam();
  Work work;
  std::vector<std::string> arguments = row.prepare(work);
  for (std::string& argument : arguments) {
    if (argument.starts_with("{IN}")) argument = work.root() + argument.substr(4);
  }
  const ConverterRun run = ConverterProcess(arguments, row.fileSizeLimit).Wait();
  EXPECT_EQ(run.exitCode, row.exitCode) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  ExpectLines(Lines(run.err), row.errors, work.root());
  EXPECT_EQ(work.Entries(), row.after);
  for (const std::string& icon : row.icons) {
    EXPECT_EQ(Bytes(work.At(icon)).size(), kIcon48Bytes) << icon;
  }
  for (const auto& [name, bytes] : work.given()) {
    EXPECT_EQ(Bytes(work.At(name)), bytes) << name;
  }
}

ByteSet Bitfields() {
  ByteSet bmp = Picture("bmp24_37x23");
  codecs::ByteWriter(bmp).PutU32le(30, 3);  // the compression field: BI_BITFIELDS
  return bmp;
}

ByteSet FirstHalf(const ByteSet& bytes) {
  return ByteSet(bytes.begin(), bytes.begin() + bytes.size() / 2);
}

const std::string kLong250 = std::string(246, 'a') + ".png";
const std::string kLong255 = std::string(251, 'b') + ".png";

INSTANTIATE_TEST_SUITE_P(
    Files, BatchRun,
    testing::Values(
        // s is a link to d: two pictures reach d/a.ico, and whichever comes second is told.
        RunCase{"linked_folder",
                [](Work& w) {
                  w.PutGood("d/a.png");
                  w.Put("d/a.jpg", Picture("jpeg_300x200"));
                  fs::create_directory_symlink("d", w.At("s"));
                  return std::vector<std::string>{"--jobs", "2", "{IN}/d/a.png", "{IN}/s/a.jpg"};
                },
                1,
                {R"(quorvin-convert: {IN}/(d/a\.png: {IN}/d|s/a\.jpg: {IN}/s)/a\.ico )"
                 R"(already exists \(--force replaces it\))"},
                {"d", "d/a.ico", "d/a.jpg", "d/a.png", "s"},
                {"d/a.ico"}},
        RunCase{"force_keeps_the_icon_it_converts",
                [](Work& w) {
                  w.Put("logo.ico", Picture("ico_48_alpha"));
                  return std::vector<std::string>{"--force", "{IN}/logo.ico"};
                },
                1,
                {R"(quorvin-convert: {IN}/logo\.ico: {IN}/logo\.ico would replace a picture of )"
                 R"(this batch \(-o writes the icons elsewhere\))"},
                {"logo.ico"},
                {}},
        RunCase{"nor_an_icon_converted_beside_it",
                [](Work& w) {
                  w.Put("x.ico", Picture("ico_48_alpha"));
                  w.PutGood("x.png");
                  return std::vector<std::string>{"--force", "{IN}/x.png", "{IN}/x.ico"};
                },
                1,
                {R"(quorvin-convert: {IN}/x\.png: {IN}/x\.ico would replace a picture .*)",
                 R"(quorvin-convert: {IN}/x\.ico: {IN}/x\.ico would replace a picture .*)"},
                {"x.ico", "x.png"},
                {}},
        // The same file by another name: a hard link in the -o folder.
        RunCase{"nor_its_picture_by_another_name",
                [](Work& w) {
                  w.PutGood("a.png");
                  w.HardLink("a.png", "out/a.ico");
                  return std::vector<std::string>{"--force", "-o", "{IN}/out", "{IN}/a.png"};
                },
                1,
                {R"(quorvin-convert: {IN}/a\.png: {IN}/out/a\.ico would replace a picture .*)"},
                {"a.png", "out", "out/a.ico"},
                {}},
        RunCase{"names_that_are_not_utf8",
                [](Work& w) {
                  w.PutGood("\xFF\xFE.png");
                  w.Put("bad\xFF.png", Picture("refused_noise"));
                  w.Folder("out\xFF");
                  return std::vector<std::string>{"-o", "{IN}/out\xFF", "{IN}/\xFF\xFE.png",
                                                  "{IN}/bad\xFF.png"};
                },
                1,
                {R"(quorvin-convert: {IN}/bad\\xFF\.png: not a picture)"},
                {"bad\xFF.png", "out\xFF", "out\xFF/\xFF\xFE.ico", "\xFF\xFE.png"},
                {"out\xFF/\xFF\xFE.ico"}},
        RunCase{"no_such_folder_shown_escaped",
                [](Work& w) {
                  w.PutGood("a.png");
                  return std::vector<std::string>{"-o", "{IN}/none\xFF", "{IN}/a.png"};
                },
                2,
                {R"(quorvin-convert: -o: no such folder: {IN}/none\\xFF)",
                 R"(Try 'quorvin-convert --help'\.)"},
                {"a.png"},
                {}},
        RunCase{
            "names_of_250_and_255_bytes",
            [](Work& w) {
              w.PutGood(kLong250);
              w.PutGood(kLong255);
              return std::vector<std::string>{"{IN}/" + kLong250, "{IN}/" + kLong255};
            },
            0,
            {},
            {std::string(246, 'a') + ".ico", kLong250, std::string(251, 'b') + ".ico", kLong255},
            {std::string(246, 'a') + ".ico", std::string(251, 'b') + ".ico"}},
        RunCase{"a_png_cut_in_half",
                [](Work& w) {
                  w.Put("half.png", FirstHalf(Picture("png_alpha_700x500")));
                  return std::vector<std::string>{"{IN}/half.png"};
                },
                1,
                {R"(quorvin-convert: {IN}/half\.png: the picture is cut short)"},
                {"half.png"},
                {}},
        RunCase{"a_bmp_with_bitfields",
                [](Work& w) {
                  w.Put("fields.bmp", Bitfields());
                  return std::vector<std::string>{"{IN}/fields.bmp"};
                },
                1,
                {R"(quorvin-convert: {IN}/fields\.bmp: a kind of picture the program does )"
                 R"(not show \(BMP compression\))"},
                {"fields.bmp"},
                {}},
        // The refused TIFF comes first, yet the PNG of the same name converts.
        RunCase{"a_refused_picture_takes_no_name",
                [](Work& w) {
                  w.Put("x.tiff", ByteSet{'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0});
                  w.PutGood("x.png");
                  return std::vector<std::string>{"--jobs", "1", "{IN}/x.tiff", "{IN}/x.png"};
                },
                1,
                {R"(quorvin-convert: {IN}/x\.tiff: not a picture)"},
                {"x.ico", "x.png", "x.tiff"},
                {"x.ico"}},
        RunCase{"a_full_disk_is_named",
                [](Work& w) {
                  w.PutGood("a.png");
                  return std::vector<std::string>{"{IN}/a.png"};
                },
                1,
                {R"(quorvin-convert: {IN}/a\.png: {IN}/a\.ico cannot be written: File too large)"},
                {"a.png"},
                {},
                4096}),
    [](const auto& info) { return std::string(info.param.name); });

// `count` names of one picture file (hard links: the disk holds it once).
std::vector<std::string> ManyPictures(Work& work, int count) {
  work.Put("picture.png", Picture("png_alpha_700x500"));
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    const std::string name = "p" + std::to_string(1000 + i) + ".png";
    work.HardLink("picture.png", name);
    paths.push_back(work.At(name));
  }
  return paths;
}

int CountIcons(const Work& work) {
  int icons = 0;
  for (const std::string& entry : work.Entries()) {
    if (entry.ends_with(".ico")) {
      EXPECT_EQ(Bytes(work.At(entry)).size(), kIcon48Bytes) << entry;
      ++icons;
    }
  }
  return icons;
}

// Two runs at once into one folder: each icon is written by exactly one of them, and the other
// says it exists.
TEST(ConcurrentRuns, EachIconIsWrittenOnceAndTheOtherRunSaysItExists) {
  Work work;
  constexpr int kPictures = 40;
  std::vector<std::string> arguments = {"--jobs", "2"};
  const std::vector<std::string> pictures = ManyPictures(work, kPictures);
  arguments.insert(arguments.end(), pictures.begin(), pictures.end());
  ConverterProcess first(arguments);
  ConverterProcess second(arguments);
  const ConverterRun runs[] = {first.Wait(), second.Wait()};
  int existing = 0;
  for (const ConverterRun& run : runs) {
    const auto lines = Lines(run.err);
    ExpectLines(lines, std::vector<std::string>(lines.size(), ".* already exists .*"), {});
    EXPECT_EQ(run.exitCode, lines.empty() ? 0 : 1);
    existing += static_cast<int>(lines.size());
  }
  EXPECT_EQ(existing, kPictures);
  EXPECT_EQ(CountIcons(work), kPictures);
  EXPECT_EQ(work.Entries().size(), 2u * kPictures + 1);  // the pictures, their icons, the source
}

struct InterruptCase {
  const char* name;
  int signal;
  int exitCode;
};

class Interrupt : public testing::TestWithParam<InterruptCase> {};

// A real batch, long enough to be under way when the signal comes: the first icon is waited for
// (no time is assumed), then the signal sent.
TEST_P(Interrupt, StopsTheBatchLeavesNoTemporaryFileAndSaysHowFarItCame) {
  Work work;
  constexpr int kPictures = 300;
  std::vector<std::string> arguments = {"--jobs", "2"};
  const std::vector<std::string> pictures = ManyPictures(work, kPictures);
  arguments.insert(arguments.end(), pictures.begin(), pictures.end());
  ConverterProcess process(arguments);
  while (!process.Ended() && CountIcons(work) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(process.Ended()) << "the batch ended before an icon was seen";
  ASSERT_EQ(::kill(process.pid(), GetParam().signal), 0);
  const ConverterRun run = process.Wait();

  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  const int icons = CountIcons(work);
  EXPECT_LT(icons, kPictures);
  ExpectLines(Lines(run.err),
              {"quorvin-convert: interrupted: " + std::to_string(icons) + " of " +
               std::to_string(kPictures) + " pictures converted"},
              {});
  // Pictures and whole icons, nothing else.
  EXPECT_EQ(work.Entries().size(), static_cast<std::size_t>(kPictures + 1 + icons));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupt,
                         testing::Values(InterruptCase{"sigint", SIGINT, 130},
                                         InterruptCase{"sigterm", SIGTERM, 143},
                                         InterruptCase{"sighup", SIGHUP, 129}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvin::convert::test
