// The user's own catalogue directory, made ready for `audio` the first time
// `discaria` opens it: the directory, the title picture and the settings.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

// The report file the settings of a new catalogue name as printer port, so
// that printing works without a parallel port.
inline constexpr char kReportFileName[] = "REPORT.PRN";

// Makes `dir` with its missing parents (mode 0700), copies `titlePicture` in
// as AUDIO.SCR when the directory has none, and writes discprep's proposed
// settings (reports to REPORT.PRN there, data files beside AUDIO.CFG) when it
// has no AUDIO.CFG. What is already there is kept. Returns "" when the
// directory is ready, else what went wrong, naming the file.
std::string PrepareCatalogueDir(const std::filesystem::path& dir,
                                const std::filesystem::path& titlePicture);

}  // namespace tools
