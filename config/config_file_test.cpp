// AUDIO.CFG on disk: which record is read, and replacing the file so that a
// failure at any step leaves the old one intact.
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/headless_rig.h"
#include "platform/dos_error.h"
#include "platform/fake_env.h"
#include "platform/program_stop.h"

namespace config {
namespace {

std::string RecordWithPath(const std::string& path) {
  ConfigRecord rec;
  rec.dataPath = path;
  const RecordBytes b = Encode(rec);
  return std::string(b.begin(), b.end());
}

class ConfigFileTest : public ::testing::Test {
 protected:
  console::TempDir dir;
  platform::FakeEnv env{dir.Path()};
};

TEST_F(ConfigFileTest, TheLastCompleteRecordWinsAndATrailingPartIsIgnored) {
  dir.Write("AUDIO.CFG", RecordWithPath("A:\\") + RecordWithPath("B:\\") + std::string(678, 'x'));
  ConfigRecord rec;
  ASSERT_EQ(ReadConfigFile(env, &rec), ConfigLoad::kLoaded);
  EXPECT_EQ(rec.dataPath, "B:\\");
  RecordBytes first;
  ASSERT_EQ(ReadFirstConfigRecord(env, &first), ConfigLoad::kLoaded);
  EXPECT_EQ(Decode(first.data()).dataPath, "A:\\");
}

TEST_F(ConfigFileTest, NoRecordLeavesTheCallersRecordAlone) {
  ConfigRecord rec;
  rec.dataPath = "KEEP";
  RecordBytes bytes{};
  EXPECT_EQ(ReadConfigFile(env, &rec), ConfigLoad::kMissing);
  EXPECT_EQ(ReadFirstConfigRecord(env, &bytes), ConfigLoad::kMissing);
  for (std::string content : {std::string(), std::string(678, 'x')}) {
    dir.Write("AUDIO.CFG", content);
    EXPECT_EQ(ReadConfigFile(env, &rec), ConfigLoad::kNoCompleteRecord);
    EXPECT_EQ(ReadFirstConfigRecord(env, &bytes), ConfigLoad::kNoCompleteRecord);
  }
  EXPECT_EQ(rec.dataPath, "KEEP");
  EXPECT_EQ(bytes, RecordBytes{});
}

TEST_F(ConfigFileTest, WritingReplacesTheWholeFileByOneRecord) {
  dir.Write("audio.cfg", RecordWithPath("A:\\") + RecordWithPath("B:\\"));
  WriteConfigFileAtomically(env, Encode(ConfigRecord{.dataPath = "C:\\MUSIC\\"}));
  // The existing file answers to the DOS name: it is replaced, not doubled.
  EXPECT_EQ(dir.Read("audio.cfg"), RecordWithPath("C:\\MUSIC\\"));
  EXPECT_FALSE(dir.Exists("AUDIO.CFG"));
  EXPECT_FALSE(dir.Exists("AUDIO.CFG.new"));
}

// An Env whose rename fails, as on a directory that refuses the new name.
class FailingRenameEnv : public platform::EnvWrapper {
 public:
  using EnvWrapper::EnvWrapper;
  int Rename(const std::string&, const std::string&) override { return dos::kAccessDenied; }
};

TEST_F(ConfigFileTest, AFailedWriteStopsWithTheDosErrorAndKeepsTheOldFile) {
  const std::string old = RecordWithPath("OLD");
  dir.Write("AUDIO.CFG", old);
  const RecordBytes record = Encode(ConfigRecord{.dataPath = "NEW"});

  FailingRenameEnv failingRename(&env);
  try {
    WriteConfigFileAtomically(failingRename, record);
    FAIL() << "no stop";
  } catch (const platform::ProgramStop& stop) {
    EXPECT_EQ(stop.ExitCode(), dos::kAccessDenied);
    EXPECT_NE(stop.Message().find("AUDIO.CFG"), std::string::npos) << stop.Message();
  }
  EXPECT_EQ(dir.Read("AUDIO.CFG"), old);
  EXPECT_FALSE(dir.Exists("AUDIO.CFG.new"));

  // The temporary file cannot even be created.
  std::filesystem::create_directory(dir.File("AUDIO.CFG.new"));
  EXPECT_THROW(WriteConfigFileAtomically(env, record), platform::ProgramStop);
  EXPECT_EQ(dir.Read("AUDIO.CFG"), old);
}

}  // namespace
}  // namespace config
