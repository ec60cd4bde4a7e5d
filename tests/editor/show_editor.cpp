// Opens the editor in a real display on a generated picture, to paint in and look at; not a test
// and not installed:
//   xvfb-run -a -s '-screen 0 1280x1024x24' tests/editor/show_editor [--size 16] [--out FILE]
// The picture is a blue disc with a yellow square on white; the white is removed as the main
// window would remove it. When the editor closes, the icon is written to FILE (if given), the
// done flag is printed and the program ends.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/layouts/layouts.h"
#include "editor/editor.h"
#include "platform/files.h"
#include "platform/platform_init.h"
#include "platform/qt_dialogs.h"
#include "tests/core/snapshot_fixture.h"

using namespace quorvin;

namespace {

// The main window's snapshot of n x n (48 and 16: rows need no padding) of the picture.
ByteSet GeneratedSnapshot(int n) {
  return test::MakeSnapshot(n, [n](int x, int y) -> test::Bgr {
    const double dx = x - n / 2.0 + 0.5, dy = y - n / 2.0 + 0.5;
    const bool disc = dx * dx + dy * dy < (n * 0.4) * (n * 0.4);
    const bool square = x >= n / 3 && x < n / 2 && y >= n / 3 && y < n / 2;
    if (square) return {0, 220, 250};
    if (disc) return {220, 120, 30};
    return {255, 255, 255};
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::InitialisePlatform();
  int size = 48;
  QString out;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0) size = std::atoi(argv[++i]) == 16 ? 16 : 48;
    if (std::strcmp(argv[i], "--out") == 0) out = QString::fromLocal8Bit(argv[++i]);
  }

  editor::ProgramState state;
  state.document.SelectIconSize(size);
  state.document.Snapshot = GeneratedSnapshot(size);
  state.document.RemoveBackground(true);
  state.document.AssembleIcon();

  platform::QtDialogs dialogs;
  editor::Editor editor(layouts::EditorWindowLayout(), layouts::InstructionsWindowLayout(), state,
                        dialogs);
  editor.Open();

  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (editor.Current() != nullptr) return;
    if (!out.isEmpty()) platform::WriteWholeFile(out, state.document.IconBytes);
    std::printf("EditorDoneFlag=%d\n", state.EditorDoneFlag);
    app.quit();
  });
  watch.start(100);
  return app.exec();
}
