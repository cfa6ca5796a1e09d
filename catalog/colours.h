// The text colours the catalogue commands draw in.
#pragma once

namespace catalog {

constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kMagenta = 5, kLightGrey = 7,
              kYellow = 14;

}  // namespace catalog
