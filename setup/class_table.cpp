// E)dit Tables: see class_table.h.
#include "setup/class_table.h"

#include <array>
#include <string>

#include "config/config_defaults.h"
#include "console/colours.h"
#include "console/form.h"

namespace setup {

using namespace console::colours;

namespace {

// One form field per class name, ids 1 to 27.
constexpr int kFieldCount = static_cast<int>(config::kClassNameCount);
constexpr char kClassPicture[] = "*************";  // 13 characters, any printable, case kept
constexpr int kOddCol = 11;                        // fields 1, 3, ..., 27: classes A, C, ..., Y, A1
constexpr int kEvenCol = 47;                       // fields 2, 4, ..., 26: classes B, D, ..., Z
constexpr int kLabelOffset = 3;                    // a label stands three columns before its field
constexpr int kFirstRow = 4;

// Field `id` (1..27) is class entry id - 1.
int ColOf(int id) {
  return id % 2 == 1 ? kOddCol : kEvenCol;
}
int RowOf(int id) {
  // Two fields share a row: ids 1 and 2 go on row 4, and id 27 goes on row 4 + 26 / 2 = 17, alone.
  return kFirstRow + (id - 1) / 2;
}
std::string LabelOf(int id) {
  // Id 3 gives "C)", and id 27, the last, gives "A1)".
  return id == kFieldCount ? "A1)" : std::string(1, static_cast<char>('A' + id - 1)) + ")";
}

}  // namespace

void EditTables(DiscprepState& state) {
  console::Console& con = state.con;
  con.BlankRow(25, kBlue, kBlack);
  con.PutCentred(1, kRed, kBlack, "CLASS TABLE SETUP");

  std::array<std::string, config::kClassNameCount> names =
      state.fileCreated && !state.classesSet ? config::BuiltInClassNames()
                                             : config::Decode(state.working.data()).classNames;

  console::Form form(con);
  form.Create_Fields(kFieldCount);
  form.SetFormBeep(false);
  form.SetFieldColors(kBlack, kMagenta, kLightGrey, kBlack, kRed, kBlack);
  form.AllowFormEscape(true);
  for (int id = 1; id <= kFieldCount; ++id) {
    // Fields wrap around, so field 1's previous is 27 and field 27's next is 1. The same
    // neighbours fill both pairs of links.
    int prev = id == 1 ? kFieldCount : id - 1;
    int next = id == kFieldCount ? 1 : id + 1;
    form.Add_Field(id, prev, next, prev, next, ColOf(id), RowOf(id));
    form.BindStringField(id, names[id - 1], kClassPicture);
    con.PutText(ColOf(id) - kLabelOffset, RowOf(id), kLightGrey, kBlack, LabelOf(id));
  }
  form.RunForm(1);
  // Every name is written back, edited or not, and classesSet makes later runs of this command
  // start from the working record.
  for (size_t k = 0; k < names.size(); ++k) config::PutClassName(state.working, k, names[k]);
  state.classesSet = true;
  form.Dispose_fields();
}

}  // namespace setup
