#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

#include "app/main_window.h"
#include "core/byte_set.h"
#include "editor/editor.h"
#include "editor/program_state.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/timer.h"
#include "platform/scripted_dialogs.h"
#include "platform/window.h"

namespace quorvin::test {

// The program's main window with its real handlers, opened on a program state of its own, with
// the real editor behind it and dialogs answered by a script. The app, hostile-file and converter
// tests drive it with the mouse; the benchmarks call its handlers directly.
class MainWindowFixture {
 public:
  MainWindowFixture();
  // Closes the editor windows left open and deletes them at once, so that nothing of them
  // outlives the fixture.
  ~MainWindowFixture();
  MainWindowFixture(const MainWindowFixture&) = delete;
  MainWindowFixture& operator=(const MainWindowFixture&) = delete;

  template <class T>
  T& Get(const char* name) {
    return window_.Get<T>(name);
  }
  // A left click on the named button or check box.
  void Click(const char* button);
  void ClickBox(const char* box);

  platform::PicBox& Box(const char* name) { return Get<platform::PicBox>(name); }
  const ByteSet& Source() { return Box("图片框1").Picture(); }
  const ByteSet& Preview() { return Box("图片框2").Picture(); }
  bool HintVisible();
  platform::Timer& PollTimer() { return Get<platform::Timer>("时钟1"); }

  // A drag of these files entering at `at` (window coordinates) and then, when the window has
  // accepted it, the drop; both go to the native window, so that Qt finds the control under the
  // point as it does for a real drag. `betweenEnterAndDrop` runs once the drag is accepted.
  // False, and nothing dropped, when the window has no native window or refused the drag.
  [[nodiscard]] bool DropFiles(const QStringList& paths, QPoint at,
                               const std::function<void()>& betweenEnterAndDrop = {});

  // The handlers called directly, without the mouse. Load: the open button's, with `file` chosen
  // in its dialog; Generate: 生成's; OpenEditor: 修改's, then the paints it asked for.
  void Load(const std::filesystem::path& file);
  void Generate();
  void OpenEditor();
  // Lets Qt run the paints the handlers asked for.
  static void Redraw();

  IconDocument& document() { return state_.document; }
  platform::Window* editorWindow() const { return editor_.Current(); }

 protected:
  editor::ProgramState state_;
  platform::ScriptedDialogs dialogs_;
  editor::Editor editor_;
  int exits_ = 0;
  app::MainWindowController controller_;
  platform::Window& window_;
};

}  // namespace quorvin::test
