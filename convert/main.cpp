// quorvin-convert: turns pictures into icons from the command line, byte for byte what the main
// window saves for the same picture and options. Exit status: 0 every picture converted, 1 some
// failed, 2 usage error, 128 + the signal's number when an interrupt stopped the batch.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "convert/batch.h"
#include "convert/interrupts.h"
#include "convert/native_arguments.h"
#include "convert/console.h"
#include "convert/options.h"
#include "convert/path_text.h"
#include "convert/report.h"
#include "convert/texts.h"
#include "platform/message_language.h"

namespace {

using quorvin::convert::CommandLine;

constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

void Print(std::FILE* stream, const QString& text) {
  quorvin::convert::WriteText(stream, text);
}

int Convert(const quorvin::convert::ConvertOptions& options, const quorvin::convert::Texts& texts) {
  quorvin::convert::Batch batch = quorvin::convert::PlanBatch(options);
  quorvin::convert::Reporter reporter(texts, quorvin::convert::IsTerminal(stdout),
                                      static_cast<int>(batch.items.size()));
  quorvin::convert::CatchInterrupts();
  quorvin::convert::RunBatch(
      batch, options, [] { return quorvin::convert::InterruptStatus() != 0; },
      [&](const auto& item) { reporter.Finished(item); }, [&] { reporter.Waiting(); });
  if (const int status = quorvin::convert::InterruptStatus(); status != 0) {
    reporter.Interrupted();
    return status;
  }
  reporter.End();
  return reporter.Failed() == 0 ? kAllConverted : kSomeFailed;
}

// The arguments as the parser takes them, each giving back the name the system spelt.
QStringList ParserArguments(int argc, char* argv[]) {
  QStringList arguments;
  for (const auto& argument : quorvin::convert::NativeArguments(argc, argv)) {
    arguments << quorvin::convert::ArgumentText(argument);
  }
  return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quorvin-convert"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QUORVIN_VERSION));
  const bool chinese = quorvin::platform::ChineseMessages();
  if (chinese) quorvin::convert::InstallChineseParserTexts();
  const quorvin::convert::Texts& texts = quorvin::convert::TextsFor(chinese);

  const int cores = std::max(1, QThread::idealThreadCount());
  const CommandLine line =
      quorvin::convert::ParseCommandLine(ParserArguments(argc, argv), texts, cores);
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
  return Convert(line.options, texts);
}
