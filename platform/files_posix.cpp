#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "codecs/file_descriptor.h"
#include "platform/file_sync.h"

namespace quorvin::platform {

namespace {

using codecs::FileDescriptor;

// As many links as the kernel follows in one path before it answers ELOOP.
constexpr int kMaxLinksFollowed = 40;

SyncFunction g_sync = nullptr;  // nullptr: fdatasync

int Sync(int fd) {
  return g_sync != nullptr ? g_sync(fd) : ::fdatasync(fd);
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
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
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// The file the path names once the links at its end are followed: the file to write, which may
// not exist yet. Nothing when a link may not be followed or there are too many. The links are
// followed here rather than by open(), because the new file must be made beside the file they
// name, and rename() replaces a link itself.
std::optional<std::string> FollowLinks(std::string path) {
  for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    const std::string folder = FolderOf(path);
    if (!MayFollow(info, folder)) return std::nullopt;
    const std::optional<std::string> target = ReadLink(path, info.st_size);
    if (!target) return std::nullopt;
    path = target->front() == '/' ? *target : folder + '/' + *target;
  }
  return std::nullopt;
}

// Unbuffered on purpose, every byte checked: a write cut short by a full disk or a file size
// limit must fail the save, never leave a truncated file that reports success.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteAndSync(FileDescriptor& file, std::span<const std::uint8_t> bytes) {
  return WriteAll(file.get(), bytes) && Sync(file.get()) == 0 && file.Close();
}

// A new file beside the target, named after it, removed again unless Keep() is called.
class NewFile {
 public:
  // Mode 0666 as open() takes it, so the umask applies as it does to any new file.
  explicit NewFile(const std::string& target) {
    std::random_device random;
    const std::string stem =
        FolderOf(target) + "/." + std::filesystem::path(target).filename().string() + ".";
    for (int attempt = 0; attempt < 100 && !file_.valid(); ++attempt) {
      path_ = stem + std::to_string(random() % 1000000000u) + ".part";
      file_.Reset(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      error_ = file_.valid() ? 0 : errno;
      if (error_ != EEXIST) break;
    }
    if (!file_.valid()) path_.clear();
  }
  ~NewFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  FileDescriptor& file() { return file_; }
  int error() const { return error_; }  // why it could not be made
  const std::string& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  FileDescriptor file_;
  std::string path_;
  int error_ = 0;
};

// The folder's entry for the renamed file reaches the disk. A folder the user may not read
// cannot be opened to be flushed, and some file systems cannot flush folders (EINVAL): both
// leave it to the file system, as every program must.
bool SyncFolder(const std::string& folder) {
  const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return true;
  return Sync(dir.get()) == 0 || errno == EINVAL;
}

// The plain write, for a folder that takes no new file: the target itself, emptied and written.
bool WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
  // Non-blocking and without following a link, so a pipe or link swapped in since the checks is
  // refused below instead of waited for or followed.
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (::ftruncate(file.get(), 0) != 0) return false;
  return WriteAndSync(file, bytes);
}

bool WriteBesideAndRename(const std::string& target, const struct stat* old,
                          std::span<const std::uint8_t> bytes) {
  NewFile pending(target);
  if (!pending.file().valid()) {
    const bool folderRefused = pending.error() == EACCES || pending.error() == EPERM;
    return old != nullptr && folderRefused && WriteInPlace(target, bytes);
  }
  // A replaced file keeps its permissions (not set-user-ID and the like: the new file may belong
  // to someone else).
  if (old != nullptr && ::fchmod(pending.file().get(), old->st_mode & 0777) != 0) return false;
  if (!WriteAndSync(pending.file(), bytes)) return false;
  if (::rename(pending.path().c_str(), target.c_str()) != 0) {
    // A sticky folder lets only the file's owner replace it; anyone it lets write may still
    // write it.
    const bool replaceRefused = errno == EPERM || errno == EACCES;
    return old != nullptr && replaceRefused && WriteInPlace(target, bytes);
  }
  pending.Keep();
  return SyncFolder(FolderOf(target));
}

}  // namespace

SyncFunction ReplaceSync(SyncFunction sync) {
  const SyncFunction old = g_sync;
  g_sync = sync;
  return old;
}

ByteSet ReadWholeFile(const QString& path) {
  if (path.isEmpty()) return {};
  return codecs::ReadFileBytes(QFile::encodeName(path).toStdString()).value_or(ByteSet{});
}

bool WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes) {
  if (path.isEmpty()) return false;
  const std::optional<std::string> target = FollowLinks(QFile::encodeName(path).toStdString());
  if (!target || std::filesystem::path(*target).filename().empty()) return false;
  struct stat old {};
  if (::lstat(target->c_str(), &old) != 0) {
    return errno == ENOENT && WriteBesideAndRename(*target, nullptr, bytes);
  }
  if (!S_ISREG(old.st_mode)) return false;
  // A file the user may not write is not replaced either, though its folder would allow it.
  if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return false;
  return WriteBesideAndRename(*target, &old, bytes);
}

}  // namespace quorvin::platform
