// How the programs end themselves: see program_stop.h.
#include "platform/program_stop.h"

#include <cstdio>

#include "platform/dos_error.h"

namespace platform {

void StopProgram(int exitCode, std::string message) {
  throw ProgramStop(exitCode, std::move(message));
}

void IoErrorStop(const std::string& what, int dosError) {
  const char* text = dos::Describe(dosError);
  // When Describe has no text, "I/O error" stands in; for "cannot write AUDIO.CFG" and error 5 the
  // exit code is 5.
  std::string message = "DISCARIA: " + what + ": " + (text ? text : "I/O error") + " (DOS error " +
                        std::to_string(dosError) + ")";
  throw ProgramStop(dosError, message);
}

ExitProcedures::Id ExitProcedures::Add(std::function<void()> proc) {
  procs_.emplace_back(next_, std::move(proc));
  // Ids start at 1 and only grow, so an id is never reused and removing one twice does nothing.
  return next_++;
}

void ExitProcedures::Remove(Id id) {
  for (auto it = procs_.begin(); it != procs_.end(); ++it) {
    if (it->first == id) {
      procs_.erase(it);
      return;
    }
  }
}

void ExitProcedures::RunAll() {
  while (!procs_.empty()) {
    // The procedure is moved out and popped before it runs, so it is forgotten even when it
    // throws, and one that adds or removes procedures cannot break the walk.
    std::function<void()> proc = std::move(procs_.back().second);
    procs_.pop_back();
    try {
      proc();
    } catch (...) {
      // An exit procedure that fails must not keep the others from running.
    }
  }
}

int RunProgram(ExitProcedures& exits, const std::function<void()>& body) {
  int code = 0;
  std::string message;
  try {
    body();
  } catch (const ProgramStop& stop) {
    code = stop.ExitCode();
    message = stop.Message();
  }
  // The exit procedures run before the message is printed, so the message lands on the terminal
  // they gave back.
  exits.RunAll();
  if (!message.empty()) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
  }
  return code;
}

}  // namespace platform
