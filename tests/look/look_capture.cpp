// Shows the main window and the editor in the real display it is started in, on an icon made
// from a picture with transparent parts, and writes what they show and the icon:
//   look_capture OUT_DIR
// OUT_DIR/main.png and OUT_DIR/editor.png hold each window's client area as the screen shows it,
// OUT_DIR/icon.ico the icon's bytes. It prints the face colour of the desktop's palette as Qt
// found it before the program pinned its own, so a caller can tell that a theme was in force.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "app/layouts/layouts.h"
#include "app/main_window.h"
#include "editor/editor.h"
#include "editor/program_state.h"
#include "platform/controls/pic_box.h"
#include "platform/files.h"
#include "platform/platform_init.h"
#include "platform/scripted_dialogs.h"

using namespace quorvin;

namespace {

// A green disc with a soft edge on a transparent ground, a red bar across it: the transparent
// parts are blended over the box's face colour when the picture is shown.
QImage TransparentPicture() {
  QImage image(90, 70, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(30, 160, 60));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRectF(10, 5, 60, 60));
  painter.fillRect(QRect(0, 30, 90, 8), QColor(200, 20, 20, 160));
  return image;
}

QAbstractButton* ButtonTitled(QWidget& window, const char* text) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->text() == QString::fromUtf8(text)) return button;
  }
  std::fprintf(stderr, "no button \"%s\"\n", text);
  std::exit(2);
}

void Press(QWidget& window, const char* text) {
  QTest::mouseClick(ButtonTitled(window, text), Qt::LeftButton);
  QCoreApplication::processEvents();
}

// The window's client area as the display shows it, once it has been painted.
bool SaveShown(QWidget& window, const QString& path) {
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  QTest::qWait(300);
  const QPixmap shown = window.screen()->grabWindow(window.winId());
  return !shown.isNull() && shown.toImage().save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: look_capture OUT_DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  std::printf("desktop face %s\n",
              qPrintable(QApplication::palette().color(QPalette::Button).name()));
  platform::InitialisePlatform();

  editor::ProgramState state;
  platform::ScriptedDialogs dialogs;
  editor::Editor editor(layouts::EditorWindowLayout(), layouts::InstructionsWindowLayout(), state,
                        dialogs);
  app::MainWindowController controller(state, dialogs, editor, [] {});
  controller.Open();
  QWidget& main = controller.window();

  const QString picture = out.filePath(QStringLiteral("picture.png"));
  if (!TransparentPicture().save(picture, "PNG")) return 1;
  dialogs.AnswerFile(picture);
  Press(main, "更换图片");
  Press(main, "生成");
  // The editor opens centred over the main window: the main window is taken first.
  if (!SaveShown(main, out.filePath(QStringLiteral("main.png")))) return 1;
  Press(main, "修改");
  platform::Window* editorWindow = editor.Current();
  if (editorWindow == nullptr) return 1;

  const bool saved =
      SaveShown(*editorWindow, out.filePath(QStringLiteral("editor.png"))) &&
      platform::WriteWholeFile(out.filePath(QStringLiteral("icon.ico")), state.document.IconBytes);
  editorWindow->Destroy();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!dialogs.messages.isEmpty()) {
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(dialogs.messages.front()));
    return 1;
  }
  return saved ? 0 : 1;
}
