// MainWindow: building and binding, start values, exit, and the option controls (size boxes,
// key colour picker, tolerance slider).
#include "app/main_window.h"

#include "app/layouts/layouts.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/colour_picker.h"
#include "platform/controls/drop_target.h"
#include "platform/controls/slider_bar.h"
#include "platform/controls/timer.h"
#include "platform/controls/trans_label.h"
#include "platform/dialogs.h"

namespace quorvin::app {

using platform::CheckBox;
using platform::Event;
using platform::EventArgs;

namespace {

constexpr int kStartIconSize = 48;

}  // namespace

MainWindowController::MainWindowController(editor::ProgramState& state, platform::Dialogs& dialogs,
                                           editor::Editor& editor, ExitProgram exitProgram)
    : state_(state),
      dialogs_(dialogs),
      editor_(editor),
      exitProgram_(std::move(exitProgram)),
      window_(platform::BuildWindow(layouts::MainWindowLayout(), dialogs)),
      controls_(ResolveMainWindowControls(*window_)) {
  Bind();
}

MainWindowController::~MainWindowController() = default;

void MainWindowController::Bind() {
  platform::Window& w = *window_;
  auto run = [this](void (MainWindowController::*handler)()) {
    return [this, handler](const EventArgs&) { (this->*handler)(); };
  };
  w.On(Event::kCreated, run(&MainWindowController::Created));
  w.On(Event::kAboutToBeDestroyed, run(&MainWindowController::AboutToBeDestroyed));
  const MainWindowControls& c = controls_;
  w.On(c.openPicture, Event::kClicked, run(&MainWindowController::OpenPictureClicked));
  w.On(c.dropTarget, Event::kFilesDropped, [this](const EventArgs& a) { FilesDropped(a.text); });
  w.On(c.size48, Event::kClicked, run(&MainWindowController::Size48Clicked));
  w.On(c.size16, Event::kClicked, run(&MainWindowController::Size16Clicked));
  w.On(c.keyPicker, Event::kColourChanged, run(&MainWindowController::KeyColourChosen));
  w.On(c.tolerance, Event::kPositionChanged, run(&MainWindowController::TolerancePositionChanged));
  w.On(c.generate, Event::kClicked, run(&MainWindowController::GenerateClicked));
  w.On(c.modify, Event::kClicked, run(&MainWindowController::ModifyClicked));
  w.On(c.editorPoll, Event::kTick, run(&MainWindowController::EditorPollTicked));
  w.On(c.save, Event::kClicked, run(&MainWindowController::SaveClicked));
}

void MainWindowController::Open() {
  window_->Open();
}

void MainWindowController::Message(const char* text) {
  dialogs_.ShowMessage(QString::fromUtf8(text));
}

void MainWindowController::Created() {
  IconDocument& doc = state_.document;
  doc.SetTolerance(kStartTolerance);
  doc.SelectIconSize(kStartIconSize);
  // Registered on the window itself, so that a drop over any control reaches it.
  controls_.dropTarget.RegisterOn(*window_);
  controls_.dropTarget.SetAcceptFiles(true);
  doc.SetKeyColour(MakeColour(0, 0, 0));
}

void MainWindowController::AboutToBeDestroyed() {
  // The editor and its instructions go with the program.
  if (platform::Window* instructions = editor_.CurrentInstructions()) instructions->Destroy();
  if (platform::Window* open = editor_.Current()) open->Destroy();
  if (exitProgram_) exitProgram_();
}

// The boxes are kept exclusive by hand. The clicked box's own new state is not consulted: a
// click that unchecks it still selects its size.
void MainWindowController::Size48Clicked() {
  controls_.size16.setChecked(false);
  state_.document.SelectIconSize(48);
}

void MainWindowController::Size16Clicked() {
  controls_.size48.setChecked(false);
  state_.document.SelectIconSize(16);
}

// A picked colour stays the key: the corner would otherwise replace it at the next generation.
void MainWindowController::KeyColourChosen() {
  state_.document.SetKeyColour(controls_.keyPicker.Colour());
  controls_.cornerKey.setChecked(false);
}

void MainWindowController::TolerancePositionChanged() {
  const int position = controls_.tolerance.Position();
  controls_.toleranceValue.SetText(QString::number(position));
  state_.document.SetTolerance(position);
}

}  // namespace quorvin::app
