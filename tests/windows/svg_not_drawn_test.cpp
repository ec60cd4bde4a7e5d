// The Windows build has no Qt SVG: an SVG is still recognised by its content, the converter
// reports it as a kind of picture the program does not show, naming SVG, and its help names
// no SVG among the pictures it reads.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert_picture.h"
#include "convert/options.h"
#include "convert/report.h"
#include "platform/picture_loading.h"

namespace quorvin::convert::test {
namespace {

const std::string kLogo =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='32' r='24' fill='teal'/></svg>";

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(SvgNotDrawn, RecognisedButGivesNoPicture) {
  const platform::LoadedPicture loaded = platform::LoadPicture(Bytes(kLogo), QSize(48, 48));
  EXPECT_TRUE(loaded.image.isNull());
  EXPECT_EQ(loaded.format, codecs::PictureFormat::kSvg);
  EXPECT_EQ(loaded.error, codecs::DecodeError::kSvgNeedsRenderer);
}

TEST(SvgNotDrawn, TheConverterSaysItDoesNotShowSvg) {
  for (const bool appIcon : {false, true}) {
    IconSettings settings;
    if (appIcon) settings.appIcon.emplace().sizes = {256, 48, 16};
    const IconOutcome outcome = MakeIcon(Bytes(kLogo), settings);
    EXPECT_EQ(outcome.failure, Failure::kNotShown) << appIcon;
    EXPECT_TRUE(outcome.icon.empty());
    BatchItem item;
    item.failure = outcome.failure;
    item.format = outcome.format;
    item.decodeError = outcome.error;
    EXPECT_EQ(ReasonText(EnglishTexts(), item).toStdString(),
              "a kind of picture the program does not show (SVG, which this build does not draw)");
  }
}

TEST(SvgNotDrawn, TheConverterHelpNamesNoSvg) {
  for (const bool chinese : {false, true}) {
    const CommandLine line = ParseCommandLine(
        {QStringLiteral("quorvin-convert"), QStringLiteral("--help")}, TextsFor(chinese), 1);
    ASSERT_EQ(line.action, CommandLine::Action::kHelp);
    EXPECT_TRUE(line.text.contains(QStringLiteral("WebP")));
    EXPECT_FALSE(line.text.contains(QStringLiteral("SVG"))) << chinese;
  }
}

}  // namespace
}  // namespace quorvin::convert::test
