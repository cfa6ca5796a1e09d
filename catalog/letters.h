// The letters typed for a class or a medium and the names they stand for.
//
// A class typed as exactly one of the 27 labels "A".."Z" or "A1" stands for
// entry 0..25 or 26 of the settings' ClassNames; a medium typed as exactly
// one of the six letters of MediumNames stands for that medium's name. Any
// other text is kept as typed. Records hold names, never letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/config_record.h"

namespace catalog {

// The ClassNames entry (0..26) a class label stands for, if it is one.
std::optional<size_t> ClassEntryOfLabel(std::string_view text);

// The name of a medium letter ("C" -> "CASSETTE"), if it is one.
std::optional<std::string> MediumNameOfLetter(std::string_view text);

// What an entered class becomes: the ClassNames entry of a class label, else
// the text as typed, either way in upper case (not yet cut to the field).
std::string ClassNameFor(std::string_view typed, const config::ConfigRecord& config);

// What an entered medium becomes: the name of a medium letter, else the text
// as typed.
std::string MediumNameFor(std::string_view typed);

// Upper case as the entry form types it (a..z to A..Z), and the code page
// 437 letters that have an upper-case form likewise (u with diaeresis to U
// with diaeresis, ...), which the form's keyboard cannot type.
std::string UpperCaseLetters(std::string_view text);

}  // namespace catalog
