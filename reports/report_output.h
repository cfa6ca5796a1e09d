// ReportOutput: the byte stream a report is written to, bound to the
// settings' printer port (platform/printer_port.h). Text and the printer's
// control codes go into it as raw bytes; lines end with CR LF.
//
// Nothing that goes wrong with the port is passed over: a port that cannot be
// opened, a write that fails (a full disk, a printer device reporting an
// error) and a close that fails all end the program through the I/O error
// stop, which names the port and gives the DOS error number as exit code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace reports {

class ReportOutput {
 public:
  // Opens `port` for writing: a file is created or emptied. An empty name
  // would send the report to the terminal the program draws on, so it is
  // refused like a port that cannot be opened. A port that is one of the
  // files in `keep` (by any spelling, hard or symbolic link), a directory
  // or a disk is refused with access denied before anything is emptied.
  ReportOutput(platform::Env& env, std::string port,
               const std::vector<platform::FileIdentity>& keep = {});
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  // Raw bytes, as they are (text or printer codes).
  void Write(std::string_view bytes);
  // `text`, then CR LF.
  void Line(std::string_view text);
  // Hands what is held back to the port (a printer prints up to here).
  void Flush();
  // Flushes and closes. REQUIRES: open.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  [[noreturn]] void Fail(int dosError) const;

  std::string port_;
  std::unique_ptr<platform::File> file_;
  std::string pending_;  // bytes not yet handed to the port
};

}  // namespace reports
