/*
 * Accepts local files dragged over a registered window and reports a drop as one kFilesDropped
 * event carrying the paths as text. An event filter on the window accepts drag-enter and drag-move
 * only while files are accepted and the drag holds a local file; the drop itself is reported
 * through a queued call.
 */
#include "platform/controls/drop_target.h"

#include <QDropEvent>
#include <QMimeData>

namespace quorvin::platform {

QString DroppedFilesText(const QStringList& paths) {
  // A single path is returned bare; otherwise each path is followed by CR LF, so two files give
  // "a\r\nb\r\n" and none gives an empty string.
  if (paths.size() == 1) return paths.front();
  QString text;
  for (const QString& path : paths) text += path + QStringLiteral("\r\n");
  return text;
}

QStringList LocalFiles(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

DropTarget::DropTarget(const ControlDesc& desc, QObject* parent)
    : QObject(parent), acceptFiles_(desc.acceptFiles) {}

void DropTarget::RegisterOn(QWidget& window) {
  // Only the most recently registered window feeds this target.
  if (window_) window_->removeEventFilter(this);
  window_ = &window;
  // A drag over a control that takes no drops itself goes to the nearest ancestor that does:
  // the window.
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      const bool files =
          drag->mimeData() != nullptr && !LocalFiles(drag->mimeData()->urls()).isEmpty();
      if (acceptFiles_ && files) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      // Returning true consumes the event either way, so the window's own drag handling never sees
      // it.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths =
          drop->mimeData() != nullptr ? LocalFiles(drop->mimeData()->urls()) : QStringList();
      if (!acceptFiles_ || paths.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // Handled once the drag-and-drop exchange is over, as the system posts its drop message.
      const QString text = DroppedFilesText(paths);
      // The path text is captured by value, since the drop event is gone by the time the queued
      // call runs.
      QMetaObject::invokeMethod(
          this,
          [this, text] {
            Raise(Event::kFilesDropped, {0, 0, text});
          },
          Qt::QueuedConnection);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace quorvin::platform
