// Reading and saving whole files with the POSIX calls (and Linux's O_TMPFILE, linkat and
// renameat2 where the file system has them).
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "codecs/file_descriptor.h"
#include "platform/file_sync.h"
#include "platform/files.h"

namespace quorvin::platform {

namespace {

using codecs::FileDescriptor;

// As many links as the kernel follows in one path before it answers ELOOP.
constexpr int kMaxLinksFollowed = 40;

SyncFunction g_sync = nullptr;  // nullptr: fdatasync
bool g_unnamedFiles = true;     // false: as on a file system without O_TMPFILE

int Sync(int fd) {
  return g_sync != nullptr ? g_sync(fd) : ::fdatasync(fd);
}

std::error_code SystemError(int error) {
  return {error, std::system_category()};
}

std::error_code LastError() {
  return SystemError(errno);
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

// Temporary names: ".quorvin-PPPPPPPP-RRRRRRRR.tmp", the writer's process id and a random number
// in hexadecimal. 30 bytes whatever the name being saved, so that any name up to the limit of 255
// can be saved, and recognisable, so that what a crashed save left can be found and removed.
constexpr std::string_view kTemporaryPrefix = ".quorvin-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kHexDigits = 8;
constexpr std::size_t kTemporaryNameLength =
    kTemporaryPrefix.size() + kHexDigits + 1 + kHexDigits + kTemporarySuffix.size();

std::string TemporaryName(std::uint32_t random) {
  char name[kTemporaryNameLength + 1];
  std::snprintf(name, sizeof name, ".quorvin-%08x-%08x.tmp", static_cast<unsigned>(::getpid()),
                static_cast<unsigned>(random));
  return name;
}

bool IsHex(std::string_view digits) {
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The process that made a temporary file of this name; nothing for any other name.
std::optional<pid_t> WriterOf(std::string_view name) {
  if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix) ||
      !name.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  const std::string_view pid = name.substr(kTemporaryPrefix.size(), kHexDigits);
  const std::string_view random = name.substr(kTemporaryPrefix.size() + kHexDigits + 1, kHexDigits);
  if (name[kTemporaryPrefix.size() + kHexDigits] != '-' || !IsHex(pid) || !IsHex(random)) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stoul(std::string(pid), nullptr, 16));
}

// A process of another user answers EPERM: it runs.
bool Running(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the temporary files that this user's saves left in `folder` when their program ended
// before the save did (a crash, a power cut between two steps). A file whose writer still runs is
// a save in progress and stays. Once per folder and run: a batch saves thousands of files into
// one folder.
void RemoveLeftovers(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  {
    const std::lock_guard lock(mutex);
    if (!cleaned.insert(folder).second) return;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name);
    if (!writer || Running(*writer)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
      continue;
    }
    ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
  }
}

// The kernel's protected-symlink rule, applied whether or not the machine turned it on: in a
// sticky, world-writable folder such as /tmp, anyone can plant a link at a name another user is
// about to write, so only links of the follower or of the folder's owner are followed there.
bool MayFollow(const struct stat& link, const std::string& folder) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return false;
  const mode_t shared = S_ISVTX | S_IWOTH;
  if ((folderInfo.st_mode & shared) != shared) return true;
  return folderInfo.st_uid == link.st_uid;
}

std::optional<std::string> ReadLink(const std::string& path, off_t sizeHint) {
  std::string target(static_cast<std::size_t>(sizeHint > 0 ? sizeHint : PATH_MAX) + 1, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return std::nullopt;
  if (length == 0 || static_cast<std::size_t>(length) >= target.size()) {
    errno = ENAMETOOLONG;  // it changed since lstat, or is empty
    return std::nullopt;
  }
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// Turns `path` into the file it names once the links at its end are followed: the file to write,
// which may not exist yet. Fails when a link may not be followed (EACCES) or there are too many
// (ELOOP). The links are followed here rather than by open(), because the new file must be made
// beside the file they name, and rename() replaces a link itself.
std::error_code FollowLinks(std::string& path) {
  for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
    const std::string folder = FolderOf(path);
    if (!MayFollow(info, folder)) return SystemError(EACCES);
    const std::optional<std::string> target = ReadLink(path, info.st_size);
    if (!target) return LastError();
    path = target->front() == '/' ? *target : folder + '/' + *target;
  }
  return SystemError(ELOOP);
}

// Unbuffered on purpose, every byte checked: a write cut short by a full disk or a file size
// limit must fail the save, never leave a truncated file that reports success.
std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    if (written == 0) return SystemError(EIO);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code WriteAndFlush(int fd, std::span<const std::uint8_t> bytes) {
  if (const std::error_code error = WriteAll(fd, bytes)) return error;
  return Sync(fd) == 0 ? std::error_code() : LastError();
}

// The folder's entry for the new name reaches the disk. A folder the user may not read cannot be
// opened to be flushed, and some file systems cannot flush folders (EINVAL): both leave it to the
// file system, as every program must.
std::error_code SyncFolder(const std::string& folder) {
  const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid() || Sync(dir.get()) == 0 || errno == EINVAL) return {};
  return LastError();
}

// A new file in a folder, written before it takes its name: unnamed (O_TMPFILE) where the file
// system offers that, so that nothing is left if the program dies; else under a temporary name,
// removed again when the PendingFile goes unless the file took its name.
class PendingFile {
 public:
  // Mode 0666 as open() takes it, so the umask applies as it does to any new file.
  explicit PendingFile(const std::string& folder) : folder_(folder) {
    if (g_unnamedFiles) MakeUnnamed();
    if (!file_.valid()) MakeNamed();
  }
  ~PendingFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  FileDescriptor& file() { return file_; }
  std::error_code error() const { return error_; }  // why it could not be made

  // Writes the bytes and flushes them to the disk. A named file is closed here, because the
  // report of its close counts; an unnamed one stays open for linkat, and its close has nothing
  // left to report once fdatasync has succeeded.
  std::error_code Write(std::span<const std::uint8_t> bytes) {
    if (const std::error_code error = WriteAndFlush(file_.get(), bytes)) return error;
    if (unnamed_ || file_.Close()) return {};
    return LastError();
  }

  // Gives the file the name `target`, in one step that fails with EEXIST when the name is taken.
  std::error_code NameNew(const std::string& target) {
    if (unnamed_) return LinkUnnamed(target);
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      path_.clear();
      return {};
    }
    // A file system without RENAME_NOREPLACE: a hard link fails as well when the name is taken.
    if (errno != EINVAL && errno != ENOSYS) return LastError();
    if (::link(path_.c_str(), target.c_str()) != 0) return LastError();
    return {};  // the temporary name goes with the PendingFile
  }

  // Puts the file in place of `target`: renamed over it, after an unnamed file takes a temporary
  // name beside it.
  std::error_code Replace(const std::string& target) {
    if (unnamed_) {
      for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::string name = folder_ + '/' + TemporaryName(random_());
        const std::error_code error = LinkUnnamed(name);
        if (!error) path_ = name;
        if (error && error != std::errc::file_exists) return error;
      }
      if (path_.empty()) return SystemError(EEXIST);
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) return LastError();
    path_.clear();
    return {};
  }

 private:
  void MakeUnnamed() {
    file_.Reset(::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    // linkat names the file through /proc, which a chroot may lack.
    unnamed_ = file_.valid() && ::access(FdPath().c_str(), F_OK) == 0;
    if (!unnamed_) file_.Reset(-1);
  }

  void MakeNamed() {
    for (int attempt = 0; attempt < 100 && !file_.valid(); ++attempt) {
      path_ = folder_ + '/' + TemporaryName(random_());
      file_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      error_ = file_.valid() ? std::error_code() : LastError();
      if (error_ != std::errc::file_exists) break;
    }
    if (!file_.valid()) path_.clear();
  }

  std::string FdPath() const { return "/proc/self/fd/" + std::to_string(file_.get()); }

  std::error_code LinkUnnamed(const std::string& name) const {
    if (::linkat(AT_FDCWD, FdPath().c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return {};
    }
    return LastError();
  }

  std::string folder_;
  FileDescriptor file_;
  bool unnamed_ = false;
  std::string path_;  // the temporary name, while it has one
  std::error_code error_;
  std::random_device random_;
};

// The plain write, for a folder that takes no new file: the target itself, emptied and written.
std::error_code WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
  // Non-blocking and without following a link, so a pipe or link swapped in since the checks is
  // refused below instead of waited for or followed.
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return SystemError(EPERM);
  if (::ftruncate(file.get(), 0) != 0) return LastError();
  if (const std::error_code error = WriteAndFlush(file.get(), bytes)) return error;
  return file.Close() ? std::error_code() : LastError();
}

// The last way to make a new file without replacing one, for a file system that can neither
// rename without replacing nor link: made at its name (O_EXCL) and written there. A failure
// removes it again.
std::error_code WriteExclusive(const std::string& target, std::span<const std::uint8_t> bytes) {
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file.valid()) return LastError();
  std::error_code error = WriteAndFlush(file.get(), bytes);
  if (!error && !file.Close()) error = LastError();
  if (error) ::unlink(target.c_str());
  return error;
}

bool FolderRefused(const std::error_code& error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

std::error_code WriteBesideAndRename(const std::string& target, const struct stat* old,
                                     std::span<const std::uint8_t> bytes) {
  PendingFile pending(FolderOf(target));
  if (!pending.file().valid()) {
    if (old != nullptr && FolderRefused(pending.error())) return WriteInPlace(target, bytes);
    return pending.error();
  }
  // A replaced file keeps its permissions (not set-user-ID and the like: the new file may belong
  // to someone else).
  if (old != nullptr && ::fchmod(pending.file().get(), old->st_mode & 0777) != 0) {
    return LastError();
  }
  if (const std::error_code error = pending.Write(bytes)) return error;
  if (const std::error_code error = pending.Replace(target)) {
    // A sticky folder lets only the file's owner replace it; anyone it lets write may still
    // write it.
    if (old != nullptr && FolderRefused(error)) return WriteInPlace(target, bytes);
    return error;
  }
  return SyncFolder(FolderOf(target));
}

}  // namespace

SyncFunction ReplaceSync(SyncFunction sync) {
  const SyncFunction old = g_sync;
  g_sync = sync;
  return old;
}

bool AllowUnnamedFiles(bool allowed) {
  const bool old = g_unnamedFiles;
  g_unnamedFiles = allowed;
  return old;
}

ByteSet ReadWholeFile(const QString& path) {
  if (path.isEmpty()) return {};
  return codecs::ReadFileBytes(QFile::encodeName(path).toStdString()).value_or(ByteSet{});
}

bool WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes) {
  if (path.isEmpty()) return false;
  return !ReplaceFile(QFile::encodeName(path).toStdString(), bytes);
}

std::error_code ReplaceFile(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) {
  std::string target = path.native();
  if (target.empty()) return SystemError(ENOENT);
  if (const std::error_code error = FollowLinks(target)) return error;
  if (std::filesystem::path(target).filename().empty()) return SystemError(EISDIR);
  RemoveLeftovers(FolderOf(target));
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) return LastError();
    return WriteBesideAndRename(target, nullptr, bytes);
  }
  if (S_ISDIR(old.st_mode)) return SystemError(EISDIR);
  if (!S_ISREG(old.st_mode)) return SystemError(EPERM);
  // A file the user may not write is not replaced either, though its folder would allow it.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  return WriteBesideAndRename(target, &old, bytes);
}

std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes) {
  const std::string& target = path.native();
  if (target.empty()) return SystemError(ENOENT);
  if (path.filename().empty()) return SystemError(EISDIR);
  const std::string folder = FolderOf(target);
  RemoveLeftovers(folder);
  // Only saves the work of writing: the naming below is what keeps an existing file.
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) == 0) return SystemError(EEXIST);
  PendingFile pending(folder);
  if (!pending.file().valid()) return pending.error();
  if (const std::error_code error = pending.Write(bytes)) return error;
  const std::error_code error = pending.NameNew(target);
  if (error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported) {
    return WriteExclusive(target, bytes);  // no hard links here
  }
  if (error) return error;
  return SyncFolder(folder);
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace quorvin::platform
