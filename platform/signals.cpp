// Signals: see signals.h.
#include "platform/signals.h"

#include <signal.h>

#include <string>
#include <utility>

#include "platform/program_stop.h"

namespace platform {
namespace {

// Written by the handler and read by ThrowIfStopSignal; volatile sig_atomic_t keeps that access
// valid from a signal handler.
volatile sig_atomic_t pendingSignal = 0;
void (*crashRestore)() = nullptr;
std::string& StopNote() {
  static std::string note = "all files were closed.";
  return note;
}

void OnStopSignal(int sig) {
  // The first signal wins; later ones are dropped until ClearStopSignal.
  if (pendingSignal == 0) pendingSignal = sig;
}

// After restoring the terminal the default action is set and the signal raised again, so the
// process ends the way that signal would end it.
void OnCrash(int sig) {
  if (crashRestore != nullptr) crashRestore();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

std::string SetStopNote(std::string note) {
  // std::exchange stores the new note and hands back the old one.
  return std::exchange(StopNote(), std::move(note));
}

std::string OutsideStopMessage(const std::string& why) {
  return "DISCARIA: " + why + "; " + StopNote();
}

void InstallStopSignals() {
  struct sigaction sa = {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking read returns so the stop is seen
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(sig, &sa, nullptr);
  // With SIGPIPE ignored, a write to a closed pipe or socket fails with an error instead of
  // killing the program.
  signal(SIGPIPE, SIG_IGN);
}

int PendingStopSignal() {
  return pendingSignal;
}

void ThrowIfStopSignal() {
  int sig = pendingSignal;
  if (sig == 0) return;
  // After a hang-up there is no terminal left to read a message.
  std::string message;
  if (sig != SIGHUP) {
    message = OutsideStopMessage("ended by signal " + std::to_string(sig));
  }
  // SIGINT (2), for example, gives exit code 130; after SIGHUP the message is empty, so RunProgram
  // prints nothing.
  throw ProgramStop(128 + sig, message);
}

void RaiseStopSignal(int sig) {
  OnStopSignal(sig);
}

void ClearStopSignal() {
  pendingSignal = 0;
}

void InstallCrashHandlers(void (*restore)()) {
  crashRestore = restore;
  struct sigaction sa = {};
  sa.sa_handler = OnCrash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
}

}  // namespace platform
