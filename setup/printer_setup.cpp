// P)rinter Setup: see printer_setup.h.
#include "setup/printer_setup.h"

#include <array>
#include <string>
#include <string_view>

#include "config/config_defaults.h"
#include "config/parse_code_text.h"
#include "console/colours.h"
#include "console/line_input.h"

namespace setup {

using namespace console::colours;

namespace {

struct Line {
  std::string_view label;  // ends in column 24, so the default starts in column 25
  int col;
  int row;
};

// One line per printer code, in the record's order.
constexpr std::array<Line, config::kPrinterCodeCount> kCodeLines = {{
    {"Formfeed: ", 15, 5},
    {"Near Letter Quality: ", 4, 6},
    {"Draft Mode: ", 13, 7},
    {"10 CPI: ", 17, 8},
    {"12 CPI: ", 17, 9},
    {"15 CPI: ", 17, 10},
    {"DoubleWidth ON: ", 9, 11},
    {"DoubleWidth OFF: ", 8, 12},
    {"Underline ON: ", 11, 13},
    {"Underline OFF: ", 10, 14},
    {"Condensed print ON: ", 5, 15},
    {"Condensed print OFF: ", 4, 16},
    {"Emphasized print ON: ", 4, 17},
    {"Emphasized print OFF: ", 3, 18},
}};
constexpr Line kPortLine = {"Printer Port: ", 3, 19};

constexpr int kNewValueCol = 40;
constexpr int kFieldCol = 51;
constexpr int kCodeFieldLen = 15;
constexpr int kPortFieldLen = 4;

// What became of one line's new value.
struct NewValue {
  bool kept;         // left as it started: the value stays as it is
  std::string text;  // otherwise what was typed
};

// Shows one line with its default and reads its new value, starting with
// `start` (cut to the field).
NewValue AskNewValue(console::Console& con, const Line& line, std::string_view defaultText,
                     int fieldLen, const std::string& start) {
  con.PutText(line.col, line.row, kYellow, kBlack,
              std::string(line.label) + std::string(defaultText));
  con.PutText(kNewValueCol, line.row, kDarkGrey, kBlack, "New Value? ");
  const std::string shown = start.substr(0, fieldLen);
  std::string newValue = shown;
  int status = 0;  // Enter and Esc are alike here: Esc leaves the value as it started
  console::ReadText(con, kFieldCol, line.row, fieldLen, kWhite, kBlack, newValue, status);
  return {newValue == shown, newValue};
}

}  // namespace

void PrinterSetup(DiscprepState& state) {
  console::Console& con = state.con;
  con.BlankRow(25, kBlue, kBlack);
  con.PutCentred(1, kRed, kBlack, "PRINTER SETUP ROUTINES");

  // A file made in this run holds no values yet: Enter takes the defaults.
  const bool fromRecord = !state.fileCreated || state.printerSet;
  const config::ConfigRecord current = config::Decode(state.working.data());
  std::array<NewValue, config::kPrinterCodeCount> newCodes;
  for (size_t i = 0; i < newCodes.size(); ++i) {
    newCodes[i] =
        AskNewValue(con, kCodeLines[i], config::kDefaultPrinterCodeTexts[i], kCodeFieldLen,
                    fromRecord ? config::CodeText(current.printerCodes[i]) : "");
  }
  const NewValue newPort = AskNewValue(con, kPortLine, config::kDefaultPrinterPort, kPortFieldLen,
                                       fromRecord ? current.printerPort : "");

  for (size_t i = 0; i < newCodes.size(); ++i) {
    if (fromRecord && newCodes[i].kept) continue;
    std::string_view text =
        newCodes[i].text.empty() ? config::kDefaultPrinterCodeTexts[i] : newCodes[i].text;
    config::PutPrinterCode(state.working, static_cast<config::PrinterCodeId>(i),
                           config::ParseCodeText(text));
  }
  if (!fromRecord || !newPort.kept) {
    config::PutPrinterPort(state.working,
                           newPort.text.empty() ? config::kDefaultPrinterPort : newPort.text);
  }
  state.printerSet = true;
}

}  // namespace setup
