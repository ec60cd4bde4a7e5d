// libwebp's conformance files (../shared/corpus/libwebp-test-data): each decodes, at full size, to
// exactly the RGBA bytes of libwebp's own reference decoder, whose md5 libwebp_tests.md5 records
// as a PAM file; the lossless vectors, which have no sums there, to the picture they encode
// (grid.png or peak.png, as lossless_vec_list.txt says). Skipped when the corpus is absent.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "codecs/decode.h"
#include "codecs/read_file.h"
#include "tests/codecs/fixtures.h"

namespace quorvin::codecs::testing {
namespace {
namespace fs = std::filesystem;

const fs::path kSuite = fs::path(QUORVIN_CORPUS_DIR) / "libwebp-test-data";

// NAME.webp -> md5 of its PAM rendering, from lines "MD5  NAME.webp.pam".
std::map<std::string, std::string> ReferenceSums() {
  std::map<std::string, std::string> sums;
  std::ifstream in(kSuite / "libwebp_tests.md5");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string md5, name;
    fields >> md5 >> name;
    const std::string suffix = ".pam";
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      sums[name.substr(0, name.size() - suffix.size())] = md5;
    }
  }
  return sums;
}

// The picture as the reference writes it: a PAM header, then RGBA rows, top first.
std::string PamMd5(const Picture& p) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  const std::string header = "P7\nWIDTH " + std::to_string(p.width) + "\nHEIGHT " +
                             std::to_string(p.height) +
                             "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  hash.addData(QByteArrayView(header.data(), static_cast<qsizetype>(header.size())));
  QByteArray rgba(static_cast<qsizetype>(p.bgra.size()), '\0');
  for (std::size_t i = 0; i < p.bgra.size(); i += 4) {
    rgba[i] = static_cast<char>(p.bgra[i + 2]);
    rgba[i + 1] = static_cast<char>(p.bgra[i + 1]);
    rgba[i + 2] = static_cast<char>(p.bgra[i]);
    rgba[i + 3] = static_cast<char>(p.bgra[i + 3]);
  }
  hash.addData(rgba);
  return hash.result().toHex().toStdString();
}

// The picture a lossless vector encodes, or nothing for a file that is no such vector.
std::optional<Picture> VectorSource(const std::string& name) {
  const char* source = name.starts_with("lossless_vec_1_")   ? "grid.png"
                       : name.starts_with("lossless_vec_2_") ? "peak.png"
                                                             : nullptr;
  if (!source) return std::nullopt;
  return DecodePicture(ReadFileBytes(kSuite / source).value_or(ByteSet{})).picture;
}

TEST(WebpCorpus, EveryFileDecodesToTheReferencePixels) {
  if (!fs::is_directory(kSuite)) GTEST_SKIP() << "no corpus at " << kSuite;
  const std::map<std::string, std::string> sums = ReferenceSums();
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(kSuite)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".webp") continue;
    const DecodeResult r = DecodePicture(ReadFileBytes(entry.path()).value_or(ByteSet{}));
    if (!r.picture) {
      ADD_FAILURE() << name << ": " << Describe(r);
      continue;
    }
    const auto sum = sums.find(name);
    const std::optional<Picture> source = VectorSource(name);
    if (sum != sums.end()) {
      EXPECT_EQ(PamMd5(*r.picture), sum->second) << name << ": " << Describe(r);
    } else if (source) {
      const Expected expected{source->width, source->height, source->bgra};
      EXPECT_EQ(MaxDifference(r.picture, expected), 0) << name << ": " << Describe(r);
    } else {
      continue;  // decoded, with nothing to compare it to
    }
    ++compared;
  }
  std::cout << compared << " WebP files compared with the reference decoder\n";
  EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace quorvin::codecs::testing
