#pragma once

// The flush behind every save, replaceable so that a test can make it fail the way a failing
// disk does (fdatasync answering EIO), and the kind of file system a save sees. Only the file
// writer and its tests include this.
namespace quorvin::platform {

// Flushes what was written through fd (a file or a folder) to the disk; 0 or -1 with errno set.
using SyncFunction = int (*)(int fd);

// Puts `sync` in place of fdatasync for every later save, or fdatasync back for nullptr. Returns
// the one it replaced.
SyncFunction ReplaceSync(SyncFunction sync);

// Lets every later save write its new file unnamed (O_TMPFILE) where the file system can, or
// makes it use a temporary name as on a file system that cannot. Returns the setting it replaced.
bool AllowUnnamedFiles(bool allowed);

}  // namespace quorvin::platform
