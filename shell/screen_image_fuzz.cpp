// Fuzz target: any bytes as AUDIO.SCR, image 0, 1 or 2 put on the screen.
// The first input byte picks the image (and, when its high bit is set, that
// the file is missing); the rest is the file. Checks: a file that holds the
// image puts exactly its 4000 bytes on the screen; a shorter one stops the
// program with the read error (100) and a missing one with its message and
// exit code 0, the screen left as it was but for that message.
#include <string>

#include "console/console.h"
#include "console/headless_backend.h"
#include "platform/dos_error.h"
#include "platform/fuzz_support.h"
#include "platform/program_stop.h"
#include "platform/ticks.h"
#include "shell/screen_image.h"

using platform::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  platform::FakeEnv& env = platform::fuzz::FuzzEnv();
  const int n = data[0] % 3;
  const bool missing = (data[0] & 0x80) != 0;
  const uint8_t* file = data + 1;
  const size_t fileSize = size - 1;
  platform::fuzz::WriteFile(shell::kTitleImageFileName, file, fileSize);
  if (missing) env.Remove(shell::kTitleImageFileName);

  platform::TickSource ticks(env);
  console::HeadlessBackend backend(env);
  console::Console con(env, backend, ticks);
  const console::CellBuffer before = con.Screen();
  try {
    shell::ShowScreenImage(con, shell::kTitleImageFileName, n);
    Expect(!missing, "a missing file stops the program");
    const size_t at = static_cast<size_t>(n) * shell::kScreenImageSize;
    Expect(fileSize >= at + shell::kScreenImageSize, "an image is shown only when it is there");
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) {
        const size_t i = at + 2 * ((row - 1) * 80 + (col - 1));
        const console::Cell& cell = con.Screen().At(col, row);
        Expect(cell.ch == file[i] && cell.attr == file[i + 1], "the screen holds the image");
      }
    }
  } catch (const platform::ProgramStop& stop) {
    const int code = stop.ExitCode();
    if (missing) {
      Expect(code == 0, "a missing file ends the program with exit code 0");
      Expect(con.Screen().RowBytes(1).find(">> SCREEN FILE NOT FOUND <<") == 0,
             "a missing file is named on the screen");
    } else {
      Expect(code == dos::kDiskReadError, "a short file ends in the read error");
      Expect(con.Screen().cells == before.cells, "a short file leaves the screen alone");
    }
  }
  return 0;
}
