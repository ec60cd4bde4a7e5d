#pragma once

#include <QString>
#include <filesystem>

// File names between the system, the command-line parser and the messages. A Linux file name is
// bytes, not text, and need not be UTF-8; a Windows one is UTF-16 and need not be valid either.
// A name goes through the parser as text that gives back the very same name, and is shown with
// whatever is not text escaped. Each system's part is in path_text_<system>.cpp.
namespace quorvin::convert {

// The argument as text for QCommandLineParser, such that ArgumentPath gives back the same name.
// POSIX: the bytes read as UTF-8, and each byte that is not part of valid UTF-8 as the lone
// surrogate U+DC80..U+DCFF (as Python's "surrogateescape" does), which valid UTF-8 never gives.
QString ArgumentText(const std::filesystem::path& argument);

// The name that an ArgumentText stands for.
std::filesystem::path ArgumentPath(const QString& text);

// The name for a message: its text, with each byte that is not valid UTF-8, and each control
// character, written \xNN (two upper-case hexadecimal digits), so that the name is readable and a
// message stays on one line. Any other name shows as it is.
QString ShownPath(const std::filesystem::path& path);

}  // namespace quorvin::convert
