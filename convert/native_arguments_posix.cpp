/*
 * Builds a path from each argv entry's raw bytes, program name first, without decoding, so names
 * that are not UTF-8 survive.
 */
#include <string>

#include "convert/native_arguments.h"

namespace quorvin::convert {

std::vector<std::filesystem::path> NativeArguments(int argc, char* argv[]) {
  std::vector<std::filesystem::path> arguments;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(std::string(argv[i]));
  return arguments;
}

}  // namespace quorvin::convert
