#pragma once

#include <QString>
#include <cstddef>
#include <span>

#include "codecs/read_file.h"
#include "core/byte_set.h"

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
// - Where the folder takes no new file, or lets only the file's owner replace it (sticky), an
//   existing writable file is written in place, as a plain write would; a failure there can
//   leave it part-written, and is reported.
bool WriteWholeFile(const QString& path, std::span<const std::uint8_t> bytes);

}  // namespace quorvin::platform
