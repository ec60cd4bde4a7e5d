#include "editor/editor.h"

#include <memory>

#include "editor/canvas.h"
#include "editor/editor_controls.h"
#include "editor/undo_history.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/colour_picker.h"
#include "platform/controls/hyper_linker.h"
#include "platform/controls/label.h"
#include "platform/controls/pic_box.h"

namespace quorvin::editor {

namespace {

using platform::Event;
using platform::EventArgs;
using platform::Window;

// A chosen colour is painted with: it becomes the brush and "透明色" is unchecked.
void ChooseBrush(const EditorControls& controls, ColourValue colour) {
  controls.brush.SetBackground(colour);
  controls.transparent.setChecked(false);
}

}  // namespace

Editor::Editor(const platform::WindowLayout& editorLayout,
               const platform::WindowLayout& instructionsLayout, ProgramState& state,
               platform::Dialogs& dialogs)
    : state_(state),
      editorSlot_(editorLayout, dialogs, [this](Window& w) { Bind(w); }),
      instructionsSlot_(instructionsLayout, dialogs, [](Window&) {}) {}

void Editor::Open() {
  editorSlot_.Open();
}

void Editor::DocumentReplaced() {
  Window* window = Current();
  if (window == nullptr) return;
  const EditorControls controls = ResolveEditorControls(*window);
  UndoHistory(controls).Clear();
  Canvas canvas(controls, state_);
  canvas.FitGrid();
  canvas.ShowEditorIcon();
}

void Editor::Bind(Window& w) {
  ProgramState& state = state_;
  // Shared by the handlers, which the window owns: they live exactly as long as the controls.
  const auto controls = std::make_shared<const EditorControls>(ResolveEditorControls(w));
  const EditorControls& c = *controls;
  auto paint = [controls, &state](const EventArgs&) { Canvas(*controls, state).PaintCell(); };
  auto undo = [controls, &state](const EventArgs&) { Canvas(*controls, state).UndoLast(); };

  w.On(Event::kCreated, [controls, &state](const EventArgs&) { Canvas(*controls, state).Open(); });
  w.On(c.view, Event::kPointerMoved, [controls, &state](const EventArgs& at) {
    Canvas(*controls, state).SnapPointer(at.x, at.y);
  });
  w.On(c.view, Event::kLeftPress, paint);
  w.On(c.view, Event::kRightPress, undo);
  w.On(c.brush, Event::kLeftPress, paint);
  w.On(c.brush, Event::kRightPress, undo);
  w.On(c.undo, Event::kClicked, undo);

  // Each swatch gives the brush the background it has when pressed.
  for (platform::Label* swatch : c.swatches) {
    w.On(*swatch, Event::kLeftPress,
         [controls, swatch](const EventArgs&) { ChooseBrush(*controls, swatch->Background()); });
  }
  w.On(c.picker, Event::kColourChanged,
       [controls](const EventArgs&) { ChooseBrush(*controls, controls->picker.Colour()); });
  // The click has already toggled the box; either way the brush goes back to the default colour,
  // so unchecking it leaves a brush that paints opaque black.
  w.On(c.transparent, Event::kClicked,
       [controls](const EventArgs&) { controls->brush.SetBackground(kDefaultColour); });

  w.On(c.done, Event::kClicked, [&w, &state](const EventArgs&) {
    state.EditorDoneFlag = 1;
    w.Destroy();
  });
  w.On(c.instructionsLink, Event::kLeftPress,
       [this](const EventArgs&) { instructionsSlot_.Open(); });
}

}  // namespace quorvin::editor
