// I/O faults in the middle of a session: `audio` runs a script of adds,
// edits, deletes, song-title changes, flushes and the close, and the n-th
// read, write, commit or open fails (a full disk, a failing disk, a file
// system turned read-only) or a write is cut short. The program must end in
// the store's fatal report or the I/O error stop with its message, never
// crash or hang; the next start recovers every album saved before the fault.
#include <gtest/gtest.h>

#include <cstdio>

#include "catalog/io_fault_test_support.h"
#include "catalog/session_script_test_support.h"
#include "console/key_codes.h"
#include "platform/dos_error.h"

namespace catalog {
namespace {

// Arms the faults when the program first waits for a key: the catalogue is
// open and the session begins. Notes the keys read when the store's fatal
// report first shows, and the line with its code.
class SessionBackend : public KeyCountingBackend {
 public:
  SessionBackend(platform::FakeEnv& env, IoFaultEnv& faults)
      : KeyCountingBackend(env), faults_(faults) {}
  console::Key ReadKey(int64_t timeoutMs) override {
    faults_.Arm();
    return KeyCountingBackend::ReadKey(timeoutMs);
  }
  void Present(const console::CellBuffer& screen, int, int, console::CursorShape) override {
    if (reportKey < 0 && screen.RowBytes(18).find("Vantrex Error") != std::string::npos) {
      reportKey = keysRead;
      reportCodeLine = screen.RowBytes(20);
    }
  }
  int64_t reportKey = -1;
  std::string reportCodeLine;

 private:
  IoFaultEnv& faults_;
};

// Eight albums, two with songs; then adds (the fifth save flushes), a keyed
// edit of an album with songs, a comment, both ways of F7, songs set and
// emptied, and F9.
ScriptedSession FaultSession() {
  ScriptedSession session;
  for (int n = 0; n < 8; ++n) {
    session.existing.push_back(
        {MadeUpAlbum(n), n % 4 == 0 ? MadeUpSongs(n, 3) : std::vector<std::string>{}});
  }
  session.keys = [](SessionScript& s, const std::vector<int>& old) {
    int a = s.Add(MadeUpAlbum(20));
    s.EditKeys(old[0], MadeUpAlbum(30));
    s.EditComment(old[1], "SIGNED");
    s.DeleteShown(old[2]);
    int b = s.AddWithSongs(MadeUpAlbum(21), MadeUpSongs(21, 2));
    s.DeleteByTitle(old[4], a);
    s.Add(MadeUpAlbum(22));
    s.Add(MadeUpAlbum(23));  // the fifth save
    s.SetSongs(old[3], MadeUpSongs(33, 4));
    s.SetSongs(b, {});
    s.EditKeys(old[5], MadeUpAlbum(35));
    s.Quit();
  };
  return session;
}

// How the faulted runs ended.
struct Endings {
  int fatalReports = 0;  // the store's report, VANTREX.ERR
  int ioErrorStops = 0;  // the I/O error stop's message
  int startStops = 0;    // the start's own stops (">> SCREEN FILE NOT FOUND <<", ...)
  int ranThrough = 0;    // the failure did no harm: the session ran to its end
};

// Whether the screen as the program left it holds `text`.
bool OnScreen(const console::Console& con, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (con.Screen().RowBytes(row).find(text) != std::string::npos) return true;
  }
  return false;
}

struct Trial {
  IoFaultEnv::Fault fault;
  bool fromStart = false;  // counted from the start of the program, not of the session
};

// Runs the session with the trial's fault, checks how the program ended and
// what the next start finds. False when the fault was never reached.
bool RunFaulted(const ScriptedSession& session, const Trial& trial, Figures& figures,
                Endings& endings, std::array<int64_t, IoFaultEnv::kOperations>* counts = nullptr) {
  const IoFaultEnv::Fault& fault = trial.fault;
  CatalogRig rig;
  IoFaultEnv faults(&rig.env);
  SessionBackend keys(rig.env, faults);
  SessionScript script(keys);
  PrepareSession(session, rig, script);
  faults.Inject(fault);
  if (trial.fromStart) faults.Arm();
  int64_t faultKey = -1;
  faults.onFault = [&] { faultKey = keys.keysRead; };
  console::Console screen(faults, keys, rig.ticks);
  testing::internal::CaptureStderr();
  const int code = rig.RunAudio(screen);
  const std::string message = testing::internal::GetCapturedStderr();
  if (counts) {
    for (int op = 0; op < IoFaultEnv::kOperations; ++op) {
      (*counts)[op] = faults.Count(static_cast<IoFaultEnv::Operation>(op));
    }
  }
  if (!faults.Injected()) return false;

  SCOPED_TRACE("operation " + std::to_string(fault.operation) + " number " +
               std::to_string(fault.n) + " failing with " + std::to_string(fault.code) +
               " (lasting " + std::to_string(fault.lasting) + "), " + std::to_string(faultKey) +
               " keys read");
  const std::string codeText = std::to_string(fault.code);
  // The key being handled when the program stopped; every change of a key
  // before it is saved.
  int64_t stopKey = keys.keysRead;
  if (keys.reportKey >= 0) {
    ++endings.fatalReports;
    stopKey = keys.reportKey;
    // The report waits for a key; a script that has ended reads as the
    // terminal gone, whose stop ends the program after the report's exit.
    EXPECT_TRUE(code == 0 || (stopKey == script.Keys() && code == 129)) << code;
    EXPECT_NE(keys.reportCodeLine.find(codeText + ": "), std::string::npos) << keys.reportCodeLine;
    rig.env.Remove("VANTREX.ERR");
  } else if (message.rfind("DISCARIA: ", 0) == 0) {
    ++endings.ioErrorStops;
    EXPECT_EQ(code, fault.code) << message;
    EXPECT_NE(message.find("(DOS error " + codeText + ")"), std::string::npos) << message;
  } else if (trial.fromStart && (OnScreen(screen, "SCREEN FILE NOT FOUND") ||
                                 OnScreen(screen, "AUDIO.CFG FILE IS MISSING") ||
                                 OnScreen(screen, "CANNOT CREATE FILES"))) {
    ++endings.startStops;
    EXPECT_EQ(code, 0);
  } else {
    ++endings.ranThrough;
    EXPECT_EQ(code, 0) << message;
    stopKey = script.Keys() + 1;  // past the end: everything must be there
  }

  const CatalogueContents found = RecoveringStart(rig, figures);
  const int64_t saved = std::max<int64_t>(stopKey - 1, 0);
  ExpectSurvivors(found, script, saved, saved, stopKey, figures);
  return true;
}

TEST(IoFault, EveryFailedReadWriteCommitOrOpenEndsInAReportAndLosesNoSavedAlbum) {
  struct Case {
    const char* what;
    IoFaultEnv::Operation operation;
    int code;
    IoFaultEnv::Lasting lasting;
    int stride;  // every n-th operation of the kind fails in turn
    bool fromStart;
  };
  const Case cases[] = {
      {"the disk full", IoFaultEnv::kWrite, dos::kDiskWriteError, IoFaultEnv::kEveryOneAfter, 1},
      {"a write cut short", IoFaultEnv::kWrite, dos::kDiskWriteError, IoFaultEnv::kCutShort, 1},
      {"the file system turned read-only", IoFaultEnv::kWrite, dos::kAccessDenied,
       IoFaultEnv::kEveryOneAfter, 1},
      {"a read failing", IoFaultEnv::kRead, dos::kDiskReadError, IoFaultEnv::kOnce, 1},
      {"a commit failing", IoFaultEnv::kCommit, dos::kDiskWriteError, IoFaultEnv::kOnce, 1},
      // The session itself opens nothing: the files are opened at the start.
      {"an open refused", IoFaultEnv::kOpen, dos::kAccessDenied, IoFaultEnv::kOnce, 1, true},
  };
  const ScriptedSession session = FaultSession();
  Figures figures;
  Endings endings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Figures unfaulted;
    Endings none;
    std::array<int64_t, IoFaultEnv::kOperations> counts{};
    RunFaulted(session, {{c.operation, -1, 0}, c.fromStart}, unfaulted, none, &counts);
    for (int64_t n = 1; n <= counts[c.operation] && !HasFailure(); n += c.stride) {
      EXPECT_TRUE(RunFaulted(session, {{c.operation, n, c.code, c.lasting}, c.fromStart}, figures,
                             endings));
    }
    std::printf("%s: %lld operations\n", c.what, static_cast<long long>(counts[c.operation]));
  }
  std::printf(
      "%d faults injected: %d fatal reports, %d I/O error stops, %d stops at the start, "
      "%d runs through; %d repaired, %lld albums checked, %lld lost\n",
      figures.trials, endings.fatalReports, endings.ioErrorStops, endings.startStops,
      endings.ranThrough, figures.repaired, static_cast<long long>(figures.albumsChecked),
      static_cast<long long>(figures.albumsLost));
  EXPECT_EQ(figures.albumsLost, 0);
}

// The terminal closed while the fatal report waits for its key: the
// catalogue is still closed the report's way, the open marker kept, so that
// the next start checks it.
TEST(IoFault, ATerminalClosedOverTheFatalReportLeavesTheCatalogueToBeChecked) {
  CatalogRig rig;
  rig.Seed({MadeUpAlbum(1)});
  IoFaultEnv faults(&rig.env);
  faults.Inject({IoFaultEnv::kWrite, 1, dos::kDiskWriteError});  // the new album's record
  SessionBackend keys(rig.env, faults);
  keys.PushKey(console::kF2);
  keys.PushText("ABBEY ROAD");
  keys.PushKey(console::kF10);  // and no key for the report
  console::Console screen(faults, keys, rig.ticks);
  EXPECT_EQ(rig.RunAudio(screen), 129);
  ASSERT_TRUE(faults.Injected());
  EXPECT_TRUE(rig.dir.Exists("DISCARIA.OPN"));
  rig.env.Remove("VANTREX.ERR");
  Figures figures;
  CatalogueContents found = RecoveringStart(rig, figures);
  EXPECT_EQ(found.albums, (std::multiset<AlbumFields>{FieldsOf(MadeUpAlbum(1))}));
}

}  // namespace
}  // namespace catalog
