#pragma once

#include <filesystem>
#include <vector>

namespace quorvin::convert {

// The program's arguments as the system gave them, its name first, each as a file name would be
// spelled: on POSIX argv's bytes unchanged (QCoreApplication::arguments() would decode them and
// lose the bytes that are not UTF-8); on Windows the UTF-16 command line (CommandLineToArgvW),
// whatever argv holds.
std::vector<std::filesystem::path> NativeArguments(int argc, char* argv[]);

}  // namespace quorvin::convert
