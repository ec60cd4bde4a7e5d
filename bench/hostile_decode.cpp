// Time and peak memory of the decode call the source picture box makes (a fit of 128 x 128) on
// one hostile input, made in memory before the clock starts. run_bench.py runs each input in its
// own process and prints the slowest next to the budgets.
//
// Usage: quorvin_bench_hostile --list            the names, one a line
//        quorvin_bench_hostile NAME              one line of JSON
//        quorvin_bench_hostile --file PATH       the same for a file
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "codecs/decode.h"
#include "tests/codecs/hostile_inputs.h"
#include "tests/hostile/peak_memory.h"

namespace {

using quorvin::ByteSet;
using quorvin::codecs::DecodeError;
using quorvin::codecs::testing::HostileInput;

int Measure(const std::string& name, const ByteSet& bytes, DecodeError expected) {
  quorvin::hostile::PeakMemory memory;
  memory.Start();
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const auto result = quorvin::codecs::DecodePicture(bytes, {128, 128});
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const long peakRiseKib =
      static_cast<long>((memory.PeakBytes().value_or(0) - memory.StartBytes()) / 1024);
  std::printf(
      "{\"name\": \"%s\", \"file_bytes\": %zu, \"ms\": %.1f, \"cpu_ms\": %.1f, \"peak_rise_kib\": "
      "%ld, "
      "\"error\": \"%s\", \"expected\": \"%s\"}\n",
      name.c_str(), bytes.size(), ms, cpuMs, peakRiseKib,
      quorvin::codecs::DecodeErrorName(result.error), quorvin::codecs::DecodeErrorName(expected));
  return result.error == expected ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "--file" && argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    const ByteSet bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Measure(argv[2], bytes, DecodeError::kNone);
  }
  const auto inputs = quorvin::codecs::testing::WorstHostileInputs();
  for (const HostileInput& input : inputs) {
    if (what == "--list") {
      std::printf("%s\n", input.name.c_str());
    } else if (what == input.name) {
      return Measure(input.name, input.make(), input.expected);
    }
  }
  if (what == "--list") return 0;
  std::fprintf(stderr, "usage: quorvin_bench_hostile --list | NAME | --file PATH\n");
  return 2;
}
