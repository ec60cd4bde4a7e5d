#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "codecs/read_file.h"
#include "core/byte_set.h"

// Reading and saving whole files. The system's calls are in files_posix.cpp (and the Windows
// build's files_windows.cpp); nothing else in the program touches a file system directly.
namespace quorvin::platform {

// The whole content of a regular file, read by codecs::ReadFileBytes. Anything unreadable reads as
// empty: a missing file, a folder, a device or pipe, a file larger than codecs::kMaxReadBytes, a
// read error.
ByteSet ReadWholeFile(const QString& path);

// Creates or replaces the file with exactly these bytes; returns whether the file now holds them
// on the disk. Every save follows the same rules:
// - A symlink at the path is followed to the file it names, unless the kernel's protected-symlink
//   rule would refuse it: in a sticky, world-writable folder, a link owned by neither the saving
//   user nor the folder's owner fails the save.
// - Anything there but a regular file (folder, pipe, device, socket) fails and stays as it was,
//   and so does a file the user may not write.
// - The bytes go to a new file beside the target, flushed to the disk, then renamed over it and
//   the folder flushed; a failure at any step leaves any old file as it was and no new file.
// - The new file has no name while it is written where the file system allows (O_TMPFILE), so
//   even a crash leaves nothing behind; elsewhere it has a short temporary name of fixed length
//   (any name up to the system's limit can be saved), and a save into a folder removes such files
//   that a crashed save left there.
// - Where the folder takes no new file, or lets only the file's owner replace it (sticky), an
//   existing writable file is written in place, as a plain write would; a failure there can
//   leave it part-written, and is reported.
bool WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes);

// The same save for a path as the system spells it, with the system's reason when it fails
// (std::errc::is_a_directory for a folder in the way, operation_not_permitted for another node
// that is not a regular file).
std::error_code ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Saves a file that must not exist yet, by the rules above, but never replaces anything: when the
// name is taken (by anything, a dangling link too), also by another program at the same moment,
// it fails with std::errc::file_exists and changes nothing. The new file takes its name in one
// step that fails if the name exists (linkat of an unnamed file, renameat2 with RENAME_NOREPLACE,
// or link and unlink; on Windows MoveFileExW without MOVEFILE_REPLACE_EXISTING).
std::error_code WriteNewFile(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes);

// Which file a name leads to, links followed: two names lead to one file when their identities
// are equal (a hard link, a link, another spelling of the same path).
struct FileIdentity {
  std::uint64_t device = 0;  // the file system (on Windows the volume's serial number)
  std::uint64_t file = 0;    // the file within it (inode; on Windows the file index)
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Nothing when the name leads to no file.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace quorvin::platform
