// Power cuts and kills in the middle of a session: `audio` runs a script of
// adds, edits, deletes and song-title changes in-process, the disk freezes
// after its k-th change, and the files are made what a kill, a power cut or
// a power cut with torn writes leaves. The next start recovers; then every
// album whose record file had been committed is there under each of its
// keys with its songs, no album deleted before that commit is back, the
// check passes and nothing was fatal.
//
// DISCARIA_CRASH_LONG=1 crashes the longer session, and the start that
// recovers from a crash, after every operation, with more seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "catalog/power_cut_test_support.h"
#include "catalog/session_script_test_support.h"
#include "console/key_codes.h"
#include "shell/audio_rig.h"

namespace catalog {
namespace {

namespace fs = std::filesystem;

// ---- the wrapper itself ----

const char* ModeName(CrashMode mode) {
  switch (mode) {
    case CrashMode::kKill:
      return "kill";
    case CrashMode::kCommittedOnly:
      return "power cut";
    case CrashMode::kTornWrites:
      return "power cut with torn writes";
  }
  return "";
}

// A file's bytes as they are now, "(none)" when it is not there.
std::string Contents(PowerCutEnv& cut, const std::string& name) {
  std::unique_ptr<platform::File> f;
  if (cut.target()->Open(name, platform::OpenMode::kRead, &f) != 0) return "(none)";
  std::string bytes(4096, '\0');
  size_t got = 0;
  f->ReadAt(0, bytes.data(), bytes.size(), &got);
  bytes.resize(got);
  return bytes;
}

TEST(PowerCutEnv, KeepsWhatWasCommittedAndOfTheRestWhatTheModeSays) {
  // OLD.TXT committed with "old", then "new" written over it; NEW.TXT made,
  // written and committed, its directory not; GONE.TXT removed; in SUB,
  // MOVED.TXT renamed over KEPT.TXT and SUB committed; then, frozen, a
  // write to OLD.TXT that does not survive.
  struct Case {
    CrashMode mode;
    std::map<std::string, std::string> files;
  };
  const Case cases[] = {
      {CrashMode::kKill,
       {{"OLD.TXT", "new"},
        {"NEW.TXT", "made"},
        {"GONE.TXT", "(none)"},
        {"SUB\\KEPT.TXT", "moved"},
        {"SUB\\MOVED.TXT", "(none)"}}},
      {CrashMode::kCommittedOnly,
       {{"OLD.TXT", "old"},
        {"NEW.TXT", "(none)"},
        {"GONE.TXT", "gone"},
        {"SUB\\KEPT.TXT", "moved"},
        {"SUB\\MOVED.TXT", "(none)"}}},
  };
  for (const Case& c : cases) {
    console::TempDir dir;
    dir.Write("OLD.TXT", "old");
    dir.Write("GONE.TXT", "gone");
    fs::create_directory(dir.File("SUB"));
    dir.Write("SUB/KEPT.TXT", "kept");
    dir.Write("SUB/MOVED.TXT", "moved");
    platform::FakeEnv env(dir.Path());
    PowerCutEnv cut(env);
    std::unique_ptr<platform::File> old, made;
    ASSERT_EQ(cut.Open("OLD.TXT", platform::OpenMode::kReadWrite, &old), 0);
    old->WriteAt(0, "new", 3);
    ASSERT_EQ(cut.Open("NEW.TXT", platform::OpenMode::kCreate, &made), 0);
    made->WriteAt(0, "made", 4);
    made->Sync();
    ASSERT_EQ(cut.Remove("GONE.TXT"), 0);
    ASSERT_EQ(cut.Rename("SUB\\MOVED.TXT", "SUB\\KEPT.TXT"), 0);
    cut.CrashAfter(cut.Operations() + 1);
    ASSERT_EQ(cut.SyncDirectoryOf("SUB\\KEPT.TXT"), 0);
    EXPECT_TRUE(cut.Frozen());
    ASSERT_EQ(old->WriteAt(0, "xxx", 3), 0);
    cut.ApplyCrash(c.mode, 1);
    for (const auto& [name, bytes] : c.files) {
      EXPECT_EQ(Contents(cut, name), bytes) << ModeName(c.mode) << ": " << name;
    }
  }

  // Torn writes: a write over three sectors keeps some of them and leaves
  // the others as committed; nothing committed is lost.
  int torn = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    console::TempDir dir;
    dir.Write("F.DAT", std::string(1536, 'o'));
    platform::FakeEnv env(dir.Path());
    PowerCutEnv cut(env);
    std::unique_ptr<platform::File> f;
    ASSERT_EQ(cut.Open("F.DAT", platform::OpenMode::kReadWrite, &f), 0);
    f->WriteAt(0, std::string(1536, 'n').data(), 1536);
    cut.ApplyCrash(CrashMode::kTornWrites, seed);
    std::string bytes = Contents(cut, "F.DAT");
    ASSERT_EQ(bytes.size(), 1536u);
    for (int s = 0; s < 3; ++s) {
      std::string sector = bytes.substr(s * 512, 512);
      EXPECT_TRUE(sector == std::string(512, 'o') || sector == std::string(512, 'n'));
    }
    if (bytes != std::string(1536, 'o') && bytes != std::string(1536, 'n')) ++torn;
  }
  EXPECT_GT(torn, 5);
}

// ---- sessions crashed ----

// What the crashed run had done: the keys read when each record file was
// last committed and when the disk froze.
struct RunMarks {
  int64_t albumsCommitted = 0, songsCommitted = 0;
  int64_t frozenAt = -1;
};

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// `session` run with the disk frozen after `crashAfter` operations (never
// when negative). What the disk went through stays known, so that each kind
// of crash can be made of it in turn.
class CrashedSession {
 public:
  CrashedSession(const ScriptedSession& session, int64_t crashAfter) : crashAfter_(crashAfter) {
    PrepareSession(session, rig, script);
    cut_ = std::make_unique<PowerCutEnv>(rig.env);
    console::Console screen(*cut_, keys, rig.ticks);
    cut_->onCommit = [this](const std::string& path) {
      if (EndsWith(path, "/DISCARIA.DAT")) marks.albumsCommitted = keys.keysRead;
      if (EndsWith(path, "/AUDTITLE.DAT")) marks.songsCommitted = keys.keysRead;
    };
    cut_->onFreeze = [this] { marks.frozenAt = keys.keysRead; };
    cut_->CrashAfter(crashAfter);
    rig.RunAudio(screen);
    operations = cut_->Operations();
  }

  // Makes the rig's directory what a crash of `mode` leaves.
  void Crash(CrashMode mode, uint32_t seed) {
    cut_->ApplyCrash(mode, seed);
    mode_ = mode;
    seed_ = seed;
  }

  // The start after the crash: the recovery, a key for its window, F9; then
  // what survived is checked.
  void ExpectRecovered(Figures& figures) {
    SCOPED_TRACE(std::string(ModeName(mode_)) + " after operation " + std::to_string(crashAfter_) +
                 " of the session, seed " + std::to_string(seed_) + ", " +
                 std::to_string(marks.frozenAt) + " keys read");
    const CatalogueContents found = RecoveringStart(rig, figures);
    const int64_t lastKey = marks.frozenAt < 0 ? script.Keys() : marks.frozenAt;
    switch (mode_) {
      case CrashMode::kKill: {
        // Every change of a key before the last one read is done.
        const int64_t done = std::max<int64_t>(lastKey - 1, 0);
        ExpectSurvivors(found, script, done, done, lastKey, figures);
        break;
      }
      case CrashMode::kCommittedOnly:
        // The song-title records name their albums by key: the song file is
        // never committed ahead of the album file.
        EXPECT_LE(marks.songsCommitted, marks.albumsCommitted);
        // Exactly what the record files held at their last commits.
        EXPECT_EQ(found.albums, ContentsOf(script.After(marks.albumsCommitted)).albums);
        EXPECT_EQ(found.songs, ContentsOf(script.After(marks.songsCommitted)).songs);
        [[fallthrough]];
      case CrashMode::kTornWrites:
        ExpectSurvivors(found, script, marks.albumsCommitted, marks.songsCommitted, lastKey,
                        figures);
        break;
    }
  }

  CatalogRig rig;
  KeyCountingBackend keys{rig.env};
  SessionScript script{keys};
  RunMarks marks;
  int64_t operations = 0;  // all of them when the session ran to its end

 private:
  int64_t crashAfter_;
  std::unique_ptr<PowerCutEnv> cut_;
  CrashMode mode_ = CrashMode::kKill;
  uint32_t seed_ = 0;
};

// Crashes `session` after operation 1, 1 + stride, ... to its last, in
// each of `modes`, each with `seeds` seeds (the torn writes' draws), and
// checks each start after.
Figures Sweep(const ScriptedSession& session, int64_t stride,
              std::initializer_list<CrashMode> modes, int seeds) {
  Figures figures;
  const int64_t total = CrashedSession(session, -1).operations;
  for (int64_t k = 1; k <= total && !::testing::Test::HasFailure(); k += stride) {
    CrashedSession run(session, k);
    for (CrashMode mode : modes) {
      for (int s = 0; s < (mode == CrashMode::kTornWrites ? seeds : 1); ++s) {
        run.Crash(mode, static_cast<uint32_t>(k * 7919 + s));
        run.ExpectRecovered(figures);
      }
    }
  }
  std::printf("%lld operations; %d trials, %d repaired, %lld albums checked, %lld lost\n",
              static_cast<long long>(total), figures.trials, figures.repaired,
              static_cast<long long>(figures.albumsChecked),
              static_cast<long long>(figures.albumsLost));
  return figures;
}

bool LongRun() {
  const char* v = std::getenv("DISCARIA_CRASH_LONG");
  return v != nullptr && *v != '\0' && *v != '0';
}

// A new catalogue: adds with and without songs, a keyed edit of an album
// with songs, both ways of F7, new songs, a comment, songs emptied.
const ScriptedSession kShortSession{{}, [](SessionScript& s, const std::vector<int>&) {
                                      s.Create();
                                      int a = s.AddWithSongs(MadeUpAlbum(1), MadeUpSongs(1, 3));
                                      int b = s.Add(MadeUpAlbum(2));
                                      int c = s.Add(MadeUpAlbum(3));
                                      s.EditKeys(a, MadeUpAlbum(101));
                                      s.DeleteShown(b);
                                      int d = s.Add(MadeUpAlbum(4));
                                      s.Add(MadeUpAlbum(5));
                                      s.SetSongs(c, MadeUpSongs(3, 2));
                                      s.EditComment(d, "MINT");
                                      s.DeleteByTitle(c, d);
                                      s.SetSongs(a, {});
                                      s.Add(MadeUpAlbum(6));
                                      s.Quit();
                                    }};

TEST(PowerCut, ASessionOnANewCatalogueCrashedAfterEveryOperation) {
  Figures f = Sweep(kShortSession, 1,
                    {CrashMode::kKill, CrashMode::kCommittedOnly, CrashMode::kTornWrites}, 1);
  EXPECT_EQ(f.albumsLost, 0);
}

// Seventy albums with songs for a few (two levels in the title index), then
// three dozen changes of every kind.
ScriptedSession LongSession() {
  ScriptedSession session;
  for (int n = 0; n < 70; ++n) {
    session.existing.push_back(
        {MadeUpAlbum(n), n % 10 == 0 ? MadeUpSongs(n, 4) : std::vector<std::string>{}});
  }
  session.keys = [](SessionScript& s, const std::vector<int>& old) {
    for (int n = 0; n < 12; ++n) {
      int added = n % 4 == 0 ? s.AddWithSongs(MadeUpAlbum(200 + n), MadeUpSongs(200 + n, 2))
                             : s.Add(MadeUpAlbum(200 + n));
      if (n % 3 == 0) s.EditKeys(old[n * 5], MadeUpAlbum(300 + n));
      if (n % 3 == 1) s.DeleteShown(old[n * 5 + 1]);
      if (n % 3 == 2) s.DeleteByTitle(old[n * 5 + 2], added);
      if (n % 4 == 1) s.SetSongs(old[n * 5 + 3], MadeUpSongs(400 + n, 5));
      if (n % 4 == 3) s.SetSongs(old[(n / 4) * 10], {});
      if (n % 2 == 0) s.EditComment(added, "COPY " + std::to_string(n) + " SIGNED");
    }
    s.Quit();
  };
  return session;
}

TEST(PowerCut, ALongerSessionOnSeventyAlbumsCrashedAtAStride) {
  const bool all = LongRun();
  Figures f =
      Sweep(LongSession(), all ? 1 : 7,
            {CrashMode::kKill, CrashMode::kCommittedOnly, CrashMode::kTornWrites}, all ? 4 : 2);
  EXPECT_EQ(f.albumsLost, 0);
}

// A crash during the start that recovers from a crash (in the check, the
// copy, the repair or the close after it) loses nothing that the first
// crash left: the start after it finds the same albums.
TEST(PowerCut, ACrashDuringTheRecoveryLosesNothingTheFirstCrashLeft) {
  const ScriptedSession session = LongSession();
  Figures figures;
  struct First {
    int64_t after;
    CrashMode mode;
    uint32_t seed;
  };
  for (const First& first :
       {First{100, CrashMode::kCommittedOnly, 0}, First{60, CrashMode::kTornWrites, 60}}) {
    CrashedSession run(session, first.after);
    // The recovering start crashed after `k` operations (never: < 0) as
    // `mode` says, then the next start; the operations of the first.
    auto recoveryCrashed = [&](int64_t k, CrashMode mode) {
      run.Crash(first.mode, first.seed);  // the directory as the first crash left it
      PowerCutEnv cut(run.rig.env);
      KeyCountingBackend keys(run.rig.env);
      keys.PushKeys({'y', console::kF9});
      console::Console screen(cut, keys, run.rig.ticks);
      cut.CrashAfter(k);
      run.rig.RunAudio(screen);
      cut.ApplyCrash(mode, static_cast<uint32_t>(k));
      SCOPED_TRACE(std::string("then a ") + ModeName(mode) + " after operation " +
                   std::to_string(k) + " of the recovering start");
      run.ExpectRecovered(figures);
      return cut.Operations();
    };
    const int64_t total = recoveryCrashed(-1, CrashMode::kKill);
    for (int64_t k = 1; k <= total && !HasFailure(); k += LongRun() ? 1 : 5) {
      for (CrashMode mode : {CrashMode::kKill, CrashMode::kCommittedOnly, CrashMode::kTornWrites}) {
        recoveryCrashed(k, mode);
      }
    }
    std::printf("recovery: %lld operations\n", static_cast<long long>(total));
  }
  std::printf("%d trials, %d repaired, %lld albums checked, %lld lost\n", figures.trials,
              figures.repaired, static_cast<long long>(figures.albumsChecked),
              static_cast<long long>(figures.albumsLost));
  EXPECT_EQ(figures.albumsLost, 0);
}

}  // namespace
}  // namespace catalog
