// Printer port names: the devices they stand for, and what opening a port
// does to a file of that name.
#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos_error.h"
#include "platform/fake_env.h"

namespace platform {
namespace {

// The table includes near misses: a doubled colon, a path before the name, an extension and the
// empty name all give "", the file case.
TEST(PrinterPort, DeviceNamesAnyCaseWithOrWithoutColon) {
  struct Case {
    const char* port;
    const char* device;
  };
  const Case cases[] = {
      {"LPT1", "/dev/lp0"}, {"lpt1:", "/dev/lp0"},
      {"PRN", "/dev/lp0"},  {"Prn:", "/dev/lp0"},
      {"LPT2", "/dev/lp1"}, {"LPT3:", "/dev/lp2"},
      {"NUL", "/dev/null"}, {"nul:", "/dev/null"},
      {"LPT4", ""},         {"LPT1.TXT", ""},
      {"LPT1::", ""},       {"C:\\LPT1", ""},
      {"REPORT.PRN", ""},   {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterDevicePath(c.port), c.device) << c.port;
}

class PrinterPortFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "discaria-port-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the pattern buffer in place, so each test gets its own new
    // directory, and the FakeEnv maps DOS names under it.
    dir_ = mkdtemp(pattern.data());
    env_ = std::make_unique<FakeEnv>(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Contents(const std::string& name) {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::string dir_;
  std::unique_ptr<FakeEnv> env_;
};

TEST_F(PrinterPortFile, AFileIsCreatedOrReplaced) {
  // The first pass has no file, so it is created; the second writes a 28-byte older report first,
  // so the 10-byte result proves the file was emptied, not overwritten at the start.
  for (const char* previous : {"", "an older and longer report\r\n"}) {
    if (*previous) std::ofstream(dir_ + "/REPORT.PRN", std::ios::binary) << previous;
    std::unique_ptr<File> out;
    ASSERT_EQ(OpenPrinterPort(*env_, "REPORT.PRN", &out), dos::kOk);
    // The literal is split after "\x1B" so that 'E' is not read as another hex digit of the
    // escape; the 10 bytes are ESC, "E page", CR, LF and FF.
    ASSERT_EQ(out->Append("\x1B"
                          "E page\r\n\x0C",
                          10),
              dos::kOk);
    ASSERT_EQ(out->Close(), dos::kOk);
    EXPECT_EQ(Contents("REPORT.PRN"), std::string("\x1B"
                                                  "E page\r\n\x0C",
                                                  10));
  }
}

TEST_F(PrinterPortFile, NulSwallowsTheReportAndLeavesNoFile) {
  std::unique_ptr<File> out;
  ASSERT_EQ(OpenPrinterPort(*env_, "NUL:", &out), dos::kOk);
  EXPECT_EQ(out->Append("page\r\n", 6), dos::kOk);
  EXPECT_EQ(out->Close(), dos::kOk);
  // NUL goes to /dev/null, so the report leaves nothing in the directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(PrinterPortFile, NamesThatCannotBeOpened) {
  std::unique_ptr<File> out;
  EXPECT_EQ(OpenPrinterPort(*env_, "", &out), dos::kFileNotFound);
  // A directory that does not exist gives file not found, and out stays empty.
  EXPECT_EQ(OpenPrinterPort(*env_, "NODIR\\REPORT.PRN", &out), dos::kFileNotFound);
  EXPECT_FALSE(out);
  // A printer that is not there is an error, never a file named after it.
  if (!std::filesystem::exists("/dev/lp1")) {
    EXPECT_EQ(OpenPrinterPort(*env_, "LPT2", &out), dos::kFileNotFound);
    EXPECT_FALSE(out);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// A port is never a directory, a disk or a file the caller keeps, by any
// name or link; nothing is emptied when it is refused.
TEST_F(PrinterPortFile, DirectoriesDisksAndKeptFilesAreRefused) {
  std::ofstream(dir_ + "/KEPT.DAT") << "kept";
  std::filesystem::create_directory(dir_ + "/SUB");
  std::filesystem::create_hard_link(dir_ + "/KEPT.DAT", dir_ + "/SUB/HARD");
  std::filesystem::create_symlink("../KEPT.DAT", dir_ + "/SUB/SOFT");
  FileIdentity kept;
  ASSERT_EQ(env_->Identify("KEPT.DAT", &kept), dos::kOk);
  // Each spelling reaches the directory or the kept file another way: trailing separator, other
  // case, dot segments, a parent step, a hard link and a symlink written in lower case.
  std::vector<std::string> refused = {
      "SUB",       ".\\SUB\\", "kept.dat", ".\\.\\KEPT.DAT", "SUB\\..\\KEPT.DAT",
      "SUB\\HARD", "sub\\soft"};
  // Only the first block device found in /dev is tried; with none, the disk case goes untested.
  for (const auto& e : std::filesystem::directory_iterator("/dev")) {
    if (e.is_block_file()) {
      refused.push_back("C:" + e.path().string());
      break;
    }
  }
  for (const std::string& port : refused) {
    std::unique_ptr<File> out;
    EXPECT_EQ(OpenPrinterPort(*env_, port, &out, {kept}), dos::kAccessDenied) << port;
    EXPECT_FALSE(out);
  }
  // The kept file still holding "kept" shows no refusal emptied it.
  EXPECT_EQ(Contents("KEPT.DAT"), "kept");
  // Another file beside it is written as ever.
  std::unique_ptr<File> out;
  EXPECT_EQ(OpenPrinterPort(*env_, "SUB\\REPORT.PRN", &out, {kept}), dos::kOk);
}

}  // namespace
}  // namespace platform
