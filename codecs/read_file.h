#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "core/byte_set.h"

// Reading a file whole, without Qt, so that the program, the developer tools and the fuzz replay
// read a picture the same way.
namespace quorvin::codecs {

// The largest file read whole; pictures are far smaller.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// The whole content of a regular file, read into a buffer of its size; nothing for anything
// else: a missing file, a folder, a device or pipe (never waited for), a file larger than
// kMaxReadBytes, one that vanishes or grows past the limit while read, a read error.
std::optional<ByteSet> ReadFileBytes(const std::filesystem::path& path);

}  // namespace quorvin::codecs
