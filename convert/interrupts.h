#pragma once

namespace quorvin::convert {

// Interrupts that stop a batch instead of ending the program at once, so that it can finish or
// drop the pictures in progress, remove its temporary files and say how far it came. The first
// interrupt is caught; a second one ends the program as the system would. On POSIX these are
// SIGINT, SIGTERM and SIGHUP; on Windows Ctrl+C, Ctrl+Break and the closing of the console.

// Starts catching them. Call once, before the batch starts its threads.
void CatchInterrupts();

// 0 while no interrupt came; then the exit status that tells the shell which one: 128 + the
// signal's number (130 SIGINT, 143 SIGTERM, 129 SIGHUP). Any thread may ask, at any time.
int InterruptStatus();

}  // namespace quorvin::convert
