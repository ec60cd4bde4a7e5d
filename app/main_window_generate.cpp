// MainWindow: generating the icon, opening the editor on it and taking the edited icon back.
#include "app/main_window.h"
#include "platform/controls/check_box.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/timer.h"
#include "platform/icon_pipeline.h"

namespace quorvin::app {

using platform::PicBox;

void MainWindowController::GenerateClicked() {
  PicBox& source = controls_.sourceBox;
  if (!source.HasPicture()) {
    Message(kNoPictureMessage);
    return;
  }
  // What the box shows at its logical size, squeezed to the icon size: the same on any screen.
  controls_.previewBox.SetPicture(platform::GenerateIcon(state_.document, source.LogicalPicture(),
                                                         controls_.cornerKey.isChecked()));
  if (editor_.Current() != nullptr) editor_.DocumentReplaced();
}

// The editor is modeless and says it is done only through EditorDoneFlag, which the timer polls.
void MainWindowController::ModifyClicked() {
  if (!controls_.previewBox.HasPicture()) {
    Message(kNoIconMessage);
    return;
  }
  state_.EditorDoneFlag = 0;
  controls_.editorPoll.SetPeriod(kEditorPollMilliseconds);
  editor_.Open();
}

// The flag stays 1; the timer stops until the editor is opened again.
void MainWindowController::EditorPollTicked() {
  if (state_.EditorDoneFlag != 1) return;
  controls_.previewBox.SetPicture(state_.document.IconBytes);
  controls_.editorPoll.SetPeriod(0);
}

}  // namespace quorvin::app
