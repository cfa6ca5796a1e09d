// IoStatus: how the last file operation of the process ended, for code that
// asks after the fact instead of looking at the result it was given.
#pragma once

#include <cstdint>

namespace platform {

// 0 when the last file operation succeeded, else its DOS error number (the
// low 8 bits of it).
uint8_t IoStatus();

// Records the result of a file operation; returns `dosCode`. The Env
// implementations call it for every open, read, write, length, commit and
// close.
int NoteIoResult(int dosCode);

}  // namespace platform
