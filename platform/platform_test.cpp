// DOS names, files with DOS error numbers, the timer tick on fake time, and
// the program-stop mechanism.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/fake_env.h"
#include "platform/io_status.h"
#include "platform/program_stop.h"
#include "platform/signals.h"
#include "platform/ticks.h"

namespace platform {
namespace {

// Creates a fresh directory with mkdtemp and removes it, with all its contents, when the test
// ends.
class TempDirectory {
 public:
  TempDirectory() {
    std::string buf = "/tmp/discaria-platform-XXXXXX";
    path_ = mkdtemp(buf.data());
  }
  ~TempDirectory() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Existing components are matched without regard to case and take their real spelling
// ("music/Rock"). A component that does not exist is kept as given. Any drive letter maps to the
// Linux root. A trailing separator is dropped, and an empty name stays empty.
TEST(DosNames, DrivesSeparatorsAndCaseInsensitiveMatching) {
  TempDirectory tmp;
  std::filesystem::create_directories(tmp.Path() + "/music/Rock");
  std::ofstream(tmp.Path() + "/music/Rock/discaria.dat") << "x";
  const std::string& base = tmp.Path();
  struct Case {
    std::string dos, linux;
  };
  for (const Case& c : {
           Case{"MUSIC\\ROCK\\DISCARIA.DAT", base + "/music/Rock/discaria.dat"},
           Case{"music/rock/NEW.NDX", base + "/music/Rock/NEW.NDX"},
           Case{"AUDIO.CFG", base + "/AUDIO.CFG"},
           Case{"C:" + base + "/MUSIC/", base + "/music"},
           Case{"c:\\", "/"},
           Case{"D:\\tmp", "/tmp"},
           Case{"", ""},
       }) {
    EXPECT_EQ(MapDosName(c.dos, base), c.linux) << c.dos;
  }
}

// A missing directory in the path gives kFileNotFound. A regular file used as a directory gives
// kPathNotFound. Opening a directory is refused by OpenFile's fstat check. A failed Open leaves
// the pointer null.
TEST(Files, OpenFailuresGiveDosNumbers) {
  TempDirectory tmp;
  PosixEnv env(tmp.Path());
  std::unique_ptr<File> f;
  EXPECT_EQ(env.Open("MISSING.DAT", OpenMode::kReadWrite, &f), dos::kFileNotFound);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(env.Open("NODIR\\X.DAT", OpenMode::kCreate, &f), dos::kFileNotFound);
  std::ofstream(tmp.Path() + "/plain") << "x";
  EXPECT_EQ(env.Open("PLAIN\\X.DAT", OpenMode::kCreate, &f), dos::kPathNotFound);
  std::filesystem::create_directory(tmp.Path() + "/adir");
  EXPECT_EQ(env.Open("ADIR", OpenMode::kRead, &f), dos::kAccessDenied);
}

// Reading 10 bytes at offset 4 of a 6-byte file succeeds with got 2. A second Close finds the
// descriptor already gone. The append then lands after the 6 bytes, giving 8.
TEST(Files, ShortReadsReportTheCountAndWritesAppend) {
  TempDirectory tmp;
  PosixEnv env(tmp.Path());
  std::unique_ptr<File> f;
  ASSERT_EQ(env.Open("DATA.BIN", OpenMode::kCreate, &f), dos::kOk);
  ASSERT_EQ(f->WriteAt(0, "abcdef", 6), dos::kOk);
  char buf[10];
  size_t got = 99;
  ASSERT_EQ(f->ReadAt(4, buf, 10, &got), dos::kOk);
  EXPECT_EQ(got, 2u);
  ASSERT_EQ(f->Sync(), dos::kOk);
  ASSERT_EQ(f->Close(), dos::kOk);
  EXPECT_EQ(f->Close(), dos::kInvalidHandle);
  ASSERT_EQ(env.Open("data.bin", OpenMode::kAppend, &f), dos::kOk);  // any case
  ASSERT_EQ(f->Append("gh", 2), dos::kOk);
  int64_t length = 0;
  ASSERT_EQ(f->Length(&length), dos::kOk);
  EXPECT_EQ(length, 8);
  EXPECT_TRUE(env.FileExists("Data.Bin"));
  EXPECT_FALSE(env.FileExists("OTHER.BIN"));
}

// IoStatus follows whichever call came last, even a second Close on the same file.
TEST(Files, IoStatusTellsHowTheLastOperationEnded) {
  TempDirectory tmp;
  PosixEnv env(tmp.Path());
  std::unique_ptr<File> f;
  env.Open("MISSING.DAT", OpenMode::kRead, &f);
  EXPECT_EQ(IoStatus(), dos::kFileNotFound);
  ASSERT_EQ(env.Open("NEW.DAT", OpenMode::kCreate, &f), dos::kOk);
  EXPECT_EQ(IoStatus(), 0);
  f->Close();
  f->Close();
  EXPECT_EQ(IoStatus(), dos::kInvalidHandle);
}

// The directory is the base without its leading slash, with backslashes. Root gives "". Any drive
// letter other than C is invalid, and drive 0 means the default drive.
TEST(Environment, CurrentDriveAndDirectory) {
  TempDirectory tmp;
  PosixEnv env(tmp.Path());
  std::string dir;
  EXPECT_EQ(env.CurrentDrive(), 'C');
  ASSERT_EQ(env.CurrentDirectory('C', &dir, 200), dos::kOk);
  std::string expected = tmp.Path().substr(1);
  for (char& c : expected) c = c == '/' ? '\\' : c;
  EXPECT_EQ(dir, expected);
  PosixEnv root("/");
  ASSERT_EQ(root.CurrentDirectory('C', &dir, 16), dos::kOk);
  EXPECT_EQ(dir, "");
  EXPECT_EQ(root.CurrentDirectory('E', &dir, 16), dos::kInvalidDrive);
  EXPECT_EQ(root.CurrentDirectory(0, &dir, 16), dos::kOk);  // the default drive
}

// The 28-character path fits in 28. With room 16 it becomes "..." plus its last 13 characters.
// With room 27 it becomes "..." plus its last 24.
TEST(Environment, ALongCurrentDirectoryIsShortenedFromTheLeft) {
  PosixEnv env("/home/someone/music/catalogue");
  std::string dir;
  ASSERT_EQ(env.CurrentDirectory('C', &dir, 16), dos::kOk);
  EXPECT_EQ(dir, "...sic\\catalogue");
  ASSERT_EQ(env.CurrentDirectory('C', &dir, 28), dos::kOk);
  EXPECT_EQ(dir, "home\\someone\\music\\catalogue");  // fits as it is
  ASSERT_EQ(env.CurrentDirectory('C', &dir, 27), dos::kOk);
  EXPECT_EQ(dir, "...\\someone\\music\\catalogue");
}

// Without a handler no tick is pending (-1). One second holds 18 whole ticks. Clearing the handler
// stops counting even though time moves on.
TEST(Ticks, EighteenPointTwoTicksASecondOnFakeTime) {
  TempDirectory tmp;
  FakeEnv env(tmp.Path());
  TickSource ticks(env);
  EXPECT_EQ(ticks.MsUntilNextTick(), -1);
  int count = 0;
  ticks.SetHandler([&] { ++count; });
  EXPECT_EQ(ticks.MsUntilNextTick(), 55);
  env.Advance(1000);
  ticks.Pump();
  EXPECT_EQ(count, 18);
  env.Advance(99000);
  ticks.Pump();
  EXPECT_EQ(count, 1820);  // 100 s at 18.2065 Hz
  ticks.SetHandler(nullptr);
  env.Advance(1000);
  ticks.Pump();
  EXPECT_EQ(count, 1820);
}

// Procedures run latest first. The one that calls StopProgram(7) does not change the exit code 5
// or stop the others. The list is empty after the run, and Remove withdraws a procedure before it
// can run.
TEST(ProgramStop, ExitProceduresRunLatestFirstOnEveryWayOut) {
  std::string order;
  ExitProcedures exits;
  exits.Add([&] { order += "terminal "; });
  ExitProcedures::Id files = exits.Add([&] { order += "files "; });
  exits.Add([&] { order += "clock "; });
  exits.Add([&] { StopProgram(7); });  // a failing procedure ends only itself
  int code = RunProgram(exits, [] { IoErrorStop("cannot write AUDIO.CFG", 5); });
  EXPECT_EQ(code, 5);
  EXPECT_EQ(order, "clock files terminal ");
  EXPECT_TRUE(exits.Empty());

  order.clear();
  files = exits.Add([&] { order += "files "; });
  exits.Remove(files);
  exits.Add([&] { order += "clock "; });
  EXPECT_EQ(RunProgram(exits, [] {}), 0);
  EXPECT_EQ(order, "clock ");
}

// The DOS error number becomes the exit code. The message joins the program name, the text, the
// error's wording and its number.
TEST(ProgramStop, IoErrorStopNamesTheFileAndTheError) {
  try {
    IoErrorStop("cannot write AUDIO.CFG", dos::kAccessDenied);
    FAIL();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.ExitCode(), 5);
    EXPECT_EQ(stop.Message(), "DISCARIA: cannot write AUDIO.CFG: File access denied (DOS error 5)");
  }
}

// The pending signal is cleared before and after, so this process-wide state cannot leak into
// other tests. A signal gives exit code 128 plus its number, and the exit procedures still run.
TEST(Signals, APendingStopSignalEndsThroughTheStopPath) {
  ClearStopSignal();
  ThrowIfStopSignal();  // nothing pending
  RaiseStopSignal(SIGTERM);
  ExitProcedures exits;
  bool closed = false;
  exits.Add([&] { closed = true; });
  EXPECT_EQ(RunProgram(exits, [] { ThrowIfStopSignal(); }), 128 + SIGTERM);
  EXPECT_TRUE(closed);
  ClearStopSignal();
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The second lock is refused even within one process, because each LockDirectoryOf opens its own
// descriptor for flock. Releasing the first lock lets the next succeed, and a missing directory
// gives kPathNotFound.
TEST(Locks, ASecondLockOnTheSameDirectoryIsRefused) {
  TempDirectory tmp;
  PosixEnv env(tmp.Path());
  std::unique_ptr<FileLock> first, second;
  ASSERT_EQ(env.LockDirectoryOf("DISCARIA.DAT", &first), dos::kOk);
  EXPECT_EQ(env.LockDirectoryOf("DISCARIA.DAT", &second), dos::kSharingViolation);
  first.reset();
  EXPECT_EQ(env.LockDirectoryOf("DISCARIA.DAT", &second), dos::kOk);
  EXPECT_EQ(env.LockDirectoryOf("NOWHERE\\DISCARIA.DAT", &first), dos::kPathNotFound);
}

}  // namespace
}  // namespace platform
