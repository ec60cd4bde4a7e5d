#include <signal.h>

#include <atomic>

#include "convert/interrupts.h"

namespace quorvin::convert {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_caught{0};  // the first signal caught
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the interrupt fails no read or write
  for (const int signal : kInterrupts) ::sigaction(signal, &action, nullptr);
}

// Only what a signal handler may do: an atomic store and sigaction.
void OnSignal(int signal) {
  int none = 0;
  g_caught.compare_exchange_strong(none, signal);
  Handle(SIG_DFL);
}

}  // namespace

void CatchInterrupts() {
  Handle(OnSignal);
}

int InterruptStatus() {
  const int signal = g_caught.load();
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace quorvin::convert
