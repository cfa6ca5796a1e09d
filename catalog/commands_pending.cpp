// Commands that have not landed yet: their keys sound the chime.
#include "catalog/commands.h"

namespace catalog {

void AddAlbums(shell::Session& s) { s.con.Chime(); }
void FindAlbum(shell::Session& s, bool) { s.con.Chime(); }
void NextAlbum(shell::Session& s) { s.con.Chime(); }
void PreviousAlbum(shell::Session& s) { s.con.Chime(); }
void DeleteAlbum(shell::Session& s, char) { s.con.Chime(); }
void BrowseScreen(shell::Session& s, char) { s.con.Chime(); }
void SongTitleStep(shell::Session&, const std::string&) {}

}  // namespace catalog
