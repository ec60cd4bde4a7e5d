/*
 * Counts nested BusyCursor scopes in one global depth, raising Qt's override wait cursor on the
 * first and restoring it on the last; BusyCursorPause saves the depth, sets it to zero and later
 * restores it.
 */
#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <utility>

namespace quorvin::platform {

namespace {

// Scopes open now (GUI thread only); the cursor is up while there is one.
int g_depth = 0;
std::function<void(bool)> g_watcher;

void Raise() {
  // With no QGuiApplication the depth still counts, but no cursor is set and the watcher is not
  // told.
  if (qGuiApp == nullptr) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  if (g_watcher) g_watcher(true);
}

void Lower() {
  if (qGuiApp == nullptr) return;
  QGuiApplication::restoreOverrideCursor();
  if (g_watcher) g_watcher(false);
}

}  // namespace

BusyCursor::BusyCursor() {
  if (g_depth++ == 0) Raise();
}

BusyCursor::~BusyCursor() {
  if (--g_depth == 0) Lower();
}

bool BusyCursor::Shown() {
  return g_depth > 0;
}

// For example, at depth 2 the pause lowers the cursor and sets depth 0; a scope inside raises and
// lowers it by itself; the destructor raises it again and puts back 2.
BusyCursorPause::BusyCursorPause() : pausedDepth_(std::exchange(g_depth, 0)) {
  if (pausedDepth_ > 0) Lower();
}

BusyCursorPause::~BusyCursorPause() {
  if (pausedDepth_ > 0) Raise();
  g_depth = pausedDepth_;
}

void WatchBusyCursor(std::function<void(bool shown)> watcher) {
  g_watcher = std::move(watcher);
}

}  // namespace quorvin::platform
