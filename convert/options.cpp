/*
 * Turns the program's arguments into a CommandLine. QCommandLineParser reads them, then each value
 * is checked in a fixed order, and the first bad one returns a usage error carrying its message.
 * --help is checked before --version, and both come before any value is checked, so a bad --size
 * next to --help still gives the help. An unknown option or a missing value fails parse() first,
 * though. The checked values fill the CommandLine's ConvertOptions, and its action becomes
 * kConvert only after every check passes.
 */
#include "convert/options.h"

#include <QCommandLineParser>
#include <cctype>
#include <system_error>

#include "convert/app_icon_options.h"
#include "convert/help.h"
#include "convert/path_text.h"
#include "platform/svg_rendering.h"

namespace quorvin::convert {

namespace {

// A default CommandLine already has kUsageError as its action; this only adds the reason.
CommandLine UsageError(const QString& why) {
  CommandLine line;
  line.action = CommandLine::Action::kUsageError;
  line.text = why;
  return line;
}

// The pictures this build reads: a build without Qt SVG names no SVG.
QString PicturesHelp(const Texts& texts) {
  return Text(platform::CanDrawSvg() ? texts.picturesHelp : texts.picturesHelpWithoutSvg);
}

// QCommandLineParser's help, laid out for Chinese as well (convert/help.h).
QString Help(const QString& program, const Texts& texts, const QList<QCommandLineOption>& options) {
  HelpContent help;
  help.usage = QStringLiteral("%1 %2 %3")
                   .arg(program, QCommandLineParser::tr("[options]"), Text(texts.picturesName));
  help.paragraphs = {Text(texts.description), Text(texts.exitCodes)};
  for (const QCommandLineOption& option : options) help.options << OptionRow(option);
  help.arguments = {{Text(texts.picturesName), PicturesHelp(texts)}};
  return HelpText(help);
}

}  // namespace

// toInt's ok is false for empty text, for anything that is not a number and for overflow, so all
// of these give nothing. The bounds are inclusive: with 0 and 100, "100" gives 100 and "101" gives
// nothing.
std::optional<int> ParseWhole(const QString& text, int low, int high) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<ColourValue> ParseKeyColour(const QString& text) {
  // A leading '#' is dropped first, so "#FF8000" and "FF8000" read the same.
  const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
  if (digits.size() != 6) return std::nullopt;
  // Each character is checked, so that only six hexadecimal digits pass. toLatin1 gives 0 for
  // characters outside Latin-1, and 0 fails isxdigit.
  for (const QChar c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1()))) return std::nullopt;
  }
  // For "FF8000" the value is 0xFF8000, which gives red 255, green 128 and blue 0; each cast keeps
  // the low eight bits.
  const unsigned rgb = digits.toUInt(nullptr, 16);
  return MakeColour(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                    static_cast<std::uint8_t>(rgb));
}

CommandLine ParseCommandLine(const QStringList& arguments, const Texts& texts, int defaultJobs) {
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                Text(texts.helpHelp));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   Text(texts.versionHelp));
  const QCommandLineOption size(QStringLiteral("size"), Text(texts.sizeHelp),
                                QStringLiteral("48|16"), QStringLiteral("48"));
  const QCommandLineOption tolerance(QStringLiteral("tolerance"),
                                     Text(texts.toleranceHelp).arg(kStartTolerance),
                                     QStringLiteral("0-100"), QString::number(kStartTolerance));
  const QCommandLineOption key(QStringLiteral("key"), Text(texts.keyHelp),
                               QStringLiteral("corner|RRGGBB"), QStringLiteral("corner"));
  const QCommandLineOption output(QStringLiteral("o"), Text(texts.outputHelp),
                                  QStringLiteral("DIR"));
  const QCommandLineOption jobs(QStringLiteral("jobs"), Text(texts.jobsHelp), QStringLiteral("N"),
                                QString::number(defaultJobs));
  const QCommandLineOption force(QStringLiteral("force"), Text(texts.forceHelp));
  const AppIconOptions multiSize(texts);
  // The order of this list is the order of the help's option rows: the picture options, then the
  // multi-size ones, then help and version.
  const QList<QCommandLineOption> all =
      QList<QCommandLineOption>{size, tolerance, key, output, jobs, force} + multiSize.options() +
      QList{help, version};
  parser.addOptions(all);
  parser.addPositionalArgument(Text(texts.picturesName), PicturesHelp(texts),
                               Text(texts.picturesName));

  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  CommandLine line;
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::kHelp;
    // The program name as it was invoked, with the fallback only when the argument list is empty.
    line.text = Help(arguments.value(0, QStringLiteral("quorvin-convert")), texts, all);
    return line;
  }
  if (parser.isSet(version)) {
    line.action = CommandLine::Action::kVersion;
    return line;
  }

  ConvertOptions& options = line.options;
  // The range only narrows the value; "32" passes it, and the next line rejects it, because only
  // 48 and 16 are sizes.
  const std::optional<int> n = ParseWhole(parser.value(size), 16, 48);
  if (!n || (*n != 48 && *n != 16)) return UsageError(Text(texts.badSize));
  options.icon.size = *n;
  const std::optional<int> t = ParseWhole(parser.value(tolerance), 0, 100);
  if (!t) return UsageError(Text(texts.badTolerance));
  options.icon.tolerance = *t;
  // "corner", the default, leaves icon.key as IconSettings has it; any other text must be a
  // colour.
  if (parser.value(key) != QLatin1String("corner")) {
    options.icon.key = ParseKeyColour(parser.value(key));
    if (!options.icon.key) return UsageError(Text(texts.badKey));
  }
  AppIconOptions::Reading sizes = multiSize.Read(parser, texts);
  if (!sizes.error.isEmpty()) return UsageError(sizes.error);
  // Multi-size settings conflict with an explicit --size. removeKey is set whenever --key was
  // given, even as "--key corner".
  if (sizes.settings) {
    if (parser.isSet(size)) return UsageError(Text(texts.sizeWithSizes));
    sizes.settings->removeKey = parser.isSet(key);
    options.icon.appIcon = std::move(sizes.settings);
  }
  const std::optional<int> j = ParseWhole(parser.value(jobs), 1, kMaxJobs);
  if (!j) return UsageError(Text(texts.badJobs));
  options.jobs = *j;
  options.force = parser.isSet(force);
  // The output folder must already be a directory. The error_code overload turns a failed check
  // into false instead of an exception, so a missing folder and one that cannot be examined both
  // give noOutputFolder.
  if (parser.isSet(output)) {
    options.outputFolder = ArgumentPath(parser.value(output));
    std::error_code error;
    if (!std::filesystem::is_directory(options.outputFolder, error)) {
      return UsageError(Text(texts.noOutputFolder).arg(ShownPath(options.outputFolder)));
    }
  }
  // ArgumentPath turns each picture's text back into the name as the system spelled it.
  for (const QString& picture : parser.positionalArguments()) {
    options.pictures.push_back(ArgumentPath(picture));
  }
  // A command line with no pictures is a usage error, even when every option is valid.
  if (options.pictures.empty()) return UsageError(Text(texts.noPictures));
  line.action = CommandLine::Action::kConvert;
  return line;
}

}  // namespace quorvin::convert
