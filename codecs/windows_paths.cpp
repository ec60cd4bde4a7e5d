#include "codecs/windows_paths.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace quorvin::codecs {

namespace {

std::wstring Upper(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return text;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  // rfind from position 0 only ever compares at the start, so this is a prefix test.
  return text.rfind(prefix, 0) == 0;
}

// After \\?\ or \\.\: a drive ("C:\...") or UNC\server\share is a file system path.
bool LeadsToFileSystem(const std::wstring& rest) {
  if (rest.size() >= 2 && std::iswalpha(rest[0]) && rest[1] == L':') return true;
  return StartsWith(Upper(rest), L"UNC\\");
}

std::optional<std::wstring> FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::nullopt;
  std::vector<wchar_t> buffer(needed);
  // The first call's count includes the terminator and the second's excludes it; a count that no
  // longer fits means the answer changed between the calls.
  const DWORD written = GetFullPathNameW(path.c_str(), needed, buffer.data(), nullptr);
  if (written == 0 || written >= needed) return std::nullopt;
  return std::wstring(buffer.data(), written);
}

}  // namespace

bool IsDeviceName(const std::wstring& component) {
  // Windows ignores what follows the first dot, and trailing spaces, in a device name.
  std::wstring stem = Upper(component.substr(0, component.find(L'.')));
  while (!stem.empty() && (stem.back() == L' ' || stem.back() == L':')) stem.pop_back();
  static const wchar_t* const kNames[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* name : kNames) {
    if (stem == name) return true;
  }
  // COM1 ... COM9 and LPT1 ... LPT9, also with the superscript digits Windows accepts.
  if (stem.size() == 4 && (StartsWith(stem, L"COM") || StartsWith(stem, L"LPT"))) {
    const wchar_t digit = stem[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
           digit == L'\u00B3';
  }
  return false;
}

std::optional<std::wstring> Win32FilePath(const std::filesystem::path& path) {
  const std::wstring given = path.native();
  if (given.empty() || given.find(L'\0') != std::wstring::npos) return std::nullopt;
  if (IsDeviceName(path.filename().native())) return std::nullopt;
  std::wstring normal = given;
  std::replace(normal.begin(), normal.end(), L'/', L'\\');
  if (StartsWith(normal, L"\\\\?\\") || StartsWith(normal, L"\\\\.\\")) {
    if (!LeadsToFileSystem(normal.substr(4))) return std::nullopt;
    // \\.\C:\x becomes \\?\C:\x.
    return L"\\\\?\\" + normal.substr(4);
  }
  const std::optional<std::wstring> full = FullPath(normal);
  if (!full) return std::nullopt;
  if (StartsWith(*full, L"\\\\?\\") || StartsWith(*full, L"\\\\.\\")) {
    // GetFullPathNameW turns a bare device name into \\.\NAME.
    if (!LeadsToFileSystem(full->substr(4))) return std::nullopt;
    return L"\\\\?\\" + full->substr(4);
  }
  // \\server\share\x becomes \\?\UNC\server\share\x.
  if (StartsWith(*full, L"\\\\")) return L"\\\\?\\UNC\\" + full->substr(2);
  return L"\\\\?\\" + *full;
}

}  // namespace quorvin::codecs
