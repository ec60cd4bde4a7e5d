#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

#include "convert/convert_picture.h"
#include "convert/texts.h"

namespace quorvin::convert {

// Everything the command line asks for.
struct ConvertOptions {
  IconSettings icon;
  std::filesystem::path outputFolder;  // empty: beside each picture
  int jobs = 1;
  bool force = false;
  std::vector<std::filesystem::path> pictures;
};

struct CommandLine {
  enum class Action { kConvert, kHelp, kVersion, kUsageError };
  Action action = Action::kUsageError;
  ConvertOptions options;
  QString text;  // the help, or what is wrong with the command line
};

inline constexpr int kMaxJobs = 256;

// Reads the arguments (the program's name first, each as ArgumentText gives it) with
// QCommandLineParser. `defaultJobs` is the number of jobs without --jobs.
CommandLine ParseCommandLine(const QStringList& arguments, const Texts& texts, int defaultJobs);

// A whole decimal number within [low, high]; nothing otherwise.
std::optional<int> ParseWhole(const QString& text, int low, int high);

// A key colour written RRGGBB (an optional leading '#'), in hexadecimal; nothing when malformed.
std::optional<ColourValue> ParseKeyColour(const QString& text);

}  // namespace quorvin::convert
