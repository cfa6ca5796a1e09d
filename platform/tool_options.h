// The options every command-line tool of DISCARIA answers alike: --help and
// -h print the tool's usage on stdout, --version its name and DISCARIA's
// version; both end the tool with exit code 0.
#pragma once

#include <string_view>

namespace platform {

// DISCARIA's version, as the build names it ("1.11.0").
const char* DiscariaVersion();

// True when `arg` is --help, -h or --version, after printing the answer
// (`usage`, or "<program> <version>") on stdout.
bool AnswerInfoOption(std::string_view arg, const char* program, const char* usage);

}  // namespace platform
