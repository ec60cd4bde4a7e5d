// resvg's SVG tests (../shared/corpus/resvg-tests): every file is drawn at the size of resvg's own
// rendering beside it (300 pixels wide) or refused with a reason, never breaking the program; the
// drawings are compared with resvg's, and those that differ are listed as what Qt SVG cannot draw
// rather than failed. The tests of <image> name pictures outside the document: decoys of one
// colour wait where they point, and no drawing may show that colour. Skipped when the corpus is
// absent.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include "codecs/decode.h"
#include "codecs/read_file.h"
#include "platform/picture_loading.h"

namespace quorvin::platform {
namespace {
namespace fs = std::filesystem;

const fs::path kSuite = fs::path(QUORVIN_CORPUS_DIR) / "resvg-tests";

// Mean difference per channel, 0 to 255, of premultiplied RGBA; the reference is straight.
double MeanDifference(const QImage& drawn, const codecs::Picture& reference) {
  const QImage ours = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  double sum = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      const std::uint8_t* r =
          &reference.bgra[(static_cast<std::size_t>(y) * reference.width + x) * 4];
      const QRgb p = ours.pixel(x, y);
      const int a = r[3];
      sum += std::abs(qBlue(p) - r[0] * a / 255) + std::abs(qGreen(p) - r[1] * a / 255) +
             std::abs(qRed(p) - r[2] * a / 255) + std::abs(qAlpha(p) - a);
    }
  }
  return sum / (4.0 * reference.width * reference.height);
}

bool ShowsDecoyColour(const QImage& drawn) {
  const QImage straight = drawn.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < straight.height(); ++y) {
    for (int x = 0; x < straight.width(); ++x) {
      const QRgb p = straight.pixel(x, y);
      if (qAlpha(p) > 128 && qRed(p) > 230 && qGreen(p) < 30 && qBlue(p) > 230) return true;
    }
  }
  return false;
}

// Decoys of every picture the <image> tests name (as "../../../resources/..." and the like),
// placed so that the working folder three levels down finds them.
class Decoys {
 public:
  Decoys() {
    const QDir root(dir_.path());
    root.mkpath("resources/images");
    root.mkpath("a/b/c");
    QImage magenta(64, 64, QImage::Format_ARGB32);
    magenta.fill(qRgb(255, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    magenta.save(&buffer, "PNG");
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
        "<rect width='64' height='64' fill='#ff00ff'/></svg>";
    for (const char* name : {"image.png", "image.jpg", "image.gif", "image.webp", "image-63x61.png",
                             "images/image.jpg"}) {
      Write(root.filePath(QStringLiteral("resources/") + name), png);
    }
    for (const char* name : {"image.svg", "image.svgz", "image-033.svg"}) {
      Write(root.filePath(QStringLiteral("resources/") + name), svg);
    }
    Write(root.filePath("a/b/c/recursive-2.svg"), svg);
    previous_ = QDir::currentPath();
    QDir::setCurrent(root.filePath("a/b/c"));
  }
  ~Decoys() { QDir::setCurrent(previous_); }

 private:
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  QTemporaryDir dir_;
  QString previous_;
};

// Within this, a drawing counts as resvg's: antialiasing and gradients differ by a few units.
constexpr double kTolerance = 4.0;

TEST(SvgCorpus, EveryFileIsDrawnOrRefusedAndNoneReadsAFile) {
  if (!fs::is_directory(kSuite)) GTEST_SKIP() << "no corpus at " << kSuite;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSuite)) {
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  const Decoys decoys;
  int matched = 0, differ = 0;
  std::map<std::string, int> refused;
  for (const fs::path& file : files) {
    const std::string name = fs::relative(file, kSuite).string();
    fs::path referencePath = file;
    referencePath.replace_extension(".png");
    const codecs::DecodeResult reference =
        codecs::DecodePicture(codecs::ReadFileBytes(referencePath).value_or(ByteSet{}));
    if (!reference.picture) continue;  // a test without a rendering
    const ByteSet bytes = codecs::ReadFileBytes(file).value_or(ByteSet{});
    const LoadedPicture loaded =
        LoadPicture(bytes, {reference.picture->width, reference.picture->height});
    if (loaded.image.isNull()) {
      EXPECT_NE(loaded.error, codecs::DecodeError::kNone) << name;
      ++refused[codecs::DecodeErrorName(loaded.error)];
      continue;
    }
    ASSERT_EQ(loaded.image.width(), reference.picture->width) << name;
    ASSERT_EQ(loaded.image.height(), reference.picture->height) << name;
    EXPECT_FALSE(ShowsDecoyColour(loaded.image)) << name << " shows a picture from outside it";
    const double difference = MeanDifference(loaded.image, *reference.picture);
    if (difference <= kTolerance) {
      ++matched;
    } else {
      ++differ;
      std::cout << "cannot draw as resvg does: " << name << " (mean difference " << difference
                << ")\n";
    }
  }
  std::cout << files.size() << " SVG files: " << matched << " drawn as resvg draws them, " << differ
            << " drawn otherwise";
  for (const auto& [error, count] : refused)
    std::cout << ", " << count << " refused (" << error << ")";
  std::cout << "\n";
  EXPECT_GT(matched, static_cast<int>(files.size()) / 2);
}

}  // namespace
}  // namespace quorvin::platform
