// The PC text colours discprep draws in.
#pragma once

namespace setup {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

}  // namespace setup
