// The program frame on the real terminal: see terminal_session.h.
#include "console/terminal_session.h"

#include <cstdio>
#include <exception>
#include <string>

#include "console/terminal_backend.h"
#include "platform/env.h"
#include "platform/program_stop.h"
#include "platform/signals.h"
#include "platform/ticks.h"

namespace console {

int RunTerminalProgram(const std::function<void(Console&, platform::ExitProcedures&)>& body) {
  // Before the terminal opens, so that ncurses keeps its own handlers off them.
  platform::InstallStopSignals();

  std::string error;
  std::unique_ptr<TerminalBackend> backend = TerminalBackend::Open(TerminalOptions(), &error);
  if (backend == nullptr) {
    std::fprintf(stderr, "DISCARIA: cannot use the terminal: %s.\n", error.c_str());
    return 1;
  }
  platform::InstallCrashHandlers(&TerminalBackend::EmergencyRestore);

  platform::Env& env = *platform::Env::Default();
  platform::TickSource ticks(env);
  Console con(env, *backend, ticks);
  platform::ExitProcedures exits;
  // What the program left on the screen (a stop's message, the blank screen
  // after quitting) is shown before the terminal is given back.
  exits.Add([&] {
    con.Present();
    backend->Restore();
  });
  try {
    return platform::RunProgram(exits, [&] {
      try {
        body(con, exits);
      } catch (const platform::ProgramStop& stop) {
        // A stop's message goes below the screen the program leaves.
        if (!stop.Message().empty()) backend->LeaveCursorAtBottom();
        throw;
      }
    });
  } catch (const std::exception& e) {
    exits.RunAll();
    std::fprintf(stderr, "DISCARIA: %s\n", e.what());
    return 1;
  }
}

}  // namespace console
