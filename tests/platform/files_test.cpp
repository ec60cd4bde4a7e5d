#include "platform/files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <latch>
#include <thread>

#include "platform/file_sync.h"
#include "tests/support/file_size_limit.h"

namespace quorvin::platform {
namespace {

// Someone else on the machine, for the files and links the tests make as another user.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

class FilesTest : public testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QStringList Entries(const char* folder = ".") const {
    return QDir(Path(folder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  bool MakeFolder(const char* name, mode_t mode) const {
    return QDir(dir_.path()).mkdir(QString::fromUtf8(name)) &&
           ::chmod(Native(Path(name)).constData(), mode) == 0;
  }
  bool Link(const char* to, const char* name) const {
    return ::symlink(to, Native(Path(name)).constData()) == 0;
  }
  mode_t TypeOf(const char* name) const {
    struct stat info {};
    return ::lstat(Native(Path(name)).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
  }

  QTemporaryDir dir_;
};

TEST_F(FilesTest, WritesAndReadsBackEveryByte) {
  ByteSet bytes(70000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(WriteWholeFile(Path("图标.ico"), bytes));
  EXPECT_EQ(ReadWholeFile(Path("图标.ico")), bytes);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("图标.ico")});  // no temporary file left
}

TEST_F(FilesTest, ReplacesTheWholeContentOfAnExistingFile) {
  ASSERT_TRUE(WriteWholeFile(Path("a.ico"), ByteSet(100, 0xAA)));
  ASSERT_TRUE(WriteWholeFile(Path("a.ico"), ByteSet{1, 2, 3}));
  EXPECT_EQ(ReadWholeFile(Path("a.ico")), (ByteSet{1, 2, 3}));
  ASSERT_TRUE(WriteWholeFile(Path("a.ico"), ByteSet{}));
  EXPECT_TRUE(QFile::exists(Path("a.ico")));
  EXPECT_TRUE(ReadWholeFile(Path("a.ico")).empty());
}

TEST_F(FilesTest, ANewFileIsReadableByOthersAsTheUmaskAllows) {
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(WriteWholeFile(Path("new.ico"), ByteSet{1}));
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("new.ico")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(FilesTest, AFailedWriteReportsFalseAndLeavesNothingBehind) {
  EXPECT_FALSE(WriteWholeFile(Path("missing/a.ico"), ByteSet{1}));
  EXPECT_FALSE(WriteWholeFile(QString(), ByteSet{1}));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  EXPECT_FALSE(WriteWholeFile(Path("folder"), ByteSet{1}));
  EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("folder")});
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(WriteWholeFile(Path("keep.ico"), ByteSet{9, 9}));
  // A file size limit makes the new content fail half-way.
  bool written = true;
  {
    const test_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    written = WriteWholeFile(Path("keep.ico"), ByteSet(65536, 1));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadWholeFile(Path("keep.ico")), (ByteSet{9, 9}));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("keep.ico")});
}

TEST_F(FilesTest, AnythingButAReadableRegularFileReadsAsEmpty) {
  EXPECT_TRUE(ReadWholeFile(Path("missing.jpg")).empty());
  EXPECT_TRUE(ReadWholeFile(QString()).empty());
  EXPECT_TRUE(ReadWholeFile(dir_.path()).empty());
  EXPECT_TRUE(ReadWholeFile(QStringLiteral("/dev/zero")).empty());
  // A pipe without a writer would block a plain open.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  EXPECT_TRUE(ReadWholeFile(Path("pipe")).empty());
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissions) {
  ASSERT_TRUE(WriteWholeFile(Path("private.ico"), ByteSet{1}));
  ASSERT_EQ(::chmod(Native(Path("private.ico")).constData(), 0600), 0);
  ASSERT_TRUE(WriteWholeFile(Path("private.ico"), ByteSet{2}));
  struct stat info {};
  ASSERT_EQ(::stat(Native(Path("private.ico")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Something at the chosen name that is not a regular file. Each maker returns whether it could
// make it here (a device node needs the right to make one).
struct NodeCase {
  const char* name;
  std::function<bool(const QByteArray& path)> make;
  mode_t type;  // what stays at the name
};

bool MakeSocket(const QByteArray& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

class SaveOntoNodeTest : public FilesTest, public testing::WithParamInterface<NodeCase> {};

// Replacing it would break whatever uses it (as root, /dev/null itself): the save fails and the
// node stays.
TEST_P(SaveOntoNodeTest, IsRefusedAndTheNodeStays) {
  const NodeCase& node = GetParam();
  if (!node.make(Native(Path("node")))) GTEST_SKIP() << "cannot make a " << node.name << " here";
  EXPECT_FALSE(WriteWholeFile(Path("node"), ByteSet{1, 2, 3}));
  EXPECT_EQ(TypeOf("node"), node.type);
  EXPECT_EQ(Entries(), QStringList{"node"});
}

// Through a link, the same: the link is followed to the node.
TEST_P(SaveOntoNodeTest, IsRefusedThroughALink) {
  const NodeCase& node = GetParam();
  if (!node.make(Native(Path("node")))) GTEST_SKIP() << "cannot make a " << node.name << " here";
  ASSERT_TRUE(Link("node", "icon.ico"));
  EXPECT_FALSE(WriteWholeFile(Path("icon.ico"), ByteSet{1, 2, 3}));
  EXPECT_EQ(TypeOf("node"), node.type);
  EXPECT_EQ(TypeOf("icon.ico"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(Entries(), (QStringList{"icon.ico", "node"}));
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, SaveOntoNodeTest,
    testing::Values(NodeCase{"Pipe",
                             [](const QByteArray& p) { return ::mkfifo(p.constData(), 0666) == 0; },
                             S_IFIFO},
                    // The null device's numbers: harmless even if something did open it.
                    NodeCase{"Device",
                             [](const QByteArray& p) {
                               return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                             },
                             S_IFCHR},
                    NodeCase{"Socket", MakeSocket, S_IFSOCK},
                    NodeCase{"Folder",
                             [](const QByteArray& p) { return ::mkdir(p.constData(), 0777) == 0; },
                             S_IFDIR}),
    [](const testing::TestParamInfo<NodeCase>& info) { return std::string(info.param.name); });

// Puts a flush in place for one test, then fdatasync back.
class SyncReplaced {
 public:
  explicit SyncReplaced(SyncFunction sync) : old_(ReplaceSync(sync)) {}
  ~SyncReplaced() { ReplaceSync(old_); }

 private:
  SyncFunction old_;
};

bool IsFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// A disk that fails to flush the file's data.
int DataFlushFails(int fd) {
  if (IsFolder(fd)) return ::fdatasync(fd);
  errno = EIO;
  return -1;
}

// A disk that fails to flush the folder, once the file is renamed.
int FolderFlushFails(int fd) {
  if (!IsFolder(fd)) return ::fdatasync(fd);
  errno = EIO;
  return -1;
}

TEST_F(FilesTest, AFailedFlushOfTheDataFailsTheSaveAndKeepsTheOldFile) {
  ASSERT_TRUE(WriteWholeFile(Path("keep.ico"), ByteSet{9, 9}));
  {
    SyncReplaced failing(DataFlushFails);
    EXPECT_FALSE(WriteWholeFile(Path("keep.ico"), ByteSet(5000, 1)));
    EXPECT_FALSE(WriteWholeFile(Path("new.ico"), ByteSet(5000, 1)));
  }
  EXPECT_EQ(ReadWholeFile(Path("keep.ico")), (ByteSet{9, 9}));
  EXPECT_EQ(Entries(), QStringList{"keep.ico"});
}

// The new file is in place by then, but its name may not survive a crash: the user must know.
TEST_F(FilesTest, AFailedFlushOfTheFolderFailsTheSave) {
  SyncReplaced failing(FolderFlushFails);
  EXPECT_FALSE(WriteWholeFile(Path("icon.ico"), ByteSet{1, 2}));
  EXPECT_EQ(Entries(), QStringList{"icon.ico"});
}

// Runs `save` as a user the folder permissions apply to: as root (whom they do not stop) in a
// child process that has become another user; otherwise here. Nothing when that cannot be done.
std::optional<bool> SaveAsUnprivilegedUser(const std::function<bool()>& save) {
  if (::geteuid() != 0) return save();
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const bool becameOther =
        ::setgroups(0, nullptr) == 0 && ::setgid(kOtherGroup) == 0 && ::setuid(kOtherUser) == 0;
    ::_exit(!becameOther ? 2 : save() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
    return std::nullopt;
  }
  return WEXITSTATUS(status) == 0;
}

// A folder that takes no new file ("locked", read and search only), holding a file its user may
// write.
class LockedFolderTest : public FilesTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeFolder("locked", 0777));
    ASSERT_TRUE(WriteWholeFile(Path("locked/icon.ico"), ByteSet(100, 7)));
    if (::geteuid() == 0) {
      // The other user reaches the folder and owns the file; the folder stays root's.
      ASSERT_EQ(::chmod(Native(dir_.path()).constData(), 0755), 0);
      ASSERT_EQ(::chown(Native(Path("locked/icon.ico")).constData(), kOtherUser, kOtherGroup), 0);
    }
    ASSERT_EQ(::chmod(Native(Path("locked")).constData(), 0555), 0);
  }
  void TearDown() override { ::chmod(Native(Path("locked")).constData(), 0755); }
};

// As a plain write would: the file itself is written in place.
TEST_F(LockedFolderTest, AWritableFileIsWrittenInPlace) {
  const ByteSet icon(3000, 0x42);
  const auto saved =
      SaveAsUnprivilegedUser([&] { return WriteWholeFile(Path("locked/icon.ico"), icon); });
  if (!saved) GTEST_SKIP() << "cannot save as another user here";
  EXPECT_TRUE(*saved);
  EXPECT_EQ(ReadWholeFile(Path("locked/icon.ico")), icon);
  EXPECT_EQ(Entries("locked"), QStringList{"icon.ico"});
}

TEST_F(LockedFolderTest, AFailedWriteInPlaceIsReported) {
  const auto saved = SaveAsUnprivilegedUser([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small {};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 4096;
    return ::setrlimit(RLIMIT_FSIZE, &small) == 0 &&
           WriteWholeFile(Path("locked/icon.ico"), ByteSet(65536, 1));
  });
  if (!saved) GTEST_SKIP() << "cannot save as another user here";
  EXPECT_FALSE(*saved);
  EXPECT_EQ(Entries("locked"), QStringList{"icon.ico"});
}

TEST_F(LockedFolderTest, ANewFileCannotBeMade) {
  const auto saved =
      SaveAsUnprivilegedUser([&] { return WriteWholeFile(Path("locked/new.ico"), ByteSet{1}); });
  if (!saved) GTEST_SKIP() << "cannot save as another user here";
  EXPECT_FALSE(*saved);
  EXPECT_EQ(Entries("locked"), QStringList{"icon.ico"});
}

// In a sticky folder only a file's owner may replace it; someone the file lets write still can,
// in place. Here the file is root's and the saving user another.
TEST_F(FilesTest, AnotherUsersWritableFileInAStickyFolderIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
  ASSERT_TRUE(MakeFolder("shared", 01777));
  ASSERT_EQ(::chmod(Native(dir_.path()).constData(), 0755), 0);
  ASSERT_TRUE(WriteWholeFile(Path("shared/icon.ico"), ByteSet(100, 7)));
  ASSERT_EQ(::chmod(Native(Path("shared/icon.ico")).constData(), 0666), 0);
  const ByteSet icon(3000, 0x42);
  const auto saved =
      SaveAsUnprivilegedUser([&] { return WriteWholeFile(Path("shared/icon.ico"), icon); });
  if (!saved) GTEST_SKIP() << "cannot save as another user here";
  EXPECT_TRUE(*saved);
  EXPECT_EQ(ReadWholeFile(Path("shared/icon.ico")), icon);
  EXPECT_EQ(Entries("shared"), QStringList{"icon.ico"});
}

// The link is followed as users expect: the file it names gets the bytes, beside it.
TEST_F(FilesTest, ALinkIsFollowedToTheFileItNames) {
  ASSERT_TRUE(MakeFolder("icons", 0755));
  ASSERT_TRUE(WriteWholeFile(Path("icons/real.ico"), ByteSet{1}));
  ASSERT_TRUE(Link("icons/real.ico", "first.ico"));
  ASSERT_TRUE(Link("first.ico", "second.ico"));  // a link to a link
  ASSERT_TRUE(WriteWholeFile(Path("second.ico"), ByteSet{4, 5, 6}));
  EXPECT_EQ(ReadWholeFile(Path("icons/real.ico")), (ByteSet{4, 5, 6}));
  EXPECT_EQ(TypeOf("first.ico"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(TypeOf("second.ico"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(Entries("icons"), QStringList{"real.ico"});
  EXPECT_EQ(Entries(), (QStringList{"first.ico", "icons", "second.ico"}));
}

TEST_F(FilesTest, ALinkToNothingMakesTheFileItNames) {
  ASSERT_TRUE(Link("made.ico", "link.ico"));
  ASSERT_TRUE(WriteWholeFile(Path("link.ico"), ByteSet{7}));
  EXPECT_EQ(ReadWholeFile(Path("made.ico")), ByteSet{7});
  EXPECT_EQ(TypeOf("link.ico"), static_cast<mode_t>(S_IFLNK));
}

TEST_F(FilesTest, ALinkToItselfFailsTheSave) {
  ASSERT_TRUE(Link("loop.ico", "loop.ico"));
  EXPECT_FALSE(WriteWholeFile(Path("loop.ico"), ByteSet{7}));
  EXPECT_EQ(Entries(), QStringList{"loop.ico"});
}

// A link in a sticky, world-writable folder (like /tmp) pointing at the saving user's file
// "victim.ico"; the rows say who owns the link and the folder. Only the saving user's own links
// and the folder owner's are followed, as the kernel's protected-symlink rule has it.
struct PlantedLinkCase {
  const char* name;
  bool linkOwnedByOther;
  bool folderOwnedByOther;
  bool followed;
};

class PlantedLinkTest : public FilesTest, public testing::WithParamInterface<PlantedLinkCase> {};

TEST_P(PlantedLinkTest, IsFollowedOnlyWhenTheKernelWould) {
  const PlantedLinkCase& row = GetParam();
  ASSERT_TRUE(WriteWholeFile(Path("victim.ico"), ByteSet{1, 1}));
  ASSERT_TRUE(MakeFolder("shared", 01777));
  ASSERT_TRUE(Link("../victim.ico", "shared/icon.ico"));
  const QByteArray link = Native(Path("shared/icon.ico"));
  if (row.linkOwnedByOther && ::lchown(link.constData(), kOtherUser, kOtherGroup) != 0) {
    GTEST_SKIP() << "cannot give a link to another user here";
  }
  if (row.folderOwnedByOther) {
    if (::chown(Native(Path("shared")).constData(), kOtherUser, kOtherGroup) != 0) {
      GTEST_SKIP() << "cannot give a folder to another user here";
    }
    ASSERT_EQ(::chmod(Native(Path("shared")).constData(), 01777), 0);  // chown cleared nothing
  }
  EXPECT_EQ(WriteWholeFile(Path("shared/icon.ico"), ByteSet{2, 2, 2}), row.followed);
  EXPECT_EQ(ReadWholeFile(Path("victim.ico")), row.followed ? (ByteSet{2, 2, 2}) : (ByteSet{1, 1}));
  EXPECT_EQ(TypeOf("shared/icon.ico"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(Entries("shared"), QStringList{"icon.ico"});
  EXPECT_EQ(Entries(), (QStringList{"shared", "victim.ico"}));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, PlantedLinkTest,
    testing::Values(PlantedLinkCase{"AnotherUsersLinkIsNotFollowed", true, false, false},
                    PlantedLinkCase{"TheUsersOwnLinkIsFollowed", false, false, true},
                    PlantedLinkCase{"TheFolderOwnersLinkIsFollowed", true, true, true}),
    [](const testing::TestParamInfo<PlantedLinkCase>& info) {
      return std::string(info.param.name);
    });

// The two ways a new file is written before it takes its name: unnamed (O_TMPFILE, where the
// file system offers it) and under a temporary name (where it does not). Each row holds every
// saving rule.
struct NamingCase {
  const char* name;
  bool unnamed;
};

class NamingTest : public FilesTest, public testing::WithParamInterface<NamingCase> {
 protected:
  void SetUp() override {
    if (GetParam().unnamed && !OffersUnnamedFiles()) GTEST_SKIP() << "no O_TMPFILE here";
    allowed_ = AllowUnnamedFiles(GetParam().unnamed);
  }
  void TearDown() override { AllowUnnamedFiles(allowed_); }

  bool OffersUnnamedFiles() const {
    const int fd = ::open(Native(dir_.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }
  std::filesystem::path FsPath(const std::string& name) const {
    return std::filesystem::path(Native(dir_.path()).toStdString()) / name;
  }

  bool allowed_ = true;
};

TEST_P(NamingTest, ANewFileIsMadeWithEveryByteAndNothingElse) {
  const ByteSet bytes(5000, 0x5A);
  EXPECT_FALSE(WriteNewFile(FsPath("new.ico"), bytes));
  EXPECT_EQ(ReadWholeFile(Path("new.ico")), bytes);
  EXPECT_FALSE(ReplaceFile(FsPath("new.ico"), ByteSet{1}));
  EXPECT_EQ(ReadWholeFile(Path("new.ico")), ByteSet{1});
  EXPECT_EQ(Entries(), QStringList{"new.ico"});
}

// Whatever holds the name stays as it was: a file, a link to nothing, a folder.
TEST_P(NamingTest, ANewFileNeverReplacesAnything) {
  ASSERT_TRUE(WriteWholeFile(Path("old.ico"), ByteSet{9}));
  ASSERT_TRUE(Link("nothing.ico", "dangling.ico"));
  ASSERT_TRUE(MakeFolder("folder.ico", 0755));
  for (const char* name : {"old.ico", "dangling.ico", "folder.ico"}) {
    EXPECT_EQ(WriteNewFile(FsPath(name), ByteSet{1, 2}), std::errc::file_exists) << name;
  }
  EXPECT_EQ(ReadWholeFile(Path("old.ico")), ByteSet{9});
  EXPECT_EQ(TypeOf("dangling.ico"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(Entries(), (QStringList{"dangling.ico", "folder.ico", "old.ico"}));
}

// Writers racing for one name, as two runs of the converter into one folder: one wins, every
// other one is told the name exists, and the file holds the winner's bytes.
TEST_P(NamingTest, OfWritersRacingForOneNameOneWins) {
  constexpr int kWriters = 6;
  for (int round = 0; round < 20; ++round) {
    const std::string name = "race" + std::to_string(round) + ".ico";
    std::latch start(kWriters);
    std::vector<std::error_code> results(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        start.arrive_and_wait();
        results[w] = WriteNewFile(FsPath(name), ByteSet(3000, static_cast<std::uint8_t>(w)));
      });
    }
    for (std::thread& writer : writers) writer.join();
    const auto winner = std::find(results.begin(), results.end(), std::error_code());
    ASSERT_NE(winner, results.end());
    EXPECT_EQ(std::count(results.begin(), results.end(), std::errc::file_exists), kWriters - 1);
    EXPECT_EQ(ReadWholeFile(Path(name.c_str())),
              ByteSet(3000, static_cast<std::uint8_t>(winner - results.begin())));
  }
  EXPECT_EQ(Entries().size(), 20);
}

// The temporary name is short and of fixed length: a name of 255 bytes, the most a name can
// have, is saved both ways; one more byte is the system's refusal.
TEST_P(NamingTest, EveryNameUpToTheLimitIsSaved) {
  const std::string longest = std::string(251, 'n') + ".ico";
  EXPECT_FALSE(WriteNewFile(FsPath(longest), ByteSet{1}));
  EXPECT_FALSE(ReplaceFile(FsPath(longest), ByteSet{2}));
  EXPECT_EQ(ReadWholeFile(Path(longest.c_str())), ByteSet{2});
  EXPECT_EQ(WriteNewFile(FsPath("n" + longest), ByteSet{1}), std::errc::filename_too_long);
  EXPECT_EQ(Entries(), QStringList{QString::fromStdString(longest)});
}

// A save killed while it flushes, as by a crash or a power cut: the old file stays whole, and
// nothing else stays either, at once (an unnamed file vanishes with the process) or after the next
// save into the folder (which removes a temporary file whose writer is gone).
TEST_P(NamingTest, ASaveThatDiesLeavesNothingOnceTheNextSaveIsDone) {
  QFile old(Path("icon.ico"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old", 3) == 3);
  old.close();
  for (const bool replacing : {true, false}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ReplaceSync([](int fd) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ::raise(SIGKILL);
        return ::fdatasync(fd);
      });
      const ByteSet icon(4000, 1);
      if (replacing) WriteWholeFile(Path("icon.ico"), icon);
      if (!replacing) WriteNewFile(FsPath("new.ico"), icon);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  const QStringList left = Entries();
  // Named: the second save removed what the first one left, and left its own.
  EXPECT_EQ(left.size(), GetParam().unnamed ? 1 : 2) << left.join(' ').toStdString();
  for (const QString& name : left) {
    EXPECT_TRUE(
        name == "icon.ico" ||
        QRegularExpression(R"(\.quorvin-[0-9a-f]{8}-[0-9a-f]{8}\.tmp)").match(name).hasMatch())
        << name.toStdString();
  }
  ASSERT_TRUE(WriteWholeFile(Path("next.ico"), ByteSet{7}));
  EXPECT_EQ(Entries(), (QStringList{"icon.ico", "next.ico"}));
  EXPECT_EQ(ReadWholeFile(Path("icon.ico")), (ByteSet{'o', 'l', 'd'}));
}

INSTANTIATE_TEST_SUITE_P(Ways, NamingTest,
                         testing::Values(NamingCase{"Unnamed", true}, NamingCase{"Named", false}),
                         [](const testing::TestParamInfo<NamingCase>& info) {
                           return std::string(info.param.name);
                         });

// Only what a crashed save of this user left: the writer's process is gone, the name is exactly
// a temporary one, the file is a regular file of this user.
TEST_F(FilesTest, ASaveRemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  auto name = [](pid_t pid, const char* rest) {
    char text[64];
    std::snprintf(text, sizeof text, ".quorvin-%08x-%s", static_cast<unsigned>(pid), rest);
    return std::string(text);
  };
  const std::string left = name(gone, "0000abcd.tmp");
  const std::string running = name(::getpid(), "0000abcd.tmp");
  const std::string longer = name(gone, "0000abcd.tmp.keep");
  const std::string upper = name(gone, "0000ABCD.tmp");
  const std::string someoneElses = name(gone, "00000001.tmp");
  for (const std::string& file : {left, running, longer, upper, someoneElses}) {
    QFile made(Path(file.c_str()));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  }
  QStringList kept = {QString::fromStdString(running), QString::fromStdString(longer),
                      QString::fromStdString(upper), "new.ico"};
  if (::lchown(Native(Path(someoneElses.c_str())).constData(), kOtherUser, kOtherGroup) == 0) {
    kept << QString::fromStdString(someoneElses);
  }
  ASSERT_FALSE(WriteNewFile(Native(Path("new.ico")).toStdString(), ByteSet{1}));
  kept.sort();
  EXPECT_EQ(Entries(), kept);
}

// The reason a save fails, for the converter's message.
TEST_F(FilesTest, AFailedSaveSaysWhy) {
  ASSERT_TRUE(MakeFolder("folder.ico", 0755));
  ASSERT_EQ(::mkfifo(Native(Path("pipe.ico")).constData(), 0666), 0);
  const auto at = [&](const char* name) { return Native(Path(name)).toStdString(); };
  EXPECT_EQ(ReplaceFile(at("folder.ico"), ByteSet{1}), std::errc::is_a_directory);
  EXPECT_EQ(ReplaceFile(at("pipe.ico"), ByteSet{1}), std::errc::operation_not_permitted);
  EXPECT_EQ(ReplaceFile(at("missing/a.ico"), ByteSet{1}), std::errc::no_such_file_or_directory);
  EXPECT_EQ(WriteNewFile(at("missing/a.ico"), ByteSet{1}), std::errc::no_such_file_or_directory);
  std::error_code tooLarge;
  {
    const test_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    tooLarge = WriteNewFile(at("large.ico"), ByteSet(65536, 1));
  }
  EXPECT_EQ(tooLarge, std::errc::file_too_large);
  EXPECT_EQ(Entries(), (QStringList{"folder.ico", "pipe.ico"}));
}

TEST_F(FilesTest, TwoNamesOfOneFileHaveOneIdentity) {
  ASSERT_TRUE(WriteWholeFile(Path("a.png"), ByteSet{1}));
  ASSERT_TRUE(WriteWholeFile(Path("b.png"), ByteSet{1}));
  ASSERT_EQ(::link(Native(Path("a.png")).constData(), Native(Path("hard.ico")).constData()), 0);
  ASSERT_TRUE(Link("a.png", "soft.ico"));
  ASSERT_TRUE(MakeFolder("sub", 0755));
  const auto identity = [&](const char* name) {
    return IdentityOf(Native(Path(name)).toStdString());
  };
  ASSERT_TRUE(identity("a.png"));
  EXPECT_EQ(identity("hard.ico"), identity("a.png"));
  EXPECT_EQ(identity("soft.ico"), identity("a.png"));
  EXPECT_EQ(identity("sub/../a.png"), identity("a.png"));
  EXPECT_NE(identity("b.png"), identity("a.png"));
  EXPECT_EQ(identity("missing.png"), std::nullopt);
}

}  // namespace
}  // namespace quorvin::platform
