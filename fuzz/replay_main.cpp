// Runs a fuzz target over files instead of under libFuzzer: every file named on the command line,
// and every file below every folder named there. This is how the seeds and every input that ever
// crashed a target run in the ordinary test suite.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "codecs/read_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A file the program would not read (larger than its limit, say) is not replayed either.
int ReplayFile(const std::filesystem::path& path) {
  const auto bytes = quorvin::codecs::ReadFileBytes(path);
  if (!bytes) return 0;
  LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path root(argv[i]);
    std::error_code ec;
    if (fs::is_regular_file(root, ec)) {
      replayed += ReplayFile(root);
    } else if (fs::is_directory(root, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file()) replayed += ReplayFile(entry.path());
      }
    }
  }
  // An empty input is always worth one run: the targets must take it.
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("replayed %d inputs\n", replayed);
  return 0;
}
