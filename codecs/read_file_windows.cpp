#include <windows.h>

#include "codecs/read_file.h"
#include "codecs/windows_paths.h"

namespace quorvin::codecs {

namespace {

// Closes the handle when it goes.
struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

// Reads to the end of the file into `bytes`, which holds as many bytes as the size gave: one read
// for a file that stays as it was. It may have shrunk since, or grown, but not past the limit.
bool ReadToEnd(HANDLE file, ByteSet& bytes) {
  std::size_t filled = 0;
  for (;;) {
    const bool full = filled == bytes.size();
    std::uint8_t beyond[4096];
    constexpr std::size_t kMaxChunk = std::size_t{1} << 30;  // ReadFile takes a 32-bit count
    const std::size_t want = full ? sizeof beyond : std::min(bytes.size() - filled, kMaxChunk);
    DWORD got = 0;
    if (!ReadFile(file, full ? beyond : bytes.data() + filled, static_cast<DWORD>(want), &got,
                  nullptr)) {
      return false;
    }
    if (got == 0) break;
    if (full) {
      if (bytes.size() + got > kMaxReadBytes) return false;
      bytes.insert(bytes.end(), beyond, beyond + got);
    }
    filled += got;
  }
  bytes.resize(filled);
  return true;
}

}  // namespace

std::optional<ByteSet> ReadFileBytes(const std::filesystem::path& path) {
  const std::optional<std::wstring> win32 = Win32FilePath(path);
  if (!win32) return std::nullopt;
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open; devices and pipes were refused by
  // name, and anything else that is not a disk file is refused by its type.
  const HandleCloser file{CreateFileW(win32->c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return std::nullopt;
  if (GetFileType(file.handle) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.handle, &size) || size.QuadPart < 0 ||
      static_cast<std::uint64_t>(size.QuadPart) > kMaxReadBytes) {
    return std::nullopt;
  }
  ByteSet bytes(static_cast<std::size_t>(size.QuadPart));
  if (!ReadToEnd(file.handle, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace quorvin::codecs
