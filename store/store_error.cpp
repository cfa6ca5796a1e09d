// The fatal report of the store: the checkpoint that the file operations
// pass after every file call, the texts of the error codes, the framed
// message window at rows 18..23, the report file VANTREX.ERR, the wait for a
// key, the program's StoreErrorExit and the end of the program.
#include <memory>
#include <optional>

#include "console/colours.h"
#include "console/console.h"
#include "platform/dos_error.h"
#include "platform/program_stop.h"
#include "store/store.h"

namespace store {

namespace {

constexpr int kBoxLeft = 5, kBoxTop = 18, kBoxRight = 75, kBoxBottom = 23;
constexpr int kInnerLeft = 7, kInnerTop = 19, kInnerRight = 73, kInnerBottom = 22;
using namespace console::colours;

// Texts for codes the platform table does not describe. Any other code gives nullptr.
const char* StoreOwnText(int code) {
  switch (code) {
    case 200:
      return "Division by zero";
    case 201:
      return "Range check error";
    case 202:
      return "Stack overflow error";
    case 203:
      return "Heap overflow error";
    case 204:
      return "Invalid pointer operation";
    case kRecordTooLarge:
      return "Record size is greater than MaxDataRecSize";
    case kRecordTooSmall:
      return "Record size is too small";
    case kKeyTooLong:
      return "Key length is greater than MaxKeyLen";
    case kRecordSizeDiffers:
      return "Data File created with different record size";
    case kPageSizeDiffers:
      return "Index File created with different key or page size";
    case kNoMemoryForPages:
      return "Not enough memory for page stack";
    case kIndexDamaged:
      return "Index File is damaged";
    case kFreeListDamaged:
      return "Free list of a file is damaged";
    default:
      return nullptr;
  }
}

std::string Decimal(int64_t n) {
  return std::to_string(n);
}

}  // namespace

// The platform's text wins over the store's own. An unknown code gives an empty text, and every
// text is cut to 80 characters.
std::string StoreErrorText(int code) {
  const char* text = dos::Describe(code);
  if (text == nullptr) text = StoreOwnText(code);
  std::string result = text ? text : "";
  if (result.size() > 80) result.resize(80);
  return result;
}

void Store::CheckStoreError(const DataFile& f, int32_t r) {
  // Acts only when the last file call left a code. StoreFatal always ends in a throw, so the call
  // does not return then.
  if (StoreErrorCode != 0) StoreFatal(f.name, r);
}

void Store::Fail(const DataFile& f, int32_t r, uint16_t code) {
  // The code is set first so the report and the window show it.
  StoreErrorCode = code;
  StoreFatal(f.name, r);
}

// VANTREX.ERR in the current directory, lines ending in CR LF. False when
// the file cannot be created.
bool Store::WriteErrorFile(const std::string& name, int32_t r, const std::string& text) {
  std::unique_ptr<platform::File> file;
  // Returns false only when creating the file fails. The result of the write itself is not
  // checked.
  if (env_.Open("VANTREX.ERR", platform::OpenMode::kCreate, &file) != 0) return false;
  platform::DateTime now = env_.Now();
  std::string report;
  auto line = [&report](const std::string& s) { report += s + "\r\n"; };
  // The numbers carry no zero padding, so 9:05 appears as 9:5.
  line("Vantrex Fatal Error generated at  " + Decimal(now.hour) + ":" + Decimal(now.minute) + ":" +
       Decimal(now.second) + " " + Decimal(now.month) + "/" + Decimal(now.day) + "/" +
       Decimal(now.year));
  line("");
  line("Error " + Decimal(StoreErrorCode) + text);
  line("");
  if (!name.empty()) {
    line("File: " + name);
    line("Record: " + Decimal(r));
  }
  line("");
  // At depth 0 or 1 the outer operation is named. Deeper, the inner one is named, with the outer
  // as its cause.
  line("Error occured in procedure/function " +
       (OperationDepth <= 1 ? OuterOperation : InnerOperation));
  if (OperationDepth >= 2) line("As a result from a call to " + OuterOperation);
  if (!ErrorFileAdvice.empty()) {
    line("");
    line(ErrorFileAdvice);
  }
  file->WriteAt(0, report.data(), report.size());
  file->Close();
  return true;
}

void Store::ShowErrorWindow(const std::string& codeLine, const std::string& closingLine) {
  console::Console& c = *con_;
  const std::string title = "Vantrex Error";
  c.DrawFilledBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kWhite, kBlack, console::kDoubleFrame);
  // The box is 71 columns wide and the framed title " Vantrex Error " is 15. That gives 4 + (35 -
  // 7) = column 32, putting the title's middle near column 39 of the box.
  int titleCol =
      kBoxLeft - 1 + ((kBoxRight - kBoxLeft + 1) / 2 - (static_cast<int>(title.size()) + 2) / 2);
  c.PutText(titleCol, kBoxTop, kWhite, kBlack, " " + title + " ");
  c.SetTextColor(kWhite);
  c.SetTextBackground(kBlack);
  c.SetTextWindow(kInnerLeft, kInnerTop, kInnerRight, kInnerBottom);
  c.MoveCursor(kInnerLeft - 1 + 2, kInnerTop - 1 + 2);
  c.Write(codeLine);
  // The closing line is centred about the 33rd column of the inner area, on its 4th row.
  c.MoveCursor(kInnerLeft - 1 + 33 - static_cast<int>(closingLine.size()) / 2, kInnerTop - 1 + 4);
  c.Write(closingLine);
}

void Store::StoreFatal(const std::string& name, int32_t r) {
  // A fatal error raised while StoreErrorExit runs ends the program at once, without a second
  // report or window.
  if (inErrorExit_) throw platform::ProgramStop(0, "");
  if (con_) con_->Tone(220, 200);
  std::string text = StoreErrorText(StoreErrorCode);
  if (!text.empty()) text = ": " + text;
  bool written = WriteErrorFile(name, r, text);
  // A stop that ends the wait for the key (the terminal gone, a signal) ends
  // the program its way, but only after the exit procedure ran.
  std::optional<platform::ProgramStop> stopWhileWaiting;
  // Without a console only the report file is written, and there is no key to wait for.
  if (con_) {
    ShowErrorWindow(Decimal(StoreErrorCode) + text,
                    written ? "See VANTREX.ERR for more information"
                            : "Could not create error file VANTREX.ERR");
    try {
      con_->GetKey();
    } catch (const platform::ProgramStop& stop) {
      // A stop that arrives during the wait is held back, so the screen reset and the exit
      // procedure still run before it is rethrown.
      stopWhileWaiting = stop;
    }
    con_->ResetTextWindow();
    con_->MoveCursor(1, 24);
    // Clears bit 0x08 of the text attribute before row 24 is cleared to its end.
    con_->SetTextAttr(con_->TextAttr() & ~0x08);
    con_->ClearToEol();
  }
  if (StoreErrorExit) {
    inErrorExit_ = true;
    StoreErrorExit();
  }
  // A stop caught during the key wait ends the program with its own values. Otherwise a plain
  // ProgramStop(0, "") does.
  if (stopWhileWaiting) throw *stopWhileWaiting;
  throw platform::ProgramStop(0, "");
}

}  // namespace store
