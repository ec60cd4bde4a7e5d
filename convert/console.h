#pragma once

#include <QString>
#include <cstdio>

// The terminal the converter talks to, in the terms of the system it runs on; the build picks
// console_posix.cpp or console_windows.cpp.
namespace quorvin::convert {

// Whether the stream is an interactive terminal (a console window on Windows), where a progress
// line is drawn; otherwise only failures and nothing that redraws itself are written.
bool IsTerminal(std::FILE* stream);

// The terminal's width in columns; 80 when it cannot be asked.
int TerminalColumns();

// Writes the text and flushes it. UTF-8 bytes, except to a Windows console, which is given the
// text as UTF-16 so that Chinese shows whatever the console's code page. "\r" and the erase
// sequence "\033[K" work on both.
void WriteText(std::FILE* stream, const QString& text);

}  // namespace quorvin::convert
