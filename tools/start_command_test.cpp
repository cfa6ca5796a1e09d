// discaria's arguments and its default catalogue directory.
#include "tools/start_command.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// The last case shows that the word after --dir is taken as the directory even when it is "setup",
// while the first "setup" still picks the action.
TEST(StartCommand, ArgumentsChooseTheProgramAndTheDirectory) {
  struct Case {
    std::vector<std::string> args;
    StartAction action;
    std::string dir;
  };
  const Case cases[] = {
      {{}, StartAction::kAudio, ""},
      {{"setup"}, StartAction::kSetup, ""},
      {{"--dir", "/srv/music"}, StartAction::kAudio, "/srv/music"},
      {{"--dir=jazz", "setup"}, StartAction::kSetup, "jazz"},
      {{"setup", "--dir", "setup"}, StartAction::kSetup, "setup"},
  };
  for (const Case& c : cases) {
    StartRequest request;
    std::string error;
    ASSERT_TRUE(ParseStartArgs(c.args, &request, &error)) << error;
    EXPECT_EQ(request.action, c.action);
    EXPECT_EQ(request.dir, c.dir);
  }
}

// A repeated --dir or setup is reported as unexpected rather than replacing the first one. "audio"
// is also rejected, although it names the default program.
TEST(StartCommand, UsageErrorsSayWhatIsWrong) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--dir"}, "--dir needs a directory"},
      {{"--dir="}, "--dir needs a directory"},
      {{"--dir", "a", "--dir", "b"}, "unexpected argument '--dir'"},
      {{"setup", "setup"}, "unexpected argument 'setup'"},
      {{"audio"}, "unexpected argument 'audio'"},
      {{"--verbose"}, "unexpected argument '--verbose'"},
  };
  for (const auto& [args, message] : cases) {
    StartRequest request;
    std::string error;
    // The expected message is streamed as context, so a failing case shows which input it was.
    EXPECT_FALSE(ParseStartArgs(args, &request, &error)) << message;
    EXPECT_EQ(error, message);
  }
}

// An empty or relative XDG_DATA_HOME falls back to HOME, and an empty HOME counts the same as an
// unset one.
TEST(StartCommand, DefaultDirectoryFollowsXdgDataHomeThenHome) {
  EXPECT_EQ(DefaultCatalogueDir("/data", "/home/me"), "/data/discaria");
  EXPECT_EQ(DefaultCatalogueDir(nullptr, "/home/me"), "/home/me/.local/share/discaria");
  EXPECT_EQ(DefaultCatalogueDir("", "/home/me"), "/home/me/.local/share/discaria");
  // A relative XDG_DATA_HOME is not valid and is passed over.
  EXPECT_EQ(DefaultCatalogueDir("data", "/home/me"), "/home/me/.local/share/discaria");
  EXPECT_EQ(DefaultCatalogueDir(nullptr, nullptr), "");
  EXPECT_EQ(DefaultCatalogueDir(nullptr, ""), "");
}

// The expected title picture path shows the data directory resolved beside bin/ with no ".." left
// in it, which is the work of the lexically_normal call in LocateInstallation.
TEST(StartCommand, InstalledFilesLieBesideAndBelowTheCommand) {
  Installation found = LocateInstallation("/opt/x/bin");
  EXPECT_EQ(found.audio, "/opt/x/bin/audio");
  EXPECT_EQ(found.discprep, "/opt/x/bin/discprep");
  EXPECT_EQ(found.titlePicture, "/opt/x/share/discaria/AUDIO.SCR");
}

}  // namespace
}  // namespace tools
