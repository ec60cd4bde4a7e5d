/*
 * Answers the console questions with POSIX calls and writes text as UTF-8.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "convert/console.h"

namespace quorvin::convert {

bool IsTerminal(std::FILE* stream) {
  return isatty(fileno(stream)) == 1;
}

int TerminalColumns() {
  struct winsize size {};
  // Asks about standard output whichever stream is written to; a failed call or a zero width falls
  // back to 80.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void WriteText(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

}  // namespace quorvin::convert
