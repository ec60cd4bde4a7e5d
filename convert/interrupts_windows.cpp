#include <windows.h>

#include <atomic>

#include "convert/interrupts.h"

namespace quorvin::convert {

namespace {

// The exit status of the first console event caught: Ctrl+C and Ctrl+Break as a shell reports
// SIGINT (130); the console closing, the user logging off or the machine shutting down as SIGHUP
// (129).
std::atomic<int> g_status{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const bool hangUp =
      event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
  int none = 0;
  if (!g_status.compare_exchange_strong(none, hangUp ? 129 : 130)) {
    return FALSE;  // a second event ends the program as Windows would
  }
  // Windows ends the process as soon as the handler returns from these; the batch drops what it
  // has in progress and the program ends on its own well within the five seconds Windows gives.
  if (hangUp) Sleep(4500);
  return TRUE;
}

}  // namespace

void CatchInterrupts() {
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

int InterruptStatus() {
  return g_status.load();
}

}  // namespace quorvin::convert
