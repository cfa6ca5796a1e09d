// KeyCodes of extended keys: see key_codes.h.
#include "console/key_codes.h"

#include <ostream>

namespace console {

KeyCode KeyCodeFromScan(int scan) {
  // These scan codes map to 128 + scan. The gaps between them (26..29, 39..43, 51..58, 69, 70, 74,
  // 76, 78) give -1.
  bool direct = scan == 15 || (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
                (scan >= 44 && scan <= 50) || (scan >= 59 && scan <= 68) ||
                (scan >= 71 && scan <= 73) || scan == 75 || scan == 77 ||
                (scan >= 79 && scan <= 127);
  if (direct) return 128 + scan;
  // 128..140 become 134..146, so scan 140 gives 146, the same number as Alt-E from scan 18.
  if (scan >= 128 && scan <= 140) return scan + 6;
  return -1;
}

void PrintTo(const Key& key, std::ostream* os) {
  // Extended keys and text from 128 up are labelled apart because the same number stands for both.
  if (key.extended) {
    *os << "extended " << key.code;
  } else if (key.IsText() && key.code >= 128) {
    *os << "text " << key.code;
  } else {
    *os << key.code;
  }
}

}  // namespace console
