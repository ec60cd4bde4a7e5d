// The third-party corpora (../shared/corpus): invalid files are refused, no file breaks the
// decoder (run under AddressSanitizer too), and valid files decode to the pixels an independent
// decoder (Pillow) gives. Skipped when the corpus is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "codecs/decode.h"
#include "codecs/picture_sink.h"
#include "codecs/read_file.h"
#include "tests/codecs/corpus_rules.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {
namespace fs = std::filesystem;

// The corpus root comes from the build. When it is not a directory, SetUpTestSuite leaves cases_
// empty and SetUp skips each test.
const fs::path kCorpus = QUORVIN_CORPUS_DIR;
// This is the second fit tried on every file. A non-icon picture must come out at min(source, 48)
// on each side on its own, so a 100x30 source gives 48x30.
const FitSize kIconFit{48, 48};

// As the program reads a picture.
ByteSet ReadFile(const fs::path& path) {
  // A file that cannot be read becomes an empty ByteSet. A missing corpus or reference file is
  // then decoded as empty input instead of stopping the test.
  return codecs::ReadFileBytes(path).value_or(ByteSet{});
}

class CorpusTest : public ::testing::Test {
 protected:
  // The corpus is classified once for the whole suite, and both tests read the same cases_.
  static void SetUpTestSuite() {
    if (fs::is_directory(kCorpus)) cases_ = ClassifyCorpus(kCorpus);
  }
  void SetUp() override {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  }
  static std::vector<CorpusCase> cases_;
};
std::vector<CorpusCase> CorpusTest::cases_;

// What holds for every picture, whatever the file.
void ExpectWellFormed(const DecodeResult& r, FitSize fit, const std::string& file) {
  // A decoder that gives no picture is only held to naming a reason.
  if (!r.picture) {
    EXPECT_NE(r.error, DecodeError::kNone) << file;
    return;
  }
  const Picture& p = *r.picture;
  ASSERT_GT(p.width, 0) << file;
  ASSERT_GT(p.height, 0) << file;
  // The buffer size is checked first, so the alpha loop below and any pixel comparison index
  // inside it.
  ASSERT_EQ(p.bgra.size(), static_cast<std::size_t>(p.width) * p.height * 4) << file;
  const bool icon = r.format == PictureFormat::kIco || r.format == PictureFormat::kCur;
  // Icons are not held to the fit sizes. Other pictures with a fit of positive width are capped
  // per side, and otherwise keep their source size.
  if (!icon && fit.width > 0) {
    EXPECT_EQ(p.width, std::min(p.sourceWidth, fit.width)) << file;
    EXPECT_EQ(p.height, std::min(p.sourceHeight, fit.height)) << file;
  } else if (!icon) {
    EXPECT_EQ(p.width, p.sourceWidth) << file;
    EXPECT_EQ(p.height, p.sourceHeight) << file;
  }
  if (p.alpha == AlphaMeaning::kOpaque) {
    // Every fourth byte from index 3 is alpha. Only the first wrong one is reported, to keep the
    // output short.
    for (std::size_t i = 3; i < p.bgra.size(); i += 4) {
      if (p.bgra[i] != 255) {
        ADD_FAILURE() << file << ": opaque picture with alpha " << int{p.bgra[i]};
        break;
      }
    }
  }
}

// Each file that is not skipped is decoded once whole and once with kIconFit. So `decoded` counts
// a file up to twice, and the floor of 500 catches rules that stopped matching the corpus.
TEST_F(CorpusTest, InvalidFilesAreRefusedAndNoFileBreaksTheDecoder) {
  int decoded = 0;
  for (const CorpusCase& c : cases_) {
    if (c.verdict == Verdict::kSkip) continue;
    const ByteSet bytes = ReadFile(kCorpus / c.file);
    for (FitSize fit : {FitSize{}, kIconFit}) {
      const DecodeResult r = DecodePicture(bytes, fit);
      ExpectWellFormed(r, fit, c.file);
      if (c.verdict == Verdict::kRefuse) {
        EXPECT_FALSE(r.picture) << c.file << ": " << Describe(r);
      }
      decoded += r.picture ? 1 : 0;
    }
  }
  std::cout << decoded << " pictures decoded\n";
  EXPECT_GT(decoded, 500);  // the rules found the corpus
}

// Runs the reference script once over every file to compare; returns NAME -> (width, height) or
// nothing when the reference failed, and leaves the pixels in `dir`.
std::map<std::string, std::optional<std::pair<int, int>>> RunReference(
    const std::vector<const CorpusCase*>& cases, const fs::path& dir) {
  {
    // The stream lives in its own block so that it is flushed and closed before the script reads
    // the manifest.
    std::ofstream manifest(dir / "manifest.tsv");
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Reference& ref = cases[i]->reference;
      // The row index i is the name the script uses for results.tsv and for the NAME.lo and
      // NAME.hi files.
      manifest << i << '\t' << ref.kind << '\t' << ref.path.string();
      for (const std::string& a : ref.args) manifest << '\t' << a;
      manifest << '\n';
    }
  }
  const std::string command = "/usr/bin/python3 '" QUORVIN_SOURCE_DIR
                              "/tests/codecs/reference_decode.py' '" +
                              (dir / "manifest.tsv").string() + "' '" + dir.string() + "'";
  // A nonzero exit is recorded as a failure, but whatever results.tsv holds is still read.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::map<std::string, std::optional<std::pair<int, int>>> results;
  std::ifstream in(dir / "results.tsv");
  for (std::string line; std::getline(in, line);) {
    std::stringstream ss(line);
    std::string name, w, h;
    std::getline(ss, name, '\t');
    std::getline(ss, w, '\t');
    std::getline(ss, h, '\t');
    // A row "i<TAB>FAIL<TAB>reason" maps to nullopt, with the reason in h. Any other row maps to
    // its width and height.
    results[name] =
        w == "FAIL" ? std::nullopt : std::optional(std::pair(std::stoi(w), std::stoi(h)));
    if (w == "FAIL")
      ADD_FAILURE() << "reference failed on " << cases[std::stoi(name)]->file << ": " << h;
  }
  return results;
}

// Each channel within [lo - tolerance, hi + tolerance]; colour only where the reference shows it.
std::string Mismatch(const Picture& p, const ByteSet& lo, const ByteSet& hi, const CorpusCase& c) {
  int count = 0;
  std::string first;
  // For pictures whose alpha blends, colour under a pixel the upper bound shows as fully
  // transparent is not compared.
  const bool blend = p.alpha == AlphaMeaning::kBlend;
  for (std::size_t i = 0; i < lo.size(); i += 4) {
    const int refAlpha = lo[i + 3];
    // With opaqueOnly, only pixels the lower bound shows fully opaque are compared, and never
    // their alpha.
    if (c.opaqueOnly && refAlpha != 255) continue;
    const bool checkColour = !blend || hi[i + 3] > 0;
    bool bad = false;
    for (int ch = 0; ch < 4; ++ch) {
      if (ch < 3 && !checkColour) continue;
      if (ch == 3 && (c.opaqueOnly || !blend)) continue;
      // Ours is BGRA, the reference RGBA.
      const int ours = p.bgra[i + (ch < 3 ? 2 - ch : 3)];
      // With tolerance 2, lo 100 and hi 101, any value from 98 to 103 passes.
      if (ours < lo[i + ch] - c.tolerance || ours > hi[i + ch] + c.tolerance) bad = true;
    }
    if (!bad) continue;
    if (count++ == 0) {
      // With width 64, pixel 130 is reported as (2,2).
      const std::size_t px = i / 4;
      std::ostringstream os;
      os << "pixel (" << px % p.width << "," << px / p.width << ") ours BGRA " << int{p.bgra[i]}
         << "," << int{p.bgra[i + 1]} << "," << int{p.bgra[i + 2]} << "," << int{p.bgra[i + 3]}
         << " reference RGBA " << int{lo[i]} << "," << int{lo[i + 1]} << "," << int{lo[i + 2]}
         << "," << int{lo[i + 3]};
      first = os.str();
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + first;
}

bool ReferenceDecoderAvailable() {
  // This succeeds only when python3 at that path can import PIL.
  return std::system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") == 0;
}

TEST_F(CorpusTest, ValidFilesMatchTheReferenceDecoder) {
  if (!ReferenceDecoderAvailable()) GTEST_SKIP() << "no /usr/bin/python3 with Pillow";
  std::vector<const CorpusCase*> compared;
  for (const CorpusCase& c : cases_) {
    if (c.verdict == Verdict::kCompare) compared.push_back(&c);
  }
  // The process id keeps concurrent runs from sharing manifest and result files.
  const fs::path dir = fs::temp_directory_path() / ("quorvin-corpus-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const auto results = RunReference(compared, dir);
  int matched = 0;
  for (std::size_t i = 0; i < compared.size(); ++i) {
    const CorpusCase& c = *compared[i];
    const auto it = results.find(std::to_string(i));
    // A missing or failed reference was already reported by RunReference.
    if (it == results.end() || !it->second) continue;
    const auto [w, h] = *it->second;
    const ByteSet lo = ReadFile(dir / (it->first + ".lo"));
    const ByteSet hi = ReadFile(dir / (it->first + ".hi"));
    // The file is decoded without a fit, so its size can equal the reference's full size.
    const DecodeResult r = DecodePicture(ReadFile(kCorpus / c.file));
    if (!r.picture) {
      // A reference with nothing to compare (a GIF whose first frame is all transparent) may
      // just as well be no picture.
      bool anythingShown = false;
      // Without opaqueOnly any reference pixel counts as shown. With it, only a fully opaque one
      // does, so an all-transparent first frame lets "no picture" pass.
      for (std::size_t p = 3; p < lo.size(); p += 4) anythingShown |= lo[p] == 255 || !c.opaqueOnly;
      if (anythingShown) ADD_FAILURE() << c.file << ": " << Describe(r);
      continue;
    }
    if (r.picture->width != w || r.picture->height != h) {
      ADD_FAILURE() << c.file << ": " << Describe(r) << ", reference " << w << "x" << h;
      continue;
    }
    // Mismatch walks lo's length through p.bgra, so a size difference ends the test here.
    ASSERT_EQ(lo.size(), r.picture->bgra.size()) << c.file;
    const std::string mismatch = Mismatch(*r.picture, lo, hi, c);
    if (mismatch.empty()) {
      ++matched;
    } else {
      ADD_FAILURE() << c.file << ": " << mismatch;
    }
  }
  fs::remove_all(dir);
  std::cout << compared.size() << " files compared, " << matched << " matched the reference\n";
  EXPECT_GT(matched, 300);
}

}  // namespace
}  // namespace quorvin::codecs::testing
