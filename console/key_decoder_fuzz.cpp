// Fuzz target: any bytes as what the terminal reading hands the key decoder.
// The bytes are read as UTF-8 text (a byte that starts no character stands
// for itself), except that 0xFF and two bytes give an ncurses function key.
// The decoder then runs as the terminal backend runs it: a key left over
// from an escape sequence first, else the next raw key, with the keys after
// it waiting. Checks: the decoding ends, every key is a byte (0..255) or
// the mark of a character code page 437 lacks, a stream without Esc gives
// one key or none per raw key, each as the plain mapping gives it, and a
// typed character comes out as text (never as an extended key), its code
// page 437 byte or that mark.
#include <curses.h>

#include <optional>
#include <vector>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "platform/fuzz_support.h"

namespace {

using console::RawKey;
using platform::fuzz::Expect;

std::vector<RawKey> RawKeys(const uint8_t* data, size_t size) {
  std::vector<RawKey> keys;
  for (size_t i = 0; i < size;) {
    uint8_t lead = data[i];
    if (lead == 0xFF) {
      int value = i + 2 < size ? data[i + 1] << 8 | data[i + 2] : 0;
      keys.push_back({true, KEY_MIN + value % (KEY_MAX - KEY_MIN + 1)});
      i += 3;
      continue;
    }
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    char32_t cp = extra <= 0 ? lead : lead & (0x3F >> extra);
    bool whole = extra > 0 && i + extra < size;
    for (int k = 1; whole && k <= extra; ++k) {
      whole = (data[i + k] >> 6) == 2;
      cp = cp << 6 | (data[i + k] & 0x3F);
    }
    if (!whole) {
      keys.push_back({false, lead});
      ++i;
      continue;
    }
    keys.push_back({false, static_cast<int>(cp)});
    i += extra + 1;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<RawKey> raw = RawKeys(data, size);
  bool anyEsc = false;
  for (const RawKey& k : raw) anyEsc = anyEsc || (!k.function && k.value == console::kEsc);

  console::KeyDecoder decoder;
  size_t next = 0;
  auto waiting = [&]() -> std::optional<RawKey> {
    if (next < raw.size()) return raw[next++];
    return std::nullopt;
  };
  size_t rounds = 0;
  for (;;) {
    std::optional<RawKey> first = decoder.TakeLeftover();
    if (!first) {
      if (next >= raw.size()) break;
      first = raw[next++];
    }
    Expect(++rounds <= raw.size(), "each key read is decoded once");
    std::optional<console::Key> key = decoder.Decode(*first, waiting);
    if (key) {
      Expect(key->code >= 0 && key->code <= console::kOutsideCp437,
             "a key is one byte or the mark of a character outside code page 437");
      Expect(!key->extended || key->code >= 128, "an extended key is numbered from 128");
    }
    if (anyEsc) continue;
    std::optional<console::Key> plain;
    if (first->function) {
      if (std::optional<console::KeyCode> code = console::FunctionKeyCode(first->value)) {
        plain = console::Key(*code);
      }
    } else {
      plain = console::CharKey(static_cast<char32_t>(first->value));
    }
    Expect(key == plain, "without Esc every raw key decodes on its own");
    if (key && !first->function && first->value >= 0x80) {
      Expect(!key->extended, "a typed character is never an extended key");
      int byte = console::UnicodeToCp437(static_cast<char32_t>(first->value));
      int expected = byte >= 32 && byte != 127 ? byte : console::kOutsideCp437;
      Expect(key->code == expected, "a typed character is its code page 437 byte");
    }
  }
  return 0;
}
