#pragma once

// The flush behind every save, replaceable so that a test can make it fail the way a failing
// disk does (fdatasync answering EIO). Only the file writer and its tests include this.
namespace quorvin::platform {

// Flushes what was written through fd (a file or a folder) to the disk; 0 or -1 with errno set.
using SyncFunction = int (*)(int fd);

// Puts `sync` in place of fdatasync for every later save, or fdatasync back for nullptr. Returns
// the one it replaced.
SyncFunction ReplaceSync(SyncFunction sync);

}  // namespace quorvin::platform
