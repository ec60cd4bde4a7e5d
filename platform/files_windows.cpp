// Whole-file reading and saving on Windows, with the rules files.h gives, in Win32 terms: the new
// bytes go to a temporary file in the target's folder, flushed with FlushFileBuffers, then take
// the target's place with ReplaceFileW (which keeps the old file's attributes and permissions) or
// MoveFileExW with MOVEFILE_WRITE_THROUGH.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "codecs/windows_paths.h"
#include "platform/files.h"

namespace quorvin::platform {

namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  bool Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

std::filesystem::path NativePath(const QString& path) {
  return std::filesystem::path(path.toStdWString());
}

// Every byte checked: a write cut short by a full disk must fail the save.
bool WriteAllAndFlush(Handle& file, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    constexpr std::size_t kMaxChunk = std::size_t{1} << 30;  // WriteFile takes a 32-bit count
    DWORD written = 0;
    const DWORD want = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
    if (!WriteFile(file.get(), bytes.data(), want, &written, nullptr) || written == 0) {
      return false;
    }
    bytes = bytes.subspan(written);
  }
  return FlushFileBuffers(file.get()) != 0 && file.Close();
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// A new file in the target's folder, removed again unless Keep() is called. Short names of fixed
// length, so a target name at the length limit still has room beside it.
class NewFile {
 public:
  explicit NewFile(const std::wstring& target) {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && !file_.valid(); ++attempt) {
      wchar_t name[32];
      swprintf(name, 32, L"\\.qv%08x.tmp", static_cast<unsigned>(random()));
      path_ = FolderOf(target) + name;
      file_.Reset(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
      error_ = file_.valid() ? 0 : GetLastError();
      if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) break;
    }
    if (!file_.valid()) path_.clear();
  }
  ~NewFile() {
    file_.Close();
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  Handle& file() { return file_; }
  DWORD error() const { return error_; }
  const std::wstring& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  Handle file_{INVALID_HANDLE_VALUE};
  std::wstring path_;
  DWORD error_ = 0;
};

// The plain write, for a folder that takes no new file: the target itself, emptied and written.
bool WriteInPlace(const std::wstring& target, std::span<const std::uint8_t> bytes) {
  Handle file(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) return false;
  return WriteAllAndFlush(file, bytes);
}

// The old file gives way to the new one. ReplaceFileW keeps the old file's attributes, security
// and streams; where the file system cannot (FAT, some shares), a move that writes through.
bool PutInPlace(const std::wstring& pending, const std::wstring& target, bool replacing) {
  if (replacing && ReplaceFileW(target.c_str(), pending.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return true;
  }
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replacing ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExW(pending.c_str(), target.c_str(), flags) != 0;
}

bool WriteBesideAndReplace(const std::wstring& target, bool replacing,
                           std::span<const std::uint8_t> bytes) {
  NewFile pending(target);
  if (!pending.file().valid()) {
    return replacing && pending.error() == ERROR_ACCESS_DENIED && WriteInPlace(target, bytes);
  }
  if (!WriteAllAndFlush(pending.file(), bytes)) return false;
  if (!PutInPlace(pending.path(), target, replacing)) return false;
  pending.Keep();
  return true;
}

// What is at the path now: nothing, a file that may be written, or something never replaced.
enum class Target { kNone, kWritableFile, kRefused };

Target Inspect(const std::wstring& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? Target::kNone : Target::kRefused;
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return Target::kRefused;
  }
  // Opening for writing, without changing it, asks the file's own permissions; a pipe or device
  // swapped in is refused by its type.
  Handle probe(CreateFileW(target.c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!probe.valid() || GetFileType(probe.get()) != FILE_TYPE_DISK) return Target::kRefused;
  return Target::kWritableFile;
}

}  // namespace

ByteSet ReadWholeFile(const QString& path) {
  if (path.isEmpty()) return {};
  return codecs::ReadFileBytes(NativePath(path)).value_or(ByteSet{});
}

bool WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes) {
  if (path.isEmpty()) return false;
  const std::optional<std::wstring> target = codecs::Win32FilePath(NativePath(path));
  if (!target || target->back() == L'\\') return false;
  switch (Inspect(*target)) {
    case Target::kNone:
      return WriteBesideAndReplace(*target, false, bytes);
    case Target::kWritableFile:
      return WriteBesideAndReplace(*target, true, bytes);
    case Target::kRefused:
      return false;
  }
  return false;
}

}  // namespace quorvin::platform
