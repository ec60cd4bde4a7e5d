// Peak resident memory that loading one picture and generating from it adds to the running
// program: the main window is built, shown and warmed up on a tiny picture of the same kind, the
// kernel's peak mark is reset to the current size, and then the picture is loaded.
//
// Usage: quorvin_bench_load_memory FILE. Prints one line of JSON with sizes in KiB.
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "bench/pictures.h"
#include "platform/platform_init.h"
#include "tests/hostile/peak_memory.h"
#include "tests/support/main_window_fixture.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvin_bench_load_memory FILE\n");
    return 2;
  }
  const std::filesystem::path file = argv[1];
  const auto kind = file.extension() == ".png" ? quorvin::bench::PictureKind::kPng
                                               : quorvin::bench::PictureKind::kJpeg;
  quorvin::platform::InitialisePlatform();
  quorvin::test::MainWindowFixture main;
  main.Redraw();
  main.Load(quorvin::bench::TinyPicture(kind));
  main.Generate();
  main.Redraw();

  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  quorvin::hostile::PeakMemory memory;
  memory.Start();
  const bool reset = memory.WasReset();

  main.Load(file);
  main.Generate();
  main.Redraw();

  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // Without a resettable mark, the process's lifetime peak is the best there is.
  const long peak =
      reset ? static_cast<long>(memory.PeakBytes().value_or(0) / 1024) : after.ru_maxrss;
  const long base = reset ? static_cast<long>(memory.StartBytes() / 1024) : before.ru_maxrss;
  const bool decoded = main.Box("图片框1").ShowsDecodedPicture();
  std::printf(
      "{\"baseline_kib\": %ld, \"peak_kib\": %ld, \"delta_kib\": %ld, \"file_bytes\": %zu, "
      "\"decoded\": %s, \"icon_bytes\": %zu, \"peak_reset\": %s}\n",
      base, peak, peak - base, main.Box("图片框1").Picture().size(), decoded ? "true" : "false",
      main.document().IconBytes.size(), reset ? "true" : "false");
  return decoded ? 0 : 1;
}
