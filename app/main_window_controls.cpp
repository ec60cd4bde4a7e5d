/*
 * Gathers MainWindow's controls once, each found by its main_names name and checked against the
 * type its handlers use, into one struct of references that the controller keeps beside the
 * window.
 */
#include "app/main_window_controls.h"

#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/colour_picker.h"
#include "platform/controls/common_dlg.h"
#include "platform/controls/drop_target.h"
#include "platform/controls/pic_box.h"
#include "platform/controls/slider_bar.h"
#include "platform/controls/timer.h"
#include "platform/controls/trans_label.h"
#include "platform/window.h"

namespace quorvin::app {

MainWindowControls ResolveMainWindowControls(const platform::Window& w) {
  using namespace main_names;
  using namespace platform;
  // Designated initialisers must follow the struct's member order, so a new control goes in the
  // same place in both; the references point into w and last only as long as that window.
  return {
      .sourceBox = w.Get<PicBox>(kSourceBox),
      .dropHint = w.Get<TransLabel>(kDropHint),
      .dropTarget = w.Get<DropTarget>(kDropTarget),
      .openPicture = w.Get<Button>(kOpenPicture),
      .previewBox = w.Get<PicBox>(kPreviewBox),
      .save = w.Get<Button>(kSave),
      .generate = w.Get<Button>(kGenerate),
      .modify = w.Get<Button>(kModify),
      .size48 = w.Get<CheckBox>(kSize48),
      .size16 = w.Get<CheckBox>(kSize16),
      .tolerance = w.Get<SliderBar>(kTolerance),
      .toleranceValue = w.Get<TransLabel>(kToleranceValue),
      .keyPicker = w.Get<ColorPicker>(kKeyPicker),
      .cornerKey = w.Get<CheckBox>(kCornerKey),
      .editorPoll = w.Get<Timer>(kEditorPoll),
      .fileDialog = w.Get<CommonDlg>(kFileDialog),
  };
}

}  // namespace quorvin::app
