/*
 * Describes the editor window as constant data: a 240 x 240 canvas view, a brush marker, fourteen
 * colour swatches in two columns, undo and done buttons, a transparency check box, a brush colour
 * picker, an instructions link, three off-screen list boxes and a timer. Swatch and HiddenList
 * fill in the fields their rows share, kControls holds every row, and kLayout wraps them with the
 * window's size and events for EditorWindowLayout to hand out.
 */
#include "app/layouts/layouts.h"
#include "editor/editor_controls.h"

namespace quorvin::layouts {

namespace {

namespace editor_names = editor::editor_names;

using platform::Border;
using platform::ControlDesc;
using platform::ControlKind;
using platform::Event;
using platform::HAlign;
using platform::LinkColours;

// A palette swatch: 16 x 16, single-line border, no text, its colour as background. A screen
// reader calls it by its colour's name.
constexpr ControlDesc Swatch(const char* name, int left, int top, ColourValue colour,
                             const char* colourName) {
  // Only a left press is delivered, so a swatch reacts to being chosen and to nothing else; every
  // swatch gets the same size and border and differs only in name, place and colour.
  return {.kind = ControlKind::kLabel,
          .name = name,
          .left = left,
          .top = top,
          .width = 16,
          .height = 16,
          .accessible = {.name = colourName},
          .background = colour,
          .border = Border::kSingle,
          .events = {Event::kLeftPress}};
}

// The undo history's storage, wholly right of the 316-pixel client area: never seen.
constexpr ControlDesc HiddenList(const char* name, int left) {
  // Top 16 and height 288 give all three lists the same band, rows 16 to 304; being hidden from
  // the accessibility tree as well keeps a screen reader from reading out the history.
  return {.kind = ControlKind::kListBox,
          .name = name,
          .left = left,
          .top = 16,
          .width = 112,
          .height = 288,
          .accessible = {.hidden = true},
          .border = Border::kSunken};
}

// Rows take their names from editor_names where other code refers to the control, so each name is
// spelt once. The view spans x 37 to 277; the undo button starts at 37 and the done button ends at
// 197 + 80 = 277, lining both up with the view's edges, with the check box at 128 to 192 between
// them. The brush's rows 88 to 103 cover the lower ten of swatch 10's rows 82 to 97 and stop where
// swatch 11 begins at 104; inFrontOf keeps it drawn above swatch 10.
constexpr ControlDesc kControls[] = {
    // The canvas view: a one-pixel border leaves a 238 x 238 client area.
    {.kind = ControlKind::kPicBox,
     .name = editor_names::kView,
     .left = 37,
     .top = 8,
     .width = 240,
     .height = 240,
     .accessible = {.name = "编辑区"},
     .border = Border::kSingle,
     .events = {Event::kPointerMoved, Event::kLeftPress, Event::kRightPress}},
    // The brush marker: starts over the lower part of 标签右4 and moves over the view later.
    {.kind = ControlKind::kLabel,
     .name = editor_names::kBrush,
     .left = 288,
     .top = 88,
     .width = 16,
     .height = 16,
     .inFrontOf = editor_names::kSwatches[10],
     .accessible = {.name = "画笔"},
     .background = kDefaultColour,
     .events = {Event::kLeftPress, Event::kRightPress}},
    // The left column steps by 22 and by 24 for its last swatch; the right by 22 throughout.
    Swatch(editor_names::kSwatches[0], 11, 16, 0x000000FF, "红色"),
    Swatch(editor_names::kSwatches[1], 11, 38, 0x000080FF, "橙色"),
    Swatch(editor_names::kSwatches[2], 11, 60, 0x0000FFFF, "黄色"),
    Swatch(editor_names::kSwatches[3], 11, 82, 0x00008000, "绿色"),
    Swatch(editor_names::kSwatches[4], 11, 104, 0x00FF0000, "蓝色"),
    Swatch(editor_names::kSwatches[5], 11, 126, 0x00FFFFFF, "白色"),
    Swatch(editor_names::kSwatches[6], 11, 150, 0x00000000, "黑色"),
    Swatch(editor_names::kSwatches[7], 288, 16, 0x00000080, "深红色"),
    Swatch(editor_names::kSwatches[8], 288, 38, 0x000060C0, "棕色"),
    Swatch(editor_names::kSwatches[9], 288, 60, 0x0000D8D8, "暗黄色"),
    Swatch(editor_names::kSwatches[10], 288, 82, 0x0000FF00, "亮绿色"),
    Swatch(editor_names::kSwatches[11], 288, 104, 0x00FF8800, "天蓝色"),
    Swatch(editor_names::kSwatches[12], 288, 126, 0x00C0C0C0, "银灰色"),
    Swatch(editor_names::kSwatches[13], 288, 148, 0x00808080, "灰色"),
    {.kind = ControlKind::kButton,
     .name = editor_names::kUndo,
     .left = 37,
     .top = 253,
     .width = 80,
     .height = 32,
     .text = "撤销",
     .events = {Event::kClicked}},
    {.kind = ControlKind::kCheckBox,
     .name = editor_names::kTransparent,
     .left = 128,
     .top = 262,
     .width = 64,
     .height = 16,
     .text = "透明色",
     .textColour = 0x00FF8800,
     .checked = true,
     .events = {Event::kClicked}},
    {.kind = ControlKind::kButton,
     .name = editor_names::kDone,
     .left = 197,
     .top = 253,
     .width = 80,
     .height = 32,
     .text = "完成",
     .events = {Event::kClicked}},
    {.kind = ControlKind::kColorPicker,
     .name = editor_names::kPicker,
     .left = 126,
     .top = 283,
     .width = 64,
     .height = 24,
     .accessible = {.name = "画笔颜色"},
     .colour = 0x00000000,
     .events = {Event::kColourChanged}},
    // No link target: a press opens nothing by itself.
    {.kind = ControlKind::kHyperLinker,
     .name = editor_names::kInstructionsLink,
     .left = 206,
     .top = 293,
     .width = 96,
     .height = 16,
     .text = "操作说明",
     .hAlign = HAlign::kCentre,
     .link = LinkColours{.link = 0x00FF0000, .hover = 0x00C56A31},
     .events = {Event::kLeftPress}},
    HiddenList(editor_names::kAlphaRedList, 368),
    HiddenList(editor_names::kGreenBlueList, 488),
    HiddenList(editor_names::kPositionList, 608),
    {.kind = ControlKind::kTimer, .name = "时钟1", .period = 0},
};

// No title, no taskbar button and no icon of its own; only the created event is raised, and the
// 322-pixel outer width holds the 316-pixel client area that the hidden lists sit beyond.
constexpr platform::WindowLayout kLayout{
    .name = "EditorWindow",
    .title = "",
    .accessibleName = "编辑图标",
    .outerWidth = 322,
    .outerHeight = 346,
    .minimiseButton = true,
    .taskbarButton = false,
    .ownIcon = false,
    .events = {Event::kCreated},
    .controls = kControls,
};

}  // namespace

// Returns a reference to a constant with static storage, so a caller may keep it for the whole
// run.
const platform::WindowLayout& EditorWindowLayout() {
  return kLayout;
}

}  // namespace quorvin::layouts
