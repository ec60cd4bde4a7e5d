// quorvin-convert: turns pictures into icons from the command line, byte for byte what the main
// window saves for the same picture and options. Exit status: 0 every picture converted, 1 some
// failed, 2 usage error.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "convert/batch.h"
#include "convert/console.h"
#include "convert/options.h"
#include "convert/report.h"
#include "convert/texts.h"
#include "platform/message_language.h"

namespace {

using quorvin::convert::CommandLine;

constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

// Every message goes through WriteText, so help, version and errors are written the same way as
// the batch's reports.
void Print(std::FILE* stream, const QString& text) {
  quorvin::convert::WriteText(stream, text);
}

// Plans the batch from the options and runs it, telling the reporter of each finished item and of
// each wait, so the progress line and its rate stay current. End then clears the line and prints
// the summary. A single failed item is enough to make the status 1.
int Convert(const quorvin::convert::ConvertOptions& options, const quorvin::convert::Texts& texts) {
  std::vector<quorvin::convert::BatchItem> items = quorvin::convert::PlanBatch(options);
  quorvin::convert::Reporter reporter(texts, quorvin::convert::IsTerminal(stdout),
                                      static_cast<int>(items.size()));
  quorvin::convert::RunBatch(
      items, options, [&](const auto& item) { reporter.Finished(item); },
      [&] { reporter.Waiting(); });
  reporter.End();
  return reporter.Failed() == 0 ? kAllConverted : kSomeFailed;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quorvin-convert"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVIN_VERSION));
  // The parser's texts are installed before ParseCommandLine runs, since its error texts and the
  // help's titles come from QCommandLineParser::tr.
  const bool chinese = quorvin::platform::ChineseMessages();
  if (chinese) quorvin::convert::InstallChineseParserTexts();
  const quorvin::convert::Texts& texts = quorvin::convert::TextsFor(chinese);

  // Keeps the default job count at 1 or more, because ParseWhole accepts only jobs from 1 to
  // kMaxJobs and a lower default would be a usage error even without --jobs.
  const int cores = std::max(1, QThread::idealThreadCount());
  const CommandLine line =
      quorvin::convert::ParseCommandLine(QCoreApplication::arguments(), texts, cores);
  // Help and version go to standard output with status 0. A usage error goes to standard error as
  // "quorvin-convert: <reason>", followed by the try-help line naming the program, with status 2.
  switch (line.action) {
    case CommandLine::Action::kHelp:
      Print(stdout, line.text);
      return kAllConverted;
    case CommandLine::Action::kVersion:
      Print(stdout, QStringLiteral("quorvin-convert %1\n").arg(QStringLiteral(QUORVIN_VERSION)));
      return kAllConverted;
    case CommandLine::Action::kUsageError:
      Print(stderr,
            QStringLiteral("quorvin-convert: %1\n%2\n")
                .arg(line.text,
                     quorvin::convert::Text(texts.tryHelp).arg(QStringLiteral("quorvin-convert"))));
      return kUsageError;
    case CommandLine::Action::kConvert:
      break;
  }
  // Only kConvert falls through to here.
  return Convert(line.options, texts);
}
