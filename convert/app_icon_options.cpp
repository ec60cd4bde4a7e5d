/*
 * Turns the multi-size icon options into AppIconSettings: the constructor builds the five options,
 * options() hands them to the parser, and Read, called after parsing, checks each value and gives
 * either settings or one usage error.
 */
#include "convert/app_icon_options.h"

#include <algorithm>
#include <functional>

#include "convert/options.h"

namespace quorvin::convert {

AppIconOptions::AppIconOptions(const Texts& texts)
    : appIcon_(QStringLiteral("app-icon"), Text(texts.appIconHelp)),
      sizes_(QStringLiteral("sizes"), Text(texts.sizesHelp), QStringLiteral("LIST")),
      fit_(QStringLiteral("fit"), Text(texts.fitHelp), QStringLiteral("contain|stretch"),
           QStringLiteral("contain")),
      noSharpen_(QStringLiteral("no-sharpen"), Text(texts.noSharpenHelp)),
      pngFrom_(QStringLiteral("png-from"), Text(texts.pngFromHelp), QStringLiteral("N"),
               QString::number(kLargestEntrySize)) {}

QList<QCommandLineOption> AppIconOptions::options() const {
  return {appIcon_, sizes_, fit_, noSharpen_, pngFrom_};
}

// Each comma-separated item must be a whole number from 16 to 256, and a repeat fails the whole
// list; "48,16,256" gives {256, 48, 16}, "16,16" gives nothing.
std::optional<std::vector<int>> ParseSizeList(const QString& text) {
  std::vector<int> sizes;
  for (const QString& item : text.split(QLatin1Char(','))) {
    const std::optional<int> size = ParseWhole(item, kSmallestEntrySize, kLargestEntrySize);
    if (!size || std::find(sizes.begin(), sizes.end(), *size) != sizes.end()) return std::nullopt;
    sizes.push_back(*size);
  }
  // Largest first, because MakeAppIcon decodes at the first size and writes the entries in this
  // order.
  std::sort(sizes.begin(), sizes.end(), std::greater<>());
  return sizes;
}

AppIconOptions::Reading AppIconOptions::Read(const QCommandLineParser& parser,
                                             const Texts& texts) const {
  Reading reading;
  // With neither option there are no settings, and any of the three dependent options is a usage
  // error naming the first one met.
  if (!parser.isSet(appIcon_) && !parser.isSet(sizes_)) {
    for (const QCommandLineOption* option : {&fit_, &noSharpen_, &pngFrom_}) {
      if (parser.isSet(*option)) {
        reading.error = Text(texts.needsSizes).arg(QStringLiteral("--") + option->names().first());
        return reading;
      }
    }
    return reading;
  }

  AppIconSettings settings;
  if (parser.isSet(sizes_)) {
    const std::optional<std::vector<int>> sizes = ParseSizeList(parser.value(sizes_));
    if (!sizes) {
      reading.error = Text(texts.badSizes);
      return reading;
    }
    settings.sizes = *sizes;
  } else {
    // Reversed so the built-in sizes run from 256 down to 16, largest first like a parsed list.
    settings.sizes.assign(std::rbegin(kAppIconSizes), std::rend(kAppIconSizes));
  }
  const QString fit = parser.value(fit_);
  if (fit != QLatin1String("contain") && fit != QLatin1String("stretch")) {
    reading.error = Text(texts.badFit);
    return reading;
  }
  settings.fit = fit == QLatin1String("stretch") ? IconFit::kStretch : IconFit::kContain;
  settings.sharpen = !parser.isSet(noSharpen_);
  // The default text is "256", so without --png-from only a 256 entry is stored as PNG.
  const std::optional<int> pngFrom =
      ParseWhole(parser.value(pngFrom_), kSmallestEntrySize, kLargestEntrySize);
  if (!pngFrom) {
    reading.error = Text(texts.badPngFrom);
    return reading;
  }
  settings.pngFrom = *pngFrom;
  reading.settings = std::move(settings);
  return reading;
}

}  // namespace quorvin::convert
