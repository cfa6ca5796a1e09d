// Everything a test needs to run a program in-process: a fresh temporary
// directory (removed afterwards), fake time, the timer tick, the headless
// backend, a console, and the exit procedures of the run.
//
//   console::HeadlessRig rig;
//   rig.backend.PushText("Q");
//   int code = rig.Run([&] { setup::RunDiscprep(rig.con); });
//   EXPECT_EQ(rig.RowText(25), "...");
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "console/headless_backend.h"
#include "platform/fake_env.h"
#include "platform/program_stop.h"
#include "platform/ticks.h"

namespace console {

// A directory under $TMPDIR (or /tmp), removed with its contents when the
// object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  // Path of `name` inside the directory.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Whole contents of a file in it ("" when missing); writes one.
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

struct HeadlessRig {
  HeadlessRig();

  TempDir dir;
  platform::FakeEnv env;
  platform::TickSource ticks;
  HeadlessBackend backend;
  Console con;
  platform::ExitProcedures exits;

  // Runs `body` as a program run (RunProgram): the exit code.
  int Run(const std::function<void()>& body);
  // Row `row` of the live screen as its 80 character bytes.
  std::string RowText(int row) const { return con.Screen().RowBytes(row); }
  // Columns col..col+len-1 of a row.
  std::string TextAt(int col, int row, int len) const { return RowText(row).substr(col - 1, len); }
  uint8_t AttrAt(int col, int row) const { return con.Screen().At(col, row).attr; }
};

}  // namespace console
