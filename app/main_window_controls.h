#pragma once

namespace quorvin::platform {
class Button;
class CheckBox;
class ColorPicker;
class CommonDlg;
class DropTarget;
class PicBox;
class SliderBar;
class Timer;
class TransLabel;
class Window;
}  // namespace quorvin::platform

namespace quorvin::app {

// The names MainWindow's layout gives the controls its handlers use. The layout's rows take their
// names from here, so each name is written once.
namespace main_names {
inline constexpr char kSourceBox[] = "图片框1";
inline constexpr char kDropHint[] = "透明标签2";
inline constexpr char kDropTarget[] = "拖放对象1";
inline constexpr char kOpenPicture[] = "按钮打开";
inline constexpr char kPreviewBox[] = "图片框2";
inline constexpr char kSave[] = "按钮保存";
inline constexpr char kGenerate[] = "按钮1";
inline constexpr char kModify[] = "按钮2";
inline constexpr char kSize48[] = "选择框1";
inline constexpr char kSize16[] = "选择框2";
inline constexpr char kTolerance[] = "滑块条1";
inline constexpr char kToleranceValue[] = "透明标签1";
inline constexpr char kKeyPicker[] = "颜色选择器1";
inline constexpr char kCornerKey[] = "选择框3";
inline constexpr char kEditorPoll[] = "时钟1";
inline constexpr char kFileDialog[] = "通用对话框1";
}  // namespace main_names

// MainWindow's controls by their role, found once when the window is built.
struct MainWindowControls {
  platform::PicBox& sourceBox;
  platform::TransLabel& dropHint;  // "支持拖入图片" over the empty source box
  platform::DropTarget& dropTarget;
  platform::Button& openPicture;
  platform::PicBox& previewBox;
  platform::Button& save;
  platform::Button& generate;
  platform::Button& modify;
  platform::CheckBox& size48;
  platform::CheckBox& size16;
  platform::SliderBar& tolerance;
  platform::TransLabel& toleranceValue;
  platform::ColorPicker& keyPicker;
  platform::CheckBox& cornerKey;  // "自动去除背景色": the key is the top-right pixel
  platform::Timer& editorPoll;
  platform::CommonDlg& fileDialog;
};

// A control the window lacks, or of another kind, is a fault of the layout: std::logic_error,
// thrown while the window is built, never from a handler.
MainWindowControls ResolveMainWindowControls(const platform::Window& window);

}  // namespace quorvin::app
