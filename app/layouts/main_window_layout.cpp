/*
 * Describes MainWindow as constant data for MainWindowLayout to hand out: the source picture group
 * with its drop hint and drop target, the action buttons, the icon preview, the size check boxes,
 * the tolerance slider with its value label, the key colour controls, a footer, the editor poll
 * timer and the shared file dialog. Rows that handlers look up take their names from main_names,
 * while group boxes and plain labels keep literal names. Several start values here are matched by
 * the created handler, so the two must change together.
 */
#include "app/layouts/layouts.h"
#include "app/main_window_controls.h"
#include "core/icon_document.h"
#include "platform/icon_pipeline.h"

namespace quorvin::layouts {

namespace {

namespace main_names = app::main_names;

using platform::Border;
using platform::ControlDesc;
using platform::ControlKind;
using platform::Event;
using platform::HAlign;
using platform::VAlign;

// kGreen colours the size check boxes' text, kGrey the 去除背景色 label and the corner check box,
// kOrange the tolerance group's title and value label, and kBlack the drop hint, the footer and
// the key picker's starting colour.
constexpr ColourValue kGreen = 0x00008000;
constexpr ColourValue kGrey = 0x00606060;
constexpr ColourValue kOrange = 0x00FF8800;  // red 0, green 136, blue 255
constexpr ColourValue kBlack = 0x00000000;
// The slider's label shows the start tolerance before the slider first moves.
constexpr char kStartToleranceText[] = "35";
// Checks that the text spells kStartTolerance as exactly two digits: with 35, '3' - '0' is 35 / 10
// and '5' - '0' is 35 % 10. A start tolerance of 100 or one below 10 fails here, so the text must
// change along with it.
static_assert(kStartToleranceText[0] - '0' == kStartTolerance / 10 &&
              kStartToleranceText[1] - '0' == kStartTolerance % 10 && kStartToleranceText[2] == 0);
// The slider's group box shows this title; a screen reader names the slider by it too.
constexpr const char* kToleranceTitle = "边缘细致程度";

// Rows with a container are placed within that group box: the hint's 11, 60 and the source box's
// 11, 15 share 分组框1's corner. Several start states wait for handlers: the drop target refuses
// files until Created registers and enables it, the poll timer's period 0 keeps it still until
// ModifyClicked sets 1000 ms, and the corner box stays checked until a picked key colour clears
// it. Both handlers that show the file dialog set its type first. The size boxes start with 48
// chosen, the size Created selects.
constexpr ControlDesc kControls[] = {
    {.kind = ControlKind::kGroupBox,
     .name = "分组框1",
     .left = 16,
     .top = 2,
     .width = 150,
     .height = 150},
    // The source picture, stretched over 128 x 128 whatever its proportions.
    {.kind = ControlKind::kPicBox,
     .name = main_names::kSourceBox,
     .container = "分组框1",
     .left = 11,
     .top = 15,
     .width = platform::kSourceBoxFrame.width,
     .height = platform::kSourceBoxFrame.height,
     .accessible = {.name = "源图片"},
     .background = platform::kSourceBoxFrame.background,
     .border = platform::kSourceBoxFrame.border},
    // The hint over the empty source box; the box shows through around the letters.
    {.kind = ControlKind::kTransLabel,
     .name = main_names::kDropHint,
     .container = "分组框1",
     .left = 11,
     .top = 60,
     .width = 128,
     .height = 40,
     .inFrontOf = main_names::kSourceBox,
     .text = "支持拖入图片",
     .textColour = kBlack,
     .hAlign = HAlign::kLeft,
     .vAlign = VAlign::kCentre,
     .font = {.face = "宋体", .pixelHeight = 20, .weight = 700}},
    // Over the source box in the design, but registered on the whole window by the created
    // handler, so that a drop anywhere is taken; it has no container.
    {.kind = ControlKind::kDropTarget,
     .name = main_names::kDropTarget,
     .acceptFiles = false,
     .events = {Event::kFilesDropped}},
    {.kind = ControlKind::kButton,
     .name = main_names::kOpenPicture,
     .left = 15,
     .top = 160,
     .width = 152,
     .height = 32,
     .text = "更换图片",
     .events = {Event::kClicked}},
    {.kind = ControlKind::kGroupBox,
     .name = "分组框2",
     .left = 184,
     .top = 88,
     .width = 64,
     .height = 64},
    // The preview of the generated icon.
    {.kind = ControlKind::kPicBox,
     .name = main_names::kPreviewBox,
     .container = "分组框2",
     .left = 8,
     .top = 12,
     .width = 48,
     .height = 48,
     .accessible = {.name = "图标预览"}},
    {.kind = ControlKind::kButton,
     .name = main_names::kSave,
     .left = 184,
     .top = 160,
     .width = 64,
     .height = 32,
     .text = "保存",
     .events = {Event::kClicked}},
    {.kind = ControlKind::kButton,
     .name = main_names::kGenerate,
     .left = 184,
     .top = 195,
     .width = 64,
     .height = 32,
     .text = "生成",
     .events = {Event::kClicked}},
    {.kind = ControlKind::kButton,
     .name = main_names::kModify,
     .left = 184,
     .top = 230,
     .width = 64,
     .height = 32,
     .text = "修改",
     .events = {Event::kClicked}},
    {.kind = ControlKind::kCheckBox,
     .name = main_names::kSize48,
     .left = 17,
     .top = 204,
     .width = 144,
     .height = 24,
     .text = "生成48X48尺寸ICO图片",
     .textColour = kGreen,
     .checked = true,
     .events = {Event::kClicked}},
    {.kind = ControlKind::kCheckBox,
     .name = main_names::kSize16,
     .left = 17,
     .top = 233,
     .width = 144,
     .height = 24,
     .text = "生成16X16尺寸ICO图片",
     .textColour = kGreen,
     .checked = false,
     .events = {Event::kClicked}},
    {.kind = ControlKind::kGroupBox,
     .name = "分组框3",
     .left = 8,
     .top = 259,
     .width = 240,
     .height = 56,
     .text = kToleranceTitle,
     .textColour = kOrange,
     .hAlign = HAlign::kCentre},
    {.kind = ControlKind::kSliderBar,
     .name = main_names::kTolerance,
     .container = "分组框3",
     .left = 12,
     .top = 26,
     .width = 216,
     .height = 16,
     .accessible = {.name = kToleranceTitle},
     .slider =
         {.minimum = 0, .maximum = 100, .position = kStartTolerance, .pageSize = 1, .lineSize = 1},
     .events = {Event::kPositionChanged}},
    {.kind = ControlKind::kTransLabel,
     .name = main_names::kToleranceValue,
     .container = "分组框3",
     .left = 80,
     .top = 38,
     .width = 72,
     .height = 16,
     .text = kStartToleranceText,
     .textColour = kOrange,
     .hAlign = HAlign::kCentre,
     .vAlign = VAlign::kCentre,
     .font = {.face = "宋体", .pixelHeight = 12, .weight = 700}},
    {.kind = ControlKind::kLabel,
     .name = "标签1",
     .left = 8,
     .top = 321,
     .width = 72,
     .height = 24,
     .text = "去除背景色：",
     .textColour = kGrey,
     .hAlign = HAlign::kLeft,
     .vAlign = VAlign::kCentre},
    {.kind = ControlKind::kColorPicker,
     .name = main_names::kKeyPicker,
     .left = 78,
     .top = 321,
     .width = 64,
     .height = 24,
     .accessible = {.name = "背景色"},
     .colour = kBlack,
     .events = {Event::kColourChanged}},
    {.kind = ControlKind::kCheckBox,
     .name = main_names::kCornerKey,
     .left = 147,
     .top = 321,
     .width = 104,
     .height = 24,
     .text = "自动去除背景色",
     .textColour = kGrey,
     .checked = true},
    // The footer starts left of the client area and is wider than it: its left end is cut off,
    // so its text begins with an ideographic space.
    {.kind = ControlKind::kLabel,
     .name = "标签2",
     .left = -10,
     .top = 352,
     .width = 283,
     .height = 24,
     .text = "\u3000Quorvin v2.0　图片一键生成ICO图标",
     .textColour = kBlack,
     .border = Border::kThinSunken,
     .hAlign = HAlign::kLeft,
     .vAlign = VAlign::kCentre},
    {.kind = ControlKind::kTimer,
     .name = main_names::kEditorPoll,
     .period = 0,
     .events = {Event::kTick}},
    {.kind = ControlKind::kCommonDlg,
     .name = main_names::kFileDialog,
     .dialogType = platform::DialogType::kOpen},
};

// Only this window has a taskbar button and its own icon. Both its events are bound in
// MainWindowController::Bind, and the about-to-be-destroyed one closes any editor window and ends
// the program.
constexpr platform::WindowLayout kLayout{
    .name = "MainWindow",
    .title = "Quorvin v2.0",
    .outerWidth = 265,
    .outerHeight = 410,
    .minimiseButton = true,
    .taskbarButton = true,
    .ownIcon = true,
    .events = {Event::kCreated, Event::kAboutToBeDestroyed},
    .controls = kControls,
};

}  // namespace

// Returns a constant with static storage, so the reference stays valid for the whole run.
const platform::WindowLayout& MainWindowLayout() {
  return kLayout;
}

}  // namespace quorvin::layouts
