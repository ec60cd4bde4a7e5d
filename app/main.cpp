// Quorvin: turns a picture into a Windows icon.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/main_window_program.h"
#include "editor/program_state.h"
#include "platform/desktop.h"
#include "platform/message_language.h"
#include "platform/platform_init.h"
#include "platform/qt_dialogs.h"

namespace {

// Said, in place of Qt's abort, where there is no display to show the windows on.
constexpr const char* kNeedsDesktopEnglish =
    "quorvin: needs a graphical desktop, and none could be reached (DISPLAY or WAYLAND_DISPLAY).\n";
constexpr const char* kNeedsDesktopChinese =
    "quorvin：需要图形桌面才能运行，但连接不到任何图形桌面（DISPLAY 或 WAYLAND_DISPLAY）。\n";

}  // namespace

int main(int argc, char* argv[]) {
  if (!quorvin::platform::HasDesktop(argc, argv)) {
    std::fputs(quorvin::platform::ChineseMessages() ? kNeedsDesktopChinese : kNeedsDesktopEnglish,
               stderr);
    return EXIT_FAILURE;
  }
  QApplication application(argc, argv);
  quorvin::platform::InitialisePlatform();
  quorvin::editor::ProgramState state;
  quorvin::platform::QtDialogs dialogs;
  const int exitCode = quorvin::app::RunProgram(state, dialogs);
  // Qt 6.4's Wayland plugin can hang for good while it tears its connection down (its event
  // thread blocks in wl_display_read_events). The windows are gone and the clean-up has run by
  // now, so under Wayland the program ends here instead of in QApplication's destructor.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
  return exitCode;
}
