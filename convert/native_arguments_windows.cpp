#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "convert/native_arguments.h"

namespace quorvin::convert {

// argv holds the command line in the ANSI code page, which cannot spell every name; the UTF-16
// command line can.
std::vector<std::filesystem::path> NativeArguments(int, char*[]) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::filesystem::path> arguments;
  if (words == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.emplace_back(std::wstring(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace quorvin::convert
