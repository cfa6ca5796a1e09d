// How the programs end themselves.
//
// Nothing calls exit() from the middle of the code. A stop throws ProgramStop,
// which unwinds to main; RunProgram then runs the registered exit procedures
// in reverse order of registration (the clock, the catalogue files, the
// terminal), prints the stop's message, if any, on the restored terminal and
// returns the exit code. Every way out therefore writes cached index pages to
// the disk and gives the terminal back.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class ProgramStop : public std::exception {
 public:
  ProgramStop(int exitCode, std::string message)
      : exitCode_(exitCode), message_(std::move(message)) {}
  int ExitCode() const { return exitCode_; }
  // Printed on its own line after the terminal was given back; may be empty.
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int exitCode_;
  std::string message_;
};

// A stop the program chooses (exit code 0 for every such stop).
[[noreturn]] void StopProgram(int exitCode = 0, std::string message = "");

// The I/O error stop: "DISCARIA: <what>: <error text> (DOS error N)" and the
// DOS error number as exit code. `what` names the file or port and the
// operation, for example "cannot write AUDIO.CFG".
[[noreturn]] void IoErrorStop(const std::string& what, int dosError);

// The registered exit procedures of one program run.
class ExitProcedures {
 public:
  using Id = int;
  // Registers `proc`; it runs at most once, in reverse order of registration.
  Id Add(std::function<void()> proc);
  // Unregisters a procedure that has done its job another way.
  void Remove(Id id);
  // Runs and forgets every registered procedure, latest first. A procedure
  // that stops the program (a ProgramStop) or throws ends only itself.
  void RunAll();
  bool Empty() const { return procs_.empty(); }

 private:
  std::vector<std::pair<Id, std::function<void()>>> procs_;
  Id next_ = 1;
};

// Runs `body`, turning every ProgramStop into its exit code. The exit
// procedures run on every way out, then the stop's message goes to stderr.
// Returns 0 when `body` returns normally.
int RunProgram(ExitProcedures& exits, const std::function<void()>& body);

}  // namespace platform
