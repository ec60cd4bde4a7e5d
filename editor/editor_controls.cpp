/*
 * Looks up each named control of an editor window once and gathers them by role, so handlers reach
 * them by reference rather than by name.
 */
#include "editor/editor_controls.h"

#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/colour_picker.h"
#include "platform/controls/hyper_linker.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/pic_box.h"
#include "platform/window.h"

namespace quorvin::editor {

EditorControls ResolveEditorControls(const platform::Window& w) {
  using namespace editor_names;
  using namespace platform;
  // The members are references, so they must all be bound in this one initialiser, and designated
  // initialisers must follow the struct's declaration order.
  EditorControls controls{
      .window = w,
      .view = w.Get<PicBox>(kView),
      .brush = w.Get<Label>(kBrush),
      .undo = w.Get<Button>(kUndo),
      .transparent = w.Get<CheckBox>(kTransparent),
      .done = w.Get<Button>(kDone),
      .picker = w.Get<ColorPicker>(kPicker),
      .instructionsLink = w.Get<HyperLinker>(kInstructionsLink),
      .alphaRedList = w.Get<ListBox>(kAlphaRedList),
      .greenBlueList = w.Get<ListBox>(kGreenBlueList),
      .positionList = w.Get<ListBox>(kPositionList),
      .swatches = {},
  };
  // The swatch pointers are filled in the order of kSwatches: the left column, then the right.
  for (int i = 0; i < kSwatchCount; ++i) controls.swatches[i] = &w.Get<Label>(kSwatches[i]);
  return controls;
}

}  // namespace quorvin::editor
