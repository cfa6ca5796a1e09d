// Printer codes typed as decimal text ("27 120 01") turned into the bytes
// the printer receives, and shown again as such text.
#pragma once

#include <string>
#include <string_view>

namespace config {

// Splits `text` at blanks; every token becomes one byte, the low 8 bits of
// its value as a 16-bit decimal number (TextToInt: 0 when the token is not
// one). "27 120 01" gives 27, 120, 1; "27,120" gives 0; "300" gives 44;
// "-1" gives 255; a text of blanks or nothing gives nothing.
std::string ParseCodeText(std::string_view text);

// The bytes of a printer code as discprep shows them: decimal numbers with
// one blank between them ("27 120 1"); ParseCodeText gives the bytes back.
std::string CodeText(std::string_view code);

}  // namespace config
