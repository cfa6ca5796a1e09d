// The frame of a program run on the real terminal, shared by both mains:
// the environment, the timer tick, the terminal backend and the console, the
// exit procedures with the terminal's restore among them, the signal
// handlers, and the run itself.
#pragma once

#include <functional>

#include "console/console.h"
#include "platform/program_stop.h"

namespace console {

// Runs `body` on the terminal and returns the program's exit code.
//
// The terminal restore is the first exit procedure registered, so it runs
// after every procedure that `body` adds (those may still draw); the stop's
// message, if any, follows on the restored terminal. Stop signals end the
// run through the same path; crash signals give the terminal back first.
// When there is no usable terminal, one line on stderr says why and the
// result is 1. An exception other than a stop still runs the exit
// procedures, then says what it was and gives 1.
int RunTerminalProgram(const std::function<void(Console&, platform::ExitProcedures&)>& body);

}  // namespace console
