// MainWindow: generating the icon, opening the editor on it and taking the edited icon back.
#include "app/main_window.h"
#include "platform/controls/check_box.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/timer.h"
#include "platform/snapshot.h"

namespace quorvin::app {

using platform::PicBox;

void MainWindowController::GenerateClicked() {
  PicBox& source = controls_.sourceBox;
  if (!source.HasPicture()) {
    Message(kNoPictureMessage);
    return;
  }
  IconDocument& doc = state_.document;
  // What the box shows, squeezed to the icon size; a failed snapshot is empty and gives an icon
  // of header and mask only.
  doc.Snapshot = platform::TakeSnapshot(source, doc.IconSize, doc.IconSize);
  doc.RemoveBackground(controls_.cornerKey.isChecked());
  controls_.previewBox.SetPicture(doc.AssembleIcon());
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
