// USAGE.LOG: see usage_log.h.
#include "shell/usage_log.h"

#include <memory>
#include <string>

#include "console/colours.h"
#include "console/text.h"
#include "platform/dos_error.h"
#include "platform/program_stop.h"

namespace shell {
namespace {

using namespace console::colours;

// Lines as a text reader counts them: every line end ends one, a last line
// without an end counts too, and an empty file counts as one line.
int CountLines(platform::File& file) {
  int64_t length = 0;
  int rc = file.Length(&length);
  if (rc != dos::kOk) platform::IoErrorStop("cannot read USAGE.LOG", rc);
  int lines = 0;
  bool pending = false;
  char buf[4096];
  for (int64_t offset = 0; offset < length;) {
    size_t got = 0;
    rc = file.ReadAt(offset, buf, sizeof buf, &got);
    if (rc != dos::kOk) platform::IoErrorStop("cannot read USAGE.LOG", rc);
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) {
      if (buf[i] == '\n') {
        ++lines;
        pending = false;
      } else if (buf[i] != '\r') {
        pending = true;
      }
    }
    offset += static_cast<int64_t>(got);
  }
  if (pending) ++lines;
  return lines == 0 ? 1 : lines;
}

}  // namespace

void LogUsage(console::Console& con) {
  platform::Env& env = con.Env();
  std::unique_ptr<platform::File> file;
  if (env.Open(kUsageLogName, platform::OpenMode::kRead, &file) != dos::kOk) {
    // The notice is drawn, not opened as a window: it stays until the main
    // screen is drawn over it.
    con.DrawFilledBox(25, 9, 55, 12, kYellow, kRed, console::kDoubleFrame);
    con.PutCentred(10, kYellow, kRed, "USAGE.LOG NOT FOUND");
    con.PutCentred(11, kYellow, kRed, "CREATING USAGE.LOG");
    int rc = env.Open(kUsageLogName, platform::OpenMode::kCreate, &file);
    if (rc != dos::kOk) platform::IoErrorStop("cannot create USAGE.LOG", rc);
  } else if (CountLines(*file) > UsageLogLimit) {
    con.OpenWindow(25, 9, 55, 13, kYellow, kRed, console::kDoubleFrame);
    con.PutCentredIn(25, 55, 11, kYellow, kRed, "OVER 50 RECORDS IN USAGE.LOG");
    con.Delay(2000);
    con.CloseWindow();
  }
  file.reset();
  int rc = env.Open(kUsageLogName, platform::OpenMode::kAppend, &file);
  platform::DateTime now = env.Now();
  std::string line =
      "Files accessed on " + console::DateText(now) + " at " + console::TimeText(now) + "\r\n";
  if (rc == dos::kOk) rc = file->Append(line.data(), line.size());
  if (rc == dos::kOk) rc = file->Close();
  if (rc != dos::kOk) platform::IoErrorStop("cannot write USAGE.LOG", rc);
}

}  // namespace shell
