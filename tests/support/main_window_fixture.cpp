/*
 * Builds a main window over a program state, scripted dialogs and the real editor, and lets tests
 * drive it either through Qt events sent to its native window or by calling its controller's
 * handlers. Members are built in declaration order, so the editor exists before the controller
 * that takes it, and the window reference is taken from the controller last. Redraw flushes queued
 * events after handlers run. Teardown destroys open editor windows and runs their deferred
 * deletions before the members go.
 */
#include "tests/support/main_window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "app/layouts/layouts.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/trans_label.h"

namespace quorvin::test {

// The lambda only counts the controller's exit requests in exits_, so a test can observe an exit
// without the program ending.
MainWindowFixture::MainWindowFixture()
    : editor_(layouts::EditorWindowLayout(), layouts::InstructionsWindowLayout(), state_, dialogs_),
      controller_(state_, dialogs_, editor_, [this] { ++exits_; }),
      window_(controller_.window()) {
  controller_.Open();
}

MainWindowFixture::~MainWindowFixture() {
  // Either editor window may be absent, so each pointer is checked before Destroy.
  if (platform::Window* open = editor_.Current()) open->Destroy();
  if (platform::Window* open = editor_.CurrentInstructions()) open->Destroy();
  // Runs the pending deferred deletions now, while state_ and editor_ still exist; members are
  // destroyed only after this body returns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowFixture::Click(const char* button) {
  QTest::mouseClick(&Get<platform::Button>(button), Qt::LeftButton);
}

void MainWindowFixture::ClickBox(const char* box) {
  QTest::mouseClick(&Get<platform::CheckBox>(box), Qt::LeftButton);
}

bool MainWindowFixture::HintVisible() {
  return Get<platform::TransLabel>("透明标签2").isVisibleTo(&window_);
}

bool MainWindowFixture::DropFiles(const QStringList& paths, QPoint at,
                                  const std::function<void()>& betweenEnterAndDrop) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  QMimeData data;
  data.setUrls(urls);
  QWindow* native = window_.windowHandle();
  // Returns before any event is sent.
  if (native == nullptr) return false;
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(native, &enter);
  // The drop is sent only after the window accepts the enter, mirroring a real drag.
  if (!enter.isAccepted()) return false;
  if (betweenEnterAndDrop) betweenEnterAndDrop();
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(native, &drop);
  QCoreApplication::processEvents();  // the drop is handed on once it is over
  return true;
}

void MainWindowFixture::Load(const std::filesystem::path& file) {
  // The answer is queued before the handler runs, so the handler's file dialog receives it.
  dialogs_.AnswerFile(QString::fromStdString(file.string()));
  controller_.OpenPictureClicked();
}

void MainWindowFixture::Generate() {
  controller_.GenerateClicked();
}

void MainWindowFixture::OpenEditor() {
  controller_.ModifyClicked();
  Redraw();
}

void MainWindowFixture::Redraw() {
  QCoreApplication::processEvents();
}

}  // namespace quorvin::test
