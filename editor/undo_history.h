#pragma once

#include <optional>

#include "editor/canvas_grid.h"
#include "editor/editor_controls.h"

namespace quorvin::editor {

// The paints of one opening of the editor, newest last, kept in the editor window's three hidden
// list boxes so that the history lives and dies with the window. Each entry is one item in each
// list:
//   alphaRedList (列表框1): text alpha, datum red
//   greenBlueList (列表框2): text green, datum blue
//   positionList (列表框3): text position, datum 0
// The count of positionList is the size of the history. Numbers are plain decimal text.
class UndoHistory {
 public:
  explicit UndoHistory(const EditorControls& controls);

  void PushUndo(const UndoEntry& entry);
  // The newest entry, taken off the history; nothing when it is empty.
  std::optional<UndoEntry> TakeNewest();
  void Clear();

 private:
  platform::ListBox& alphaRed_;
  platform::ListBox& greenBlue_;
  platform::ListBox& positions_;
};

}  // namespace quorvin::editor
