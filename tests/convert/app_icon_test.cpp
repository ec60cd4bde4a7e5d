// Icons with several sizes in one file (--app-icon, --sizes): the real converter on pictures
// drawn here, its files read back entry by entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/files.h"
#include "tests/convert/app_icon_pictures.h"
#include "tests/convert/converter_run.h"
#include "tests/convert/icon_entries.h"

namespace quorvin::convert::test {
namespace {

// Each test puts its input pictures in in_. Every conversion writes into a new folder in outs_, so
// a run never finds an icon left by an earlier run of the same picture. All of these folders are
// removed when the fixture is destroyed.
class AppIconTest : public testing::Test {
 protected:
  // Writes the bytes under in_ and returns the full path. A failed write is recorded as a test
  // failure, but the path is still returned.
  QString Put(const QString& name, const ByteSet& bytes) {
    const QString path = QDir(in_.path()).filePath(name);
    EXPECT_TRUE(platform::WriteWholeFile(path, bytes));
    return path;
  }

  // Converts one picture with `arguments` into a folder of its own and reads the icon back.
  std::vector<IconEntry> Convert(const QString& picture, QStringList arguments,
                                 ConverterRun* kept = nullptr) {
    // A std::list keeps its elements in place as more are added, so the reference `out` stays
    // valid for this call and the folder lives until the fixture ends.
    QTemporaryDir& out = outs_.emplace_back();
    // The output folder and the picture go after the caller's options.
    arguments << QStringLiteral("-o") << out.path() << picture;
    const ConverterRun run = RunConverter(arguments);
    // Tests that check the converter's standard error ask for a copy of the run here.
    if (kept != nullptr) *kept = run;
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // completeBaseName drops only the last suffix, so "photo.jpg" gives "photo.ico" and "a.b.png"
    // gives "a.b.ico".
    const QString icon =
        QDir(out.path()).filePath(QFileInfo(picture).completeBaseName() + QStringLiteral(".ico"));
    const ByteSet bytes = platform::ReadWholeFile(icon);
    const std::optional<std::vector<IconEntry>> entries = ReadIconEntries(bytes);
    EXPECT_TRUE(entries.has_value()) << "not a readable icon: " << icon.toStdString();
    // An unreadable icon gives an empty list, so the callers' size checks fail instead of reading
    // past the end.
    if (!entries) return {};
    // The PNG entries' data first, then the bitmaps', and nothing unaccounted for.
    std::uint32_t at = 6 + 16 * static_cast<std::uint32_t>(entries->size());
    for (const bool png : {true, false}) {
      for (const IconEntry& entry : *entries) {
        if (entry.isPng != png) continue;
        EXPECT_EQ(entry.offset, at) << "entry of " << entry.size;
        at = entry.offset + entry.length;
      }
    }
    EXPECT_EQ(at, bytes.size());
    return *entries;
  }

  QTemporaryDir in_;
  std::list<QTemporaryDir> outs_;
};

// Keeps the directory order, so comparing the result with a list checks the order as well as the
// sizes.
std::vector<int> SizesOf(const std::vector<IconEntry>& entries) {
  std::vector<int> sizes;
  for (const IconEntry& entry : entries) sizes.push_back(entry.size);
  return sizes;
}

// What --app-icon is expected to store, largest first, in this order in the directory.
const std::vector<int> kAppSizes = {256, 64, 48, 40, 32, 24, 20, 16};

TEST_F(AppIconTest, EverySizeInOneFileThe256AsPngTheRestAsBitmapsWithMasks) {
  // Three inputs: a square larger than 256, a 640 x 480 photo, and a 40 x 20 picture that must be
  // enlarged.
  const QString logo = Put(QStringLiteral("logo.png"), PngOf(300, 300, ColourLogo(300)));
  const QString photo =
      Put(QStringLiteral("photo.jpg"), JpegOf(640, 480, [](int x, int y) -> Rgba {
            // The channels stay within a byte: at most 639 / 3 = 213 and 479 / 2 = 239.
            return {static_cast<std::uint8_t>(x / 3), static_cast<std::uint8_t>(y / 2), 90, 255};
          }));
  const QString small = Put(QStringLiteral("small.png"), PngOf(40, 20, ColourLogo(40)));
  for (const QString& picture : {logo, photo, small}) {
    const std::vector<IconEntry> entries = Convert(picture, {QStringLiteral("--app-icon")});
    EXPECT_EQ(SizesOf(entries), kAppSizes) << picture.toStdString();
    for (const IconEntry& entry : entries) {
      EXPECT_EQ(entry.bits, 32);
      // Only the 256 entry is stored as PNG. PNG entries must be RGBA, and bitmap entries must
      // have an AND mask that agrees with their alpha.
      EXPECT_EQ(entry.isPng, entry.size == 256) << entry.size;
      EXPECT_TRUE(entry.isPng ? entry.pngIsRgba : entry.maskMatchesAlpha) << entry.size;
    }
  }
}

// The test: a white logo whose edge fades over transparency (black in its transparent
// pixels), larger than 256 so that the decoder reduces it too. Every pixel that shows at all
// stays white, and the fading edge is still there at every size.
TEST_F(AppIconTest, SoftEdgesOfAWhiteLogoSurviveWithoutFringes) {
  // The same 512 x 512 picture is converted twice, once with the default sharpening and once with
  // --no-sharpen.
  const QString logo = Put(QStringLiteral("white.png"), PngOf(512, 512, WhiteLogo(512, 40)));
  for (const QStringList& sharpening : {QStringList{}, QStringList{"--no-sharpen"}}) {
    const std::vector<IconEntry> entries =
        Convert(logo, QStringList{QStringLiteral("--app-icon")} + sharpening);
    ASSERT_EQ(SizesOf(entries), kAppSizes);
    for (const IconEntry& entry : entries) {
      // The loop steps 4 bytes per pixel. Fully transparent pixels are skipped because their
      // colour never shows. darkest is the lowest colour channel among the visible pixels, and
      // soft counts the pixels that are only partly opaque.
      int soft = 0, darkest = 255;
      for (std::size_t i = 0; i < entry.rgba.size(); i += 4) {
        if (entry.rgba[i + 3] == 0) continue;
        darkest =
            std::min({darkest, int{entry.rgba[i]}, int{entry.rgba[i + 1]}, int{entry.rgba[i + 2]}});
        if (entry.rgba[i + 3] < 255) ++soft;
      }
      // If the black from the transparent pixels bled into the edge, it would pull a visible
      // channel below 250.
      EXPECT_GE(darkest, 250) << "a fringe at " << entry.size;
      // An entry needs at least as many soft pixels as its side length, for example 16 at 16 x 16.
      EXPECT_GE(soft, entry.size) << "the soft edge is lost at " << entry.size;
      EXPECT_EQ(PixelOf(entry, entry.size / 2, entry.size / 2)[3], 255);
    }
  }
}

// A 600 x 400 picture contained in an n x n square is 2n/3 high. At n = 48 that is 48 x 32, which
// leaves 8 transparent rows above and 8 below.
TEST_F(AppIconTest, ContainCentresThePictureAndStretchFillsTheSquare) {
  // 600 x 400: red on the left, blue on the right.
  const QString wide = Put(QStringLiteral("wide.jpg"), JpegOf(600, 400, [](int x, int) -> Rgba {
                             return x < 300 ? Rgba{220, 20, 20, 255} : Rgba{20, 20, 220, 255};
                           }));
  const std::vector<IconEntry> contained = Convert(wide, {QStringLiteral("--app-icon")});
  const std::vector<IconEntry> stretched = Convert(
      wide, {QStringLiteral("--app-icon"), QStringLiteral("--fit"), QStringLiteral("stretch")});
  ASSERT_EQ(SizesOf(contained), kAppSizes);
  ASSERT_EQ(SizesOf(stretched), kAppSizes);
  for (std::size_t i = 0; i < kAppSizes.size(); ++i) {
    const IconEntry& c = contained[i];
    const int n = c.size, middle = n / 2;
    // Two thirds of the height: transparent bands above and below.
    EXPECT_EQ(PixelOf(c, middle, 0)[3], 0) << n;
    EXPECT_EQ(PixelOf(c, middle, n - 1)[3], 0) << n;
    // The left edge of the middle row lies inside the picture, so it is opaque.
    EXPECT_EQ(PixelOf(c, 0, middle)[3], 255) << n;
    // n/8 from either side lies well inside the red or the blue half. Channel 0 is red and channel
    // 2 is blue.
    EXPECT_GT(PixelOf(c, n / 8, middle)[0], 180) << n;          // red on the left
    EXPECT_GT(PixelOf(c, n - 1 - n / 8, middle)[2], 180) << n;  // blue on the right
    // Stretching leaves no bands, so the top row and the bottom-left corner are opaque.
    EXPECT_EQ(PixelOf(stretched[i], middle, 0)[3], 255) << n;
    EXPECT_EQ(PixelOf(stretched[i], 0, n - 1)[3], 255) << n;
  }
}

// White ground, a half-transparent red square and a soft green disc.
Rgba KeyScene(int x, int y) {
  // The square covers 100 to 199 on both axes and has alpha 128.
  if (x >= 100 && x < 200 && y >= 100 && y < 200) return {220, 30, 30, 128};
  // The disc has its centre at (60, 240) and radius 40. Its alpha is (40 - d) * 20, capped at 255:
  // 20 at d = 39, 200 at d = 30, and fully opaque from d = 27.25 inwards.
  const float d = std::hypot(x - 60.0f, y - 240.0f);
  if (d < 40) return {30, 180, 60, static_cast<std::uint8_t>(std::min(255.0f, (40 - d) * 20))};
  return {255, 255, 255, 255};
}

// Four runs of the same scene: no key, the corner colour as the key, white given as FFFFFF, and
// the corner key with tolerance 0.
TEST_F(AppIconTest, OnlyAGivenKeyRemovesAndThePicturesOwnAlphaStays) {
  const QString picture = Put(QStringLiteral("scene.png"), PngOf(300, 300, KeyScene));
  const QStringList sizes = {QStringLiteral("--sizes"), QStringLiteral("256,48,16")};
  const std::vector<IconEntry> kept = Convert(picture, sizes);
  const std::vector<IconEntry> keyed = Convert(picture, sizes + QStringList{"--key", "corner"});
  const std::vector<IconEntry> white = Convert(picture, sizes + QStringList{"--key", "FFFFFF"});
  const std::vector<IconEntry> off =
      Convert(picture, sizes + QStringList{"--key", "corner", "--tolerance", "0"});
  ASSERT_EQ(SizesOf(kept), (std::vector<int>{256, 48, 16}));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const int n = kept[i].size, centre = n / 2;
    EXPECT_EQ(PixelOf(kept[i], 0, 0)[3], 255) << n;  // nothing removed without --key
    EXPECT_EQ(PixelOf(keyed[i], 0, 0)[3], 0) << n;
    // The ground is white, so keying by the corner and keying by FFFFFF must give identical
    // pixels.
    EXPECT_EQ(keyed[i].rgba, white[i].rgba) << n;
    // With tolerance 0 the test expects exactly the pixels of the run without a key.
    EXPECT_EQ(off[i].rgba, kept[i].rgba) << n;
    // The square keeps its own half alpha where the ground around it went.
    EXPECT_NEAR(PixelOf(keyed[i], centre, centre)[3], 128, 2) << n;
    // The red channel stays above 200, so the square keeps its colour as well as its alpha.
    EXPECT_GT(PixelOf(keyed[i], centre, centre)[0], 200) << n;
  }
  // The disc's soft edge is still soft at 256.
  int soft = 0;
  // The samples cover the disc's area in the 300-pixel scene, from x 20 to 99 and y 200 to 279.
  // Each point is scaled by 256/300 with integer division, so the centre (60, 240) reads the 256
  // entry at (51, 204).
  for (int y = 200; y < 280; ++y) {
    for (int x = 20; x < 100; ++x) {
      const int a = PixelOf(keyed[0], x * 256 / 300, y * 256 / 300)[3];
      soft += a > 0 && a < 255;
    }
  }
  // More than 100 of the 6400 samples must be partly transparent.
  EXPECT_GT(soft, 100);
}

// The corner key is asked for on a logo whose top-right corner is fully transparent. The copied
// run lets the test compare the whole of standard error with one note line, even though eight
// sizes are made. The pixels must equal a run without --key.
TEST_F(AppIconTest, ATransparentCornerGivesNoKeyAndTheConverterSaysSoOnce) {
  const QString logo = Put(QStringLiteral("logo.png"), PngOf(300, 300, ColourLogo(300)));
  ConverterRun run;
  const std::vector<IconEntry> keyed = Convert(
      logo, {QStringLiteral("--app-icon"), QStringLiteral("--key"), QStringLiteral("corner")},
      &run);
  const std::vector<IconEntry> plain = Convert(logo, {QStringLiteral("--app-icon")});
  const QString note = QStringLiteral(
                           "quorvin-convert: %1: the top-right corner is fully "
                           "transparent: no key colour, nothing removed\n")
                           .arg(logo);
  EXPECT_EQ(run.err, note);
  ASSERT_EQ(keyed.size(), plain.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) EXPECT_EQ(keyed[i].rgba, plain[i].rgba);
}

// The sizes are given out of order but must be stored largest first. --png-from 48 makes 256 and
// 48 PNG entries, and 32 and 16 bitmaps.
TEST_F(AppIconTest, SizesPngFromAndSharpeningChooseWhatIsStored) {
  const QString logo = Put(QStringLiteral("logo.png"), PngOf(300, 300, ColourLogo(300)));
  const std::vector<IconEntry> entries =
      Convert(logo, {QStringLiteral("--sizes"), QStringLiteral("32,16,256,48"),
                     QStringLiteral("--png-from"), QStringLiteral("48")});
  ASSERT_EQ(SizesOf(entries), (std::vector<int>{256, 48, 32, 16}));
  for (const IconEntry& entry : entries) EXPECT_EQ(entry.isPng, entry.size >= 48) << entry.size;

  const std::vector<IconEntry> sharp = Convert(logo, {QStringLiteral("--app-icon")});
  const std::vector<IconEntry> soft =
      Convert(logo, {QStringLiteral("--app-icon"), QStringLiteral("--no-sharpen")});
  ASSERT_EQ(SizesOf(soft), kAppSizes);
  for (std::size_t i = 0; i < kAppSizes.size(); ++i) {
    // Sharpening is expected to change only the sizes up to 32. The 256, 64, 48 and 40 entries
    // must be identical with and without it.
    EXPECT_EQ(sharp[i].rgba == soft[i].rgba, kAppSizes[i] > 32) << kAppSizes[i];
  }
}

// name becomes the test's name, and says is text that standard error must contain.
struct UsageCase {
  const char* name;
  QStringList arguments;
  const char* says;
};

class AppIconUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(AppIconUsage, ExitsWith2AndSaysWhy) {
  // picture.png only completes the command line. The checks expect the refusal, with exit code 2,
  // to come from the options.
  const ConverterRun run = RunConverter(GetParam().arguments + QStringList{"picture.png"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
}

// The rows cover these rules: --sizes lists values from 16 to 256 with no repeats, no empty items
// and no words; --fit, --png-from and --no-sharpen need --app-icon or --sizes; and --size cannot
// be combined with --app-icon.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, AppIconUsage,
    testing::Values(
        UsageCase{"size_below_16", {"--sizes", "8,16"}, "--sizes must list sizes from 16 to 256"},
        UsageCase{"size_above_256", {"--sizes", "16,300"}, "--sizes must list"},
        UsageCase{"size_twice", {"--sizes", "16,32,16"}, "--sizes must list"},
        UsageCase{"empty_item", {"--sizes", "16,,32"}, "--sizes must list"},
        UsageCase{"words", {"--sizes", "small"}, "--sizes must list"},
        UsageCase{
            "fit_cover", {"--app-icon", "--fit", "cover"}, "--fit must be contain or stretch"},
        UsageCase{"png_from_8", {"--app-icon", "--png-from", "8"}, "--png-from must be"},
        UsageCase{"png_from_512", {"--app-icon", "--png-from", "512"}, "--png-from must be"},
        UsageCase{"with_size", {"--app-icon", "--size", "16"}, "--size makes a single image"},
        UsageCase{"fit_alone", {"--fit", "stretch"}, "--fit goes with --app-icon or --sizes"},
        UsageCase{"no_sharpen_alone", {"--no-sharpen"}, "--no-sharpen goes with"},
        UsageCase{"png_from_alone", {"--png-from", "64"}, "--png-from goes with"}),
    [](const auto& info) { return info.param.name; });

// --help is run with LANG set to each value. The option spellings must appear untranslated in both
// outputs.
TEST(AppIconHelp, NamesTheOptionsInBothLanguages) {
  for (const char* lang : {"LANG=C", "LANG=zh_CN.UTF-8"}) {
    const ConverterRun help = RunConverter({QStringLiteral("--help")}, {QString::fromLatin1(lang)});
    ASSERT_EQ(help.exitCode, 0);
    for (const char* option : {"--app-icon", "--sizes <LIST>", "--fit <contain|stretch>",
                               "--no-sharpen", "--png-from <N>"}) {
      EXPECT_TRUE(help.out.contains(QLatin1String(option))) << lang << " " << option;
    }
  }
}

}  // namespace
}  // namespace quorvin::convert::test
