// Signals. SIGTERM, SIGHUP, SIGINT and SIGQUIT end the program through the
// ordinary stop path: the handler only notes the signal, and the next wait
// (a key read, a delay) throws the ProgramStop, so the exit procedures run
// (files closed, terminal restored). Exit code 128 + the signal number; the
// message says what the program leaves behind (see SetStopNote).
// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT give the terminal back through
// an async-signal-safe restore function and are raised again.
#pragma once

#include <string>

namespace platform {

// What the program says it leaves behind when it is ended from outside (a
// signal, the user leaving a terminal too small to show it): "all files
// were closed." unless the program sets its own. Returns the note it replaces.
std::string SetStopNote(std::string note);
// "DISCARIA: <why>; <note>".
std::string OutsideStopMessage(const std::string& why);

void InstallStopSignals();
// The pending stop signal, or 0.
int PendingStopSignal();
// Throws the ProgramStop of a pending stop signal; nothing when none is.
void ThrowIfStopSignal();
// Notes a stop as if `sig` had arrived (also used for a closed terminal).
void RaiseStopSignal(int sig);
// Clears the pending signal (tests).
void ClearStopSignal();

// `restore` must be async-signal-safe (write(2), tcsetattr(3)).
void InstallCrashHandlers(void (*restore)());

}  // namespace platform
