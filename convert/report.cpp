/*
 * Turns finished batch items into what the user reads. Each failure or note becomes one line on
 * standard error. On a terminal a progress line on standard output is redrawn in place, and a
 * summary ends the run. Reporter keeps the counts, the last file's name and when the line was last
 * drawn. A drawnAt_ of -1 means no line is showing, so ClearProgress erases nothing and the next
 * DrawProgress is not held back. The summary counts total_ minus failed_ as converted.
 */
#include "convert/report.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "codecs/decode.h"
#include "convert/columns.h"
#include "convert/console.h"
#include "convert/path_text.h"

namespace quorvin::convert {

namespace {

constexpr char kProgram[] = "quorvin-convert";
constexpr qint64 kRedrawMilliseconds = 100;

void Print(std::FILE* stream, const QString& text) {
  WriteText(stream, text);
}

}  // namespace

// What of the picture the program does not show: "BMP compression".
QString NotShownText(const Texts& texts, const BatchItem& item) {
  using codecs::DecodeError;
  // The layout text is the fallback for any other decode error.
  const char* what = texts.notShownLayout;
  switch (item.decodeError) {
    case DecodeError::kUnsupportedCompression:
      what = texts.notShownCompression;
      break;
    case DecodeError::kUnsupportedDepth:
      what = texts.notShownDepth;
      break;
    case DecodeError::kUnsupportedColourSpace:
      what = texts.notShownColourSpace;
      break;
    case DecodeError::kGifCodeSize:
      what = texts.notShownCodeSize;
      break;
    case DecodeError::kSvgNeedsRenderer:
      what = texts.notShownBuild;
      break;
    default:
      break;
  }
  return Text(texts.notShown)
      .arg(Text(what).arg(QString::fromLatin1(codecs::FormatName(item.format))));
}

QString ReasonText(const Texts& texts, const BatchItem& item) {
  switch (item.failure) {
    case Failure::kNone:
      return {};
    case Failure::kCannotRead:
      return Text(texts.cannotRead);
    case Failure::kNotAPicture:
      return Text(texts.notAPicture);
    case Failure::kNotShown:
      return NotShownText(texts, item);
    case Failure::kCutShort:
      return Text(texts.cutShort);
    case Failure::kTooLarge:
      return Text(texts.tooLarge);
    case Failure::kCannotWrite:
      // The system's message for the write error, decoded from the local 8-bit encoding.
      return Text(texts.cannotWrite).arg(QString::fromLocal8Bit(item.writeError.message()));
    case Failure::kExists:
      return Text(texts.exists);
    case Failure::kIconIsAPicture:
      return Text(texts.iconIsAPicture);
    case Failure::kSameIcon:
      return Text(texts.sameIcon).arg(ShownPath(item.sameIconAs));
  }
  return {};
}

QString FailureLine(const Texts& texts, const BatchItem& item) {
  // These failures concern the icon file, so the line names the icon's path before the reason.
  const bool aboutTheIcon =
      item.failure == Failure::kCannotWrite || item.failure == Failure::kExists ||
      item.failure == Failure::kIconIsAPicture || item.failure == Failure::kSameIcon;
  QString line = QString::fromLatin1(kProgram) + QStringLiteral(": ") + ShownPath(item.picture) +
                 QStringLiteral(": ");
  if (aboutTheIcon) line += ShownPath(item.icon) + QLatin1Char(' ');
  return line + ReasonText(texts, item);
}

QString NoteLine(const Texts& texts, const BatchItem& item) {
  // Notes are only for pictures that converted and have a transparent corner.
  if (item.failure != Failure::kNone || !item.transparentCorner) return {};
  return QString::fromLatin1(kProgram) + QStringLiteral(": ") + ShownPath(item.picture) +
         QStringLiteral(": ") + Text(texts.transparentCorner);
}

QString ProgressLine(const Texts& texts, int done, int total, double perSecond,
                     const QString& current, int columns) {
  // One decimal below 10 pictures a second, so 2.46 shows as "2.5"; at 12.4 it shows as "12".
  const QString rate = QString::number(perSecond, 'f', perSecond < 10 ? 1 : 0);
  QString line = Text(texts.progress).arg(done).arg(total).arg(rate).arg(current);
  // Strictly narrower than the terminal, so the last column stays empty.
  if (DisplayColumns(line) < columns) return line;
  // Keep the counts and the end of the name, which tells files apart best.
  const QString head = Text(texts.progress).arg(done).arg(total).arg(rate).arg(QString());
  // The columns left for the name's end: the width minus the empty last column, the head and the
  // three dots. With 80 columns and a 30-column head, 46 remain.
  const int room = columns - 1 - DisplayColumns(head) - 3;
  // When even the dots do not fit, the head alone is cut to the width.
  if (room <= 0) return LeftColumns(head, std::max(0, columns - 1));
  return head + QStringLiteral("...") + RightColumns(current, room);
}

QString SummaryLine(const Texts& texts, int converted, int total, double seconds) {
  return Text(texts.summary)
      .arg(converted)
      .arg(total)
      .arg(QString::number(seconds, 'f', 1))
      .arg(total - converted);
}

Reporter::Reporter(const Texts& texts, bool terminal, int total)
    : texts_(texts), terminal_(terminal), total_(total) {
  clock_.start();
}

void Reporter::Finished(const BatchItem& item) {
  ++done_;
  // The progress line shows only the file name, not its folder.
  current_ = ShownPath(item.picture.filename());
  if (item.failure != Failure::kNone) {
    ++failed_;
    ClearProgress();
    Print(stderr, FailureLine(texts_, item) + QLatin1Char('\n'));
    // After a message on standard error, the next DrawProgress redraws at once beneath it.
    drawnAt_ = -1;
  } else if (const QString note = NoteLine(texts_, item); !note.isEmpty()) {
    ClearProgress();
    Print(stderr, note + QLatin1Char('\n'));
    drawnAt_ = -1;
  }
  DrawProgress();
}

void Reporter::Waiting() {
  DrawProgress();
}

void Reporter::DrawProgress() {
  if (!terminal_) return;
  const qint64 now = clock_.elapsed();
  // Redraws at most every 100 ms. The first draw, the draw after a message and the draw for the
  // last item are never held back, so the final count always shows.
  if (drawnAt_ >= 0 && now - drawnAt_ < kRedrawMilliseconds && done_ < total_) return;
  drawnAt_ = now;
  // Pictures a second from the milliseconds elapsed: 50 done after 2000 ms is 25.0. At zero
  // milliseconds the rate is 0.
  const double perSecond = now > 0 ? done_ * 1000.0 / static_cast<double>(now) : 0.0;
  // The carriage return and erase-to-end-of-line remove the old line first, so a shorter new line
  // leaves nothing behind.
  Print(stdout, QStringLiteral("\r\033[K") +
                    ProgressLine(texts_, done_, total_, perSecond, current_, TerminalColumns()));
}

void Reporter::ClearProgress() {
  if (terminal_ && drawnAt_ >= 0) Print(stdout, QStringLiteral("\r\033[K"));
}

void Reporter::Interrupted() {
  ClearProgress();
  // Converted means done minus failed, and this line is written whether or not the output is a
  // terminal.
  Print(stderr, QString::fromLatin1(kProgram) + QStringLiteral(": ") +
                    Text(texts_.interrupted).arg(done_ - failed_).arg(total_) + QLatin1Char('\n'));
}

void Reporter::End() {
  // Off a terminal, nothing more is printed at the end.
  if (!terminal_) return;
  ClearProgress();
  Print(stdout, SummaryLine(texts_, total_ - failed_, total_, clock_.elapsed() / 1000.0) +
                    QLatin1Char('\n'));
}

}  // namespace quorvin::convert
