// Entry mode and browse mode: see modes.h.
#include "shell/modes.h"

#include "console/colours.h"

#include "catalog/navigation.h"
#include "console/key_codes.h"
#include "shell/main_screen.h"

namespace shell {
namespace {

using namespace console::colours;

struct ModeInfo {
  char letter;
  const char* name;
  char next;
  const char* message;
};

constexpr ModeInfo kModes[] = {
    {'T', "Title", 'N', "Current Browse Mode is by Title, press a key."},
    {'N', "Name", 'C', "Current Browse Mode is by Name, press a key."},
    {'C', "Class", 'L', "Current Browse Mode is by Class, press a key."},
    {'L', "Label", 'M', "Current Browse Mode is by Label, press a key."},
    {'M', "Medium", 'G', "Current Browse Mode is by Medium, press a key."},
    {'G', "Catalog #", 'P', "Current Browse Mode is by Catalog #, press a key."},
    {'P', "Prod. Date", 'T', "Current Browse Mode is by Program Date, press a key."},
};

const ModeInfo* FindMode(char letter) {
  for (const ModeInfo& m : kModes) {
    if (m.letter == letter) return &m;
  }
  return nullptr;
}

void OpenModeWindow(console::Console& con) {
  con.OpenWindow(1, 10, 80, 14, kBlack, kMagenta, console::kDoubleFrame);
}

void ReplaceMessage(console::Console& con, const std::string& text) {
  con.BlankArea(3, 12, 77, 12, kBlack, kMagenta);
  con.PutCentred(12, kBlack, kMagenta, text);
}

// The key of `album` for the index of `mode`.
std::string KeyForMode(const catalog::AlbumKeys& keys, char mode) {
  switch (mode) {
    case 'T': return keys.title;
    case 'N': return keys.name;
    case 'C': return keys.klass;
    case 'L': return keys.label;
    case 'G': return keys.catalog;
    case 'M': return keys.medium;
    case 'P': return keys.date;
    default: return "";
  }
}

// Positions the index of the new mode on the current album: FindKey lands on
// the first album with an equal key; for class, label, medium and date the
// walk goes on to the album itself among those that share the key. A walk
// that reaches the end of the index without meeting it (a damaged index
// that lacks its entry) stops there, with the album on show still current
// and no position.
void PositionOnCurrentAlbum(Session& s, char mode, int32_t current) {
  store::IndexFile* index = catalog::IndexOfMode(s.files, mode);
  std::string key = KeyForMode(catalog::MakeAlbumKeys(s.CurrentAlbum), mode);
  s.store.FindKey(*index, s.CurrentRecNo, key);
  if (mode != 'C' && mode != 'L' && mode != 'M' && mode != 'P') return;
  while (s.CurrentRecNo != current) {
    s.store.NextKey(*index, s.CurrentRecNo, key);
    if (!s.store.StoreOk) {
      s.CurrentRecNo = current;
      return;
    }
  }
}

}  // namespace

std::string BrowseModeName(char mode) {
  const ModeInfo* m = FindMode(mode);
  return m ? m->name : "";
}

void SelectEntryMode(Session& s) {
  console::Console& con = s.con;
  OpenModeWindow(con);
  con.PutCentred(12, kBlack, kMagenta,
                 s.entryMode == EntryMode::Multiple ? "Current Mode is Repeat, press a key."
                                                    : "Current Mode is Single Entry, press a key.");
  while (con.GetKey() == console::kCtrlA) {
    bool wasMultiple = s.entryMode == EntryMode::Multiple;
    ReplaceMessage(con, wasMultiple ? "Current Mode is Single Entry, press a key."
                                    : "Current Mode is Multiple Entry, press a key.");
    s.entryMode = wasMultiple ? EntryMode::Single : EntryMode::Multiple;
  }
  con.CloseWindow();
  ShowEntryModeLine(s);
}

void SelectBrowseMode(Session& s) {
  console::Console& con = s.con;
  OpenModeWindow(con);
  if (const ModeInfo* m = FindMode(s.BrowseMode)) {
    // On opening, the name-order message has no full stop.
    std::string message = m->letter == 'N' ? "Current Browse Mode is by Name, press a key"
                                           : m->message;
    con.PutCentred(12, kBlack, kMagenta, message);
  }
  while (con.GetKey() == console::kCtrlB) {
    const ModeInfo* m = FindMode(s.BrowseMode);
    if (m == nullptr) continue;  // a letter left by F3: Ctrl-B changes nothing
    catalog::ReadCurrentAlbum(s);
    int32_t current = s.CurrentRecNo;
    const ModeInfo* next = FindMode(m->next);
    s.BrowseMode = next->letter;
    ReplaceMessage(con, next->message);
    PositionOnCurrentAlbum(s, next->letter, current);
  }
  con.CloseWindow();
  s.con.PutText(24, 21, kMagenta, 1, std::string(12, ' '));
  s.con.PutText(24, 21, kMagenta, 1, BrowseModeName(s.BrowseMode));
}

}  // namespace shell
