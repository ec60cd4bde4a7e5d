#pragma once

#include <array>

namespace quorvin::platform {
class Button;
class CheckBox;
class ColorPicker;
class HyperLinker;
class Label;
class ListBox;
class PicBox;
class Window;
}  // namespace quorvin::platform

namespace quorvin::editor {

// The names the editor window's layout gives its controls. The layout's rows take their names
// from here, so each name is written once.
namespace editor_names {
inline constexpr char kView[] = "图片框1";
inline constexpr char kBrush[] = "标签1";
inline constexpr char kUndo[] = "按钮1";
inline constexpr char kTransparent[] = "选择框1";
inline constexpr char kDone[] = "按钮2";
inline constexpr char kPicker[] = "颜色选择器1";
inline constexpr char kInstructionsLink[] = "超级链接框1";
inline constexpr char kAlphaRedList[] = "列表框1";
inline constexpr char kGreenBlueList[] = "列表框2";
inline constexpr char kPositionList[] = "列表框3";
// The palette: the left column top to bottom, then the right.
inline constexpr int kSwatchCount = 14;
inline constexpr std::array<const char*, kSwatchCount> kSwatches = {
    "标签左1", "标签左2", "标签左3", "标签左4", "标签左5", "标签左6", "标签左7",
    "标签右1", "标签右2", "标签右3", "标签右4", "标签右5", "标签右6", "标签右7",
};
}  // namespace editor_names

// One editor window's controls by their role, found once when the window is bound.
struct EditorControls {
  const platform::Window& window;
  platform::PicBox& view;  // the zoomed icon
  platform::Label& brush;  // the marker over the view; its background is the brush colour
  platform::Button& undo;
  platform::CheckBox& transparent;  // "透明色": paint transparency
  platform::Button& done;
  platform::ColorPicker& picker;
  platform::HyperLinker& instructionsLink;
  // The undo history's storage (see UndoHistory).
  platform::ListBox& alphaRedList;
  platform::ListBox& greenBlueList;
  platform::ListBox& positionList;
  std::array<platform::Label*, editor_names::kSwatchCount> swatches;
};

// A control the window lacks, or of another kind, is a fault of the layout: std::logic_error,
// thrown while the window is bound, never from a handler.
EditorControls ResolveEditorControls(const platform::Window& window);

}  // namespace quorvin::editor
