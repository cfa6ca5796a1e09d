// The fatal report: the window's cells and colours, the lines of
// VANTREX.ERR on fake time, the operation names of nested calls, the report
// file that cannot be created, the start-up memory check, the exit procedure
// run even when the wait for the key ends in a stop, and its re-entry guard.
#include <filesystem>

#include "console/headless_rig.h"
#include "store/test_support.h"

namespace store {
namespace {

// Fixture whose tests run a Store inside the headless rig and then check what the fatal report
// left on the rig's screen, in its tones and in VANTREX.ERR.
class StoreErrorTest : public ::testing::Test {
 protected:
  // Runs `body` on a fresh store with the rig's console, one key scripted.
  int RunWithStore(const std::function<void(Store&)>& body) {
    // The key is queued before Run so that the report's wait for a key finds it. Without a key the
    // wait ends in a stop instead, as the hang-up test below shows.
    rig.backend.PushKey('x');
    return rig.Run([&] {
      Store s(rig.env, &rig.con);
      // Each test counts the runs of the exit procedure so it can check that the report ran it
      // exactly once.
      s.StoreErrorExit = [&] { exitRuns++; };
      body(s);
    });
  }
  // Splits the report at each CR LF. For example, "A\r\n\r\nB\r\n" gives {"A", "", "B"}, and start
  // ends at 9, the text's size.
  std::vector<std::string> ReportLines() {
    std::string text = rig.dir.Read("VANTREX.ERR");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    // A last fragment without CR LF leaves start short of the size, so it fails here instead of
    // silently dropping from the lines.
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
  }

  console::HeadlessRig rig;
  int exitRuns = 0;
};

TEST_F(StoreErrorTest, RecordSizeMismatchShowsTheWindowAndWritesTheReport) {
  std::string name = "ALBUMS.DAT";
  int code = RunWithStore([&](Store& s) {
    DataFile f;
    s.MakeFile(f, name, 272);
    std::vector<uint8_t> rec(272);
    int32_t r = 0;
    for (int i = 0; i < 4; ++i) s.AddRec(f, r, rec.data());  // 1360 bytes: record 0 reads at 905
    s.CloseFile(f);
    // Reopening with record size 905 instead of the 272 it was made with raises error 1003, which
    // names record 0.
    s.OpenFile(f, name, 905);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(exitRuns, 1);
  EXPECT_TRUE(rig.backend.ScriptEnded());  // the key was waited for
  // The report sounds exactly one tone, of 220 Hz for 200 ms.
  ASSERT_EQ(rig.backend.Tones().size(), 1u);
  EXPECT_EQ(rig.backend.Tones()[0].hz, 220);
  EXPECT_EQ(rig.backend.Tones()[0].ms, 200);

  // The time fields are printed without zero padding, and the file line and record line come
  // before the operation name.
  std::vector<std::string> expected = {
      "Vantrex Fatal Error generated at  9:5:3 3/7/2026",
      "",
      "Error 1003: Data File created with different record size",
      "",
      "File: ALBUMS.DAT",
      "Record: 0",
      "",
      "Error occured in procedure/function OpenFile",
  };
  EXPECT_EQ(ReportLines(), expected);

  // The top border covers columns 5..75 (71 cells). The 15-character title replaces the cells from
  // offset 27, so it starts at column 32.
  std::string top = "\xC9" + std::string(69, '\xCD') + "\xBB";
  top.replace(32 - 5, 15, " Vantrex Error ");
  EXPECT_EQ(rig.TextAt(5, 18, 71), top);
  // Only the two side cells at columns 5 and 75 are checked on the inner rows 19..22.
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(rig.TextAt(5, row, 1), "\xBA") << row;
    EXPECT_EQ(rig.TextAt(75, row, 1), "\xBA") << row;
  }
  EXPECT_EQ(rig.TextAt(5, 23, 71), "\xC8" + std::string(69, '\xCD') + "\xBC");
  std::string codeLine = "1003: Data File created with different record size";
  // The text starts two cells into the window, at column 8, and is padded with blanks to the 69
  // inner cells (67 minus the text's length).
  EXPECT_EQ(rig.TextAt(6, 20, 69), "  " + codeLine + std::string(67 - codeLine.size(), ' '));
  std::string closing = "See VANTREX.ERR for more information";
  // The closing line is centred: column 6 + 33 minus half its 36 characters, which is 21. The
  // unwritable-report test uses the same rule with 39 characters, halved to 19.
  EXPECT_EQ(rig.TextAt(6 + 33 - 18, 22, 36), closing);
  EXPECT_EQ(rig.TextAt(6, 22, 15), std::string(15, ' '));
  // Every cell of the window, rows 18..23 and columns 5..75, carries one attribute.
  for (int row = 18; row <= 23; ++row) {
    for (int col = 5; col <= 75; ++col) EXPECT_EQ(rig.AttrAt(col, row), 0x0F) << col << "," << row;
  }
  // Row 24, just below the window, stays blank with its own attribute, so the window does not
  // reach past row 23.
  EXPECT_EQ(rig.RowText(24), std::string(80, ' '));
  EXPECT_EQ(rig.AttrAt(1, 24), 0x07);
}

TEST_F(StoreErrorTest, NestedPageReadFailureNamesBothOperations) {
  // Wraps the rig's environment so that reads can be made to fail after the index is built.
  FaultEnv faults(&rig.env);
  rig.backend.PushKey('x');
  int code = rig.Run([&] {
    Store s(faults, &rig.con);
    IndexFile x;
    s.MakeIndex(x, "TITLE.NDX", 4, false);
    for (int n = 1; n <= 57; ++n) {
      std::string key = NumberKey(n);
      s.AddKey(x, n, key);
    }
    s.CloseIndex(x);
    s.OpenIndex(x, "TITLE.NDX", 4, false);
    // The limit is set only after reopening, so building and closing the index read normally and
    // only FindKey's page reads fail.
    faults.failReadsFrom = 733;  // every page
    int32_t d = 0;
    std::string key = NumberKey(5);
    s.FindKey(x, d, key);
  });
  EXPECT_EQ(code, 0);
  // Both names appear because OperationName stores the first name at depth 1 as the outer
  // operation and deeper names as the inner one. Here GetRec runs inside FindKey.
  std::vector<std::string> expected = {
      "Vantrex Fatal Error generated at  9:5:3 3/7/2026",
      "",
      "Error 100: Disk read error",
      "",
      "File: TITLE.NDX",
      "Record: 3",
      "",
      "Error occured in procedure/function GetRec",
      "As a result from a call to FindKey",
  };
  EXPECT_EQ(ReportLines(), expected);
}

TEST_F(StoreErrorTest, CodeWithoutTextShowsTheNumberAlone) {
  int code = RunWithStore([&](Store& s) {
    // Code 7 has no message text, so the report line is the number alone, with no colon.
    s.StoreErrorCode = 7;
    s.StoreFatal("A.DAT", 12);
  });
  EXPECT_EQ(code, 0);
  std::vector<std::string> lines = ReportLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "Error 7");
  // On screen the number starts at column 8 and is followed by blanks.
  EXPECT_EQ(rig.TextAt(8, 20, 3), "7  ");
}

TEST_F(StoreErrorTest, ReportFileThatCannotBeCreatedChangesOnlyTheClosingLine) {
  // A directory with the report's name makes creating the report file fail.
  std::filesystem::create_directory(rig.dir.File("VANTREX.ERR"));  // in the way of the file
  int code = RunWithStore([&](Store& s) {
    DataFile f;
    std::vector<uint8_t> rec(20);
    // GetRec on a DataFile that was never opened raises error 103.
    s.GetRec(f, 1, rec.data());
  });
  EXPECT_EQ(code, 0);
  std::string closing = "Could not create error file VANTREX.ERR";
  EXPECT_EQ(rig.TextAt(6 + 33 - 19, 22, 39), closing);
  EXPECT_EQ(rig.TextAt(8, 20, 18), "103: File not open");
  // Even without a report file, the key is still waited for and the exit procedure still runs
  // once.
  EXPECT_TRUE(rig.backend.ScriptEnded());
  EXPECT_EQ(exitRuns, 1);
}

TEST_F(StoreErrorTest, StartUpMemoryCheck) {
  // With 65998 free the store starts and writes no report. With one byte less, error 1005 is
  // raised before the body runs.
  rig.env.SetFreeMemory(65998);
  EXPECT_EQ(RunWithStore([](Store&) {}), 0);
  EXPECT_FALSE(rig.dir.Exists("VANTREX.ERR"));
  rig.env.SetFreeMemory(65997);
  EXPECT_EQ(RunWithStore([](Store&) { ADD_FAILURE() << "the store started"; }), 0);
  // The report has no file line and an empty operation name, because no operation was running yet.
  std::vector<std::string> expected = {
      "Vantrex Fatal Error generated at  9:5:3 3/7/2026",
      "",
      "Error 1005: Not enough memory for page stack",
      "",
      "",
      "Error occured in procedure/function ",
  };
  EXPECT_EQ(ReportLines(), expected);
}

TEST_F(StoreErrorTest, AStopWhileTheReportWaitsForItsKeyStillRunsTheExitProcedure) {
  // No key comes: the terminal is gone while the window is up.
  int code = rig.Run([&] {
    Store s(rig.env, &rig.con);
    s.StoreErrorExit = [&] { exitRuns++; };
    DataFile notOpen;
    s.CloseFile(notOpen);
  });
  EXPECT_EQ(code, 129);  // the hang-up's own way out
  EXPECT_EQ(exitRuns, 1);
  // The report file is already written before the wait that the stop ends.
  EXPECT_TRUE(rig.dir.Exists("VANTREX.ERR"));
}

TEST_F(StoreErrorTest, FatalErrorInsideTheExitProcedureEndsAtOnce) {
  int inner = 0;
  rig.backend.PushKey('x');
  int code = rig.Run([&] {
    Store s(rig.env, &rig.con);
    DataFile notOpen;
    // The exit procedure itself hits a fatal error. The guard must end the program at once,
    // without a second report window or a second run of the procedure.
    s.StoreErrorExit = [&] {
      ++inner;
      std::vector<uint8_t> rec(20);
      s.GetRec(notOpen, 1, rec.data());
      ADD_FAILURE() << "the exit procedure went on";
    };
    s.CloseFile(notOpen);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(inner, 1);
  // Only one tone sounds, so the inner error did not show the window again.
  EXPECT_EQ(rig.backend.Tones().size(), 1u);
  std::vector<std::string> lines = ReportLines();
  ASSERT_GE(lines.size(), 2u);
  // The last lines still name the first error's operations, PutRec called from CloseFile, so the
  // inner GetRec did not replace the report.
  EXPECT_EQ(lines[lines.size() - 2], "Error occured in procedure/function PutRec");
  EXPECT_EQ(lines.back(), "As a result from a call to CloseFile");
}

}  // namespace
}  // namespace store
