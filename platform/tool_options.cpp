// The options every tool answers alike: see tool_options.h.
#include "platform/tool_options.h"

#include <cstdio>

namespace platform {

const char* DiscariaVersion() {
  return DISCARIA_VERSION;
}

bool AnswerInfoOption(std::string_view arg, const char* program, const char* usage) {
  if (arg == "--help" || arg == "-h") {
    std::fputs(usage, stdout);
    return true;
  }
  if (arg == "--version") {
    std::printf("%s %s\n", program, DiscariaVersion());
    return true;
  }
  return false;
}

}  // namespace platform
