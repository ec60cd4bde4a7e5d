#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Paths as the Win32 file functions take them. Windows builds only.
namespace quorvin::codecs {

// The wide path to hand to CreateFileW and its kin: made absolute, and given the \\?\ prefix
// (\\?\UNC\ for a share) so that no length limit applies. Nothing for a path that names a device
// rather than a file: a reserved DOS name (CON, NUL, COM1, LPT1, CONIN$ ..., with any extension,
// in any folder) or a \\.\ or \\?\ path that does not lead to a drive letter or a share (pipes,
// volumes, GLOBALROOT).
std::optional<std::wstring> Win32FilePath(const std::filesystem::path& path);

// Whether the last component is a reserved DOS device name.
bool IsDeviceName(const std::wstring& component);

}  // namespace quorvin::codecs
