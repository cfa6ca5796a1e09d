// AUDIO.SCR: see screen_image.h.
#include "shell/screen_image.h"

#include <array>
#include <memory>

#include "platform/dos_error.h"
#include "platform/program_stop.h"

namespace shell {

void ShowScreenImage(console::Console& con, const std::string& fileName, int n) {
  std::unique_ptr<platform::File> file;
  // Any failure to open, not only a missing file, gives this message and ends the program.
  if (con.Env().Open(fileName, platform::OpenMode::kRead, &file) != dos::kOk) {
    con.WriteLine("\a>> SCREEN FILE NOT FOUND <<");
    con.NormalCursor();
    platform::StopProgram(0);
  }
  std::array<uint8_t, kScreenImageSize> image{};
  size_t got = 0;
  int rc =
      file->ReadAt(static_cast<int64_t>(n) * kScreenImageSize, image.data(), image.size(), &got);
  // A read that succeeds but comes back short is treated as a disk read error, so a truncated file
  // ends the program.
  if (rc == dos::kOk && got < image.size()) rc = dos::kDiskReadError;
  if (rc != dos::kOk) platform::IoErrorStop("cannot read " + fileName, rc);
  con.Screen().FromImage(image.data());
}

}  // namespace shell
