#include "codecs/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "codecs/file_descriptor.h"

namespace quorvin::codecs {

namespace {

// Reads to the end of the file into `bytes`, which holds as many bytes as fstat gave: one read
// for a file that stays as it was. It may have shrunk since, or grown, but not past the limit.
bool ReadToEnd(int fd, ByteSet& bytes) {
  std::size_t filled = 0;
  for (;;) {
    const bool full = filled == bytes.size();
    std::uint8_t beyond[4096];
    const ssize_t got = full ? ::read(fd, beyond, sizeof beyond)
                             : ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    if (full) {
      if (bytes.size() + static_cast<std::size_t>(got) > kMaxReadBytes) return false;
      bytes.insert(bytes.end(), beyond, beyond + got);
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return true;
}

}  // namespace

std::optional<ByteSet> ReadFileBytes(const std::filesystem::path& path) {
  if (path.empty()) return std::nullopt;
  // Non-blocking, so that opening a pipe does not wait for a writer; it is refused below.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) {
    return std::nullopt;
  }
  ByteSet bytes(static_cast<std::size_t>(info.st_size));
  if (!ReadToEnd(file.get(), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace quorvin::codecs
