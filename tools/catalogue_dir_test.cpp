// The first use of a catalogue directory: what is made, what is kept, and
// what the user is told when it cannot be made.
#include "tools/catalogue_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "config/config_defaults.h"
#include "config/config_record.h"
#include "console/headless_rig.h"

namespace tools {
namespace {

TEST(CatalogueDir, FirstUseMakesTheDirectoryWithPictureAndSettings) {
  console::TempDir tmp;
  tmp.Write("AUDIO.SCR", std::string(4000, 'p'));
  const std::string dir = tmp.File("home/.local/share/discaria");
  // Every missing part of the nested path is made.
  ASSERT_EQ(PrepareCatalogueDir(dir, tmp.File("AUDIO.SCR")), "");

  struct stat made {};
  ASSERT_EQ(stat(tmp.File("home").c_str(), &made), 0);
  // Only the first part created, home, is checked for mode 0700.
  EXPECT_EQ(made.st_mode & 0777, 0700u);
  EXPECT_EQ(tmp.Read("home/.local/share/discaria/AUDIO.SCR"), std::string(4000, 'p'));
  const std::string cfg = tmp.Read("home/.local/share/discaria/AUDIO.CFG");
  // The settings file is exactly one record long and decodes to the defaults with the printer port
  // changed.
  ASSERT_EQ(cfg.size(), config::kRecordSize);
  config::ConfigRecord expected = config::DefaultSettings();
  expected.printerPort = "REPORT.PRN";
  EXPECT_EQ(config::Decode(reinterpret_cast<const uint8_t*>(cfg.data())), expected);
}

TEST(CatalogueDir, WhatIsThereIsKept) {
  console::TempDir tmp;
  tmp.Write("AUDIO.SCR", "installed picture");
  ASSERT_EQ(mkdir(tmp.File("cat").c_str(), 0755), 0);
  // A lower-case name: the check below shows it counts as the picture already being present.
  tmp.Write("cat/audio.scr", "own picture");
  tmp.Write("cat/AUDIO.CFG", "own settings");
  ASSERT_EQ(PrepareCatalogueDir(tmp.File("cat"), tmp.File("AUDIO.SCR")), "");
  EXPECT_EQ(tmp.Read("cat/audio.scr"), "own picture");
  // No AUDIO.SCR is copied, because audio.scr already stands for it.
  EXPECT_FALSE(tmp.Exists("cat/AUDIO.SCR"));
  EXPECT_EQ(tmp.Read("cat/AUDIO.CFG"), "own settings");
}

TEST(CatalogueDir, FailuresNameTheFileAndWhatToDo) {
  console::TempDir tmp;
  tmp.Write("AUDIO.SCR", "picture");
  tmp.Write("file", "");
  // For a plain file, mkdir fails with EEXIST, so it is the is_directory check that reports it.
  EXPECT_EQ(PrepareCatalogueDir(tmp.File("file"), tmp.File("AUDIO.SCR")),
            tmp.File("file") + " is not a directory; choose another directory with --dir DIR");
  // A path through a plain file makes mkdir fail with ENOTDIR, and the report uses that error's
  // text.
  EXPECT_EQ(PrepareCatalogueDir(tmp.File("file/cat"), tmp.File("AUDIO.SCR")),
            "cannot make the directory " + tmp.File("file/cat") +
                ": Not a directory; choose another directory with --dir DIR");
  EXPECT_EQ(PrepareCatalogueDir(tmp.File("cat"), tmp.File("missing/AUDIO.SCR")),
            "cannot find the title picture " + tmp.File("missing/AUDIO.SCR") +
                "; install DISCARIA again");
  // The directory is made before the picture is looked for, but a missing picture stops the work
  // before any settings are written.
  EXPECT_FALSE(tmp.Exists("cat/AUDIO.CFG"));
}

}  // namespace
}  // namespace tools
