// The check and the repair of a whole catalogue: a sound catalogue passes;
// each kind of damage is named by the rule it breaks; the repair keeps a
// copy, brings back every album under each of its keys, and repairing
// twice gives the same files.
#include "catalog/catalogue_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalog/album_store.h"
#include "catalog/catalogue_repair.h"
#include "catalog/open_files.h"
#include "catalog/test_support.h"
#include "store/page_layout.h"
#include "store/rebuild.h"

namespace catalog {
namespace {

// The ten catalogue files; Files() reads each of them so that a backup and a second repair can be
// compared with the damaged or repaired files byte for byte.
const char* const kFiles[] = {"DISCARIA.DAT", "TITLE.NDX",   "CLASS.NDX",  "NAME.NDX",
                              "LABEL.NDX",    "CATALOG.NDX", "MEDIUM.NDX", "P_DATE.NDX",
                              "AUDTITLE.DAT", "AUDTITLE.NDX"};

// A catalogue of 70 albums (two levels in the title index) with the albums
// 10 and 20 deleted again and the songs of albums 1, 2 and 3.
struct SeededCatalogue {
  // Each SeededCatalogue builds its own rig, so every damage case starts from the same untouched
  // catalogue.
  CatalogRig rig;

  // Seeds the 70 albums, then opens the files through the store to add song-title records and
  // remove two albums, and closes them before any check reads the files.
  SeededCatalogue() {
    std::vector<Album> albums;
    for (int n = 0; n < 70; ++n) albums.push_back(MadeUpAlbum(n));
    rig.Seed(albums);
    store::Store st(rig.env, nullptr);
    CatalogFiles files;
    EXPECT_EQ(OpenCatalogFilesQuietly(st, files, rig.env, ""), OpenResult::kOpen);
    Catalogue c{st, files};
    // Albums 1, 2 and 3 each get one song-title record holding their SongKey and an entry under
    // that key in AUDTITLE.NDX, so the seed keeps the song rules.
    for (int32_t r : {1, 2, 3}) {
      AlbumRecord album;
      st.GetRec(files.AlbumFile, r, album.bytes.data());
      SongTitleRecord songs;
      songs.SetOwnerKey(MakeAlbumKeys(album).song);
      songs.SetSong(0, "SONG ONE OF " + std::to_string(r));
      int32_t songRecNo = 0;
      st.AddRec(files.SongFile, songRecNo, songs.bytes.data());
      std::string key = songs.OwnerKey();
      st.AddKey(files.SongIndex, songRecNo, key);
    }
    // Removing albums 10 and 20 leaves two records on the album free list for the free-list cases
    // to break, and 68 albums in use.
    for (int32_t r : {10, 20}) {
      AlbumRecord album;
      st.GetRec(files.AlbumFile, r, album.bytes.data());
      RemoveAlbum(c, r, album);
    }
    CloseCatalogFiles(st, files);
  }

  CatalogueCheck Check() { return CheckCatalogue(rig.env, ""); }
  // Grows the file with zero bytes first when the patch reaches past its end: a 100-byte patch at
  // offset 1000 of a 1050-byte file resizes it to 1100, then overwrites.
  void Patch(const std::string& name, int64_t offset, const std::string& bytes) {
    std::string file = rig.dir.Read(name);
    if (file.size() < offset + bytes.size()) file.resize(offset + bytes.size());
    file.replace(offset, bytes.size(), bytes);
    rig.dir.Write(name, file);
  }
  // Uses store::PutInt32, so header fields and free links are written in the byte order the store
  // reads them in.
  void PatchInt32(const std::string& name, int64_t offset, int32_t value) {
    uint8_t b[4];
    store::PutInt32(b, value);
    Patch(name, offset, std::string(reinterpret_cast<char*>(b), 4));
  }
  void Remove(const std::string& name) { rig.env.Remove(name); }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> all;
    for (const char* name : kFiles) all[name] = rig.dir.Read(name);
    return all;
  }
};

// One "FILE: rule" line per fault; an empty string means the check found nothing, and each case
// looks for a part of this text.
std::string Texts(const CatalogueCheck& check) {
  std::string all;
  for (const CatalogueFault& f : check.faults) all += f.Text() + "\n";
  return all;
}

// Titles in the order c.live holds them, so equal lists before and after a repair mean the same
// albums came back in the same order.
std::vector<std::string> LiveTitles(const StoredCatalogue& c) {
  std::vector<std::string> titles;
  for (const auto& [r, album] : c.live) titles.push_back(album.Title());
  return titles;
}

// 68 albums are the 70 seeded less the two removed, and the three song records are those the
// constructor added.
TEST(CatalogueCheck, SoundCatalogueHasNoFault) {
  SeededCatalogue cat;
  CatalogueCheck check = cat.Check();
  EXPECT_EQ(Texts(check), "");
  EXPECT_TRUE(check.notes.empty());
  EXPECT_TRUE(check.catalogueThere);
  EXPECT_EQ(check.albums, 68);
  EXPECT_EQ(check.songRecords, 3);
  EXPECT_TRUE(CatalogueLooksSound(cat.rig.env, ""));
}

TEST(CatalogueCheck, EachDamageIsNamedAndTheRepairBringsEveryAlbumBack) {
  // A page's offset is its number times PageSize for the index's key length, so page 1 starts at
  // one page size; an album record's offset is its number times kAlbumRecordSize.
  const int64_t kAlbum = kAlbumRecordSize, kTitlePage = store::PageSize(20),
                kCatalogPage = store::PageSize(10);
  struct Case {
    const char* what;
    std::function<void(SeededCatalogue&)> damage;
    const char* fault;  // part of one fault's text
    bool seenAtEveryStart;
  };
  const Case cases[] = {
      {"a stale album header after a kill",
       [](SeededCatalogue& c) {
         // A head at a record in use with a count of 1 leaves the removed records holding links
         // yet off the list, which only the full check finds.
         c.PatchInt32("DISCARIA.DAT", store::kHeaderFreeHead, 5);
         c.PatchInt32("DISCARIA.DAT", store::kHeaderFreeCount, 1);
       },
       "DISCARIA.DAT: record 10 is free (it holds a link) but not on the free list", false},
      {"a free count that shows a negative number of albums",
       [](SeededCatalogue& c) { c.PatchInt32("DISCARIA.DAT", store::kHeaderFreeCount, 1000000); },
       "DISCARIA.DAT: the header counts 1000000 free records", true},
      {"a looping album free list",
       [&](SeededCatalogue& c) { c.PatchInt32("DISCARIA.DAT", 10 * kAlbum, 20); },
       "DISCARIA.DAT: the free list runs in a circle", false},
      {"a deleted index file", [](SeededCatalogue& c) { c.Remove("CLASS.NDX"); },
       "CLASS.NDX: the file is missing", true},
      {"an index without entries",
       [](SeededCatalogue& c) { store::ReplaceIndexFile(c.rig.env, "NAME.NDX", 10, {}); },
       "NAME.NDX: the entry \"", false},
      {"an index with an extra entry",
       [](SeededCatalogue& c) {
         // One entry that no album calls for; the repair rebuilds LABEL.NDX from the album
         // records.
         store::ReplaceIndexFile(c.rig.env, "LABEL.NDX", 10, {{"STRAY", 10}});
       },
       "LABEL.NDX: the entry \"STRAY\" for record 10 is there, but no album in use calls for it",
       false},
      {"a zeroed page",
       [&](SeededCatalogue& c) { c.Patch("TITLE.NDX", kTitlePage, std::string(kTitlePage, '\0')); },
       "TITLE.NDX: page 1 holds 0 items", false},
      {"a truncated index",
       [](SeededCatalogue& c) {
         // Cutting 100 bytes leaves a file that is not whole pages, which the cheap start checks
         // catch.
         std::string bytes = c.rig.dir.Read("MEDIUM.NDX");
         c.rig.dir.Write("MEDIUM.NDX", bytes.substr(0, bytes.size() - 100));
       },
       "MEDIUM.NDX: the file ends in", true},
      {"a key longer than its index's keys",
       [&](SeededCatalogue& c) {
         // Writes the count byte of the key of page 1, item 1: page offset, plus where the items
         // begin, plus where the key sits in an item.
         c.Patch("CATALOG.NDX", kCatalogPage + store::kPageItems + store::kItemKey, "\x0B");
       },
       "CATALOG.NDX: page 1 item 1 has a key of 11 characters", false},
      {"a free list pointing into the tree",
       [](SeededCatalogue& c) {
         // Page 1 is in the tree; naming it as the free head with a count of 1 puts it on the free
         // list as well.
         c.PatchInt32("P_DATE.NDX", store::kHeaderFreeHead, 1);
         c.PatchInt32("P_DATE.NDX", store::kHeaderFreeCount, 1);
       },
       "P_DATE.NDX: page 1 is both in the tree and on the free list", false},
      {"an album record over its capacity",
       [&](SeededCatalogue& c) {
         // Overwrites record 7's Title count so it exceeds the field; the repair cannot keep that
         // album.
         c.Patch("DISCARIA.DAT", 7 * kAlbum + kTitleField.offset, "\xC8");
       },
       "DISCARIA.DAT: record 7 holds a Title longer than the field", false},
      {"a song-title record that does not name its album",
       [](SeededCatalogue& c) {
         // Zeroing the count of record 2's SongReserved empties its owner key; the index still
         // files record 2 under its old SongKey, which the repair writes back in.
         c.Patch("AUDTITLE.DAT", 2 * kSongRecordSize + kSongOwnerKeyField.offset,
                 std::string(1, '\0'));
       },
       "AUDTITLE.DAT: record 2 does not name its album; the index files it under", false},
      {"a deleted song-title index", [](SeededCatalogue& c) { c.Remove("AUDTITLE.NDX"); },
       "AUDTITLE.NDX: the file is missing", true},
      {"a torn record at the end of the album file",
       [](SeededCatalogue& c) { c.Patch("DISCARIA.DAT", 71 * 272, std::string(100, 'x')); },
       "DISCARIA.DAT: the file ends in 100 bytes that are not a whole record", true},
  };
  // Each case gets a fresh catalogue and reads it before the damage, so the titles after the
  // repair are compared with the undamaged ones.
  for (const Case& k : cases) {
    SeededCatalogue cat;
    StoredCatalogue before = ReadCatalogue(cat.rig.env);
    k.damage(cat);
    CatalogueCheck check = cat.Check();
    EXPECT_NE(Texts(check).find(k.fault), std::string::npos) << k.what << ":\n" << Texts(check);
    // The cheap start check must fail exactly for the damages marked seenAtEveryStart and pass for
    // the rest.
    EXPECT_EQ(CatalogueLooksSound(cat.rig.env, ""), !k.seenAtEveryStart) << k.what;

    // The repair works from the check's findings: kept records, free lists and owner keys to
    // write.
    CatalogueRepair repair = RepairCatalogue(cat.rig.env, "", check);
    ASSERT_EQ(repair.error, 0) << k.what << ": " << repair.failedStep;
    CatalogueCheck after = cat.Check();
    EXPECT_EQ(Texts(after), "") << k.what;
    EXPECT_EQ(after.songRecords, 3) << k.what;
    StoredCatalogue c = ReadCatalogue(cat.rig.env);
    ExpectIndexesMatch(c);
    // Album 7 is freed rather than kept, so it leaves the expected titles, while the record total
    // stays the same because its record is chained as free, not removed.
    if (std::string(k.what) == "an album record over its capacity") {
      before.live.erase(7);
      EXPECT_EQ(c.recordTotal, before.recordTotal);
    }
    EXPECT_EQ(LiveTitles(c), LiveTitles(before)) << k.what;
  }
}

// An index entry with an empty key names no album: the record it leads to
// cannot take that key as its owner's, so the repair frees it (the copy
// keeps it) rather than leave a record the next check finds unnamed again.
TEST(CatalogueRepair, ASongRecordWithoutItsAlbumIsNotGivenAnEmptyKey) {
  SeededCatalogue cat;
  cat.Patch("AUDTITLE.DAT", 2 * kSongRecordSize + kSongOwnerKeyField.offset, std::string(1, '\0'));
  // An empty key names no album, so the repair cannot give record 2 an owner and frees it, leaving
  // two song records.
  store::ReplaceIndexFile(cat.rig.env, "AUDTITLE.NDX", kSongKeyLength, {{"", 2}});
  CatalogueCheck check = cat.Check();
  EXPECT_NE(Texts(check).find("record 2 does not name its album, and no single index entry"),
            std::string::npos)
      << Texts(check);
  CatalogueRepair repair = RepairCatalogue(cat.rig.env, "", check);
  ASSERT_EQ(repair.error, 0) << repair.failedStep;
  CatalogueCheck after = cat.Check();
  EXPECT_EQ(Texts(after), "");
  EXPECT_EQ(after.songRecords, 2);
}

TEST(CatalogueRepair, KeepsACopyAndTheListAndRepairingTwiceGivesTheSameFiles) {
  SeededCatalogue cat;
  // A stale free head plus a missing index, so the listing has at least two faults to name.
  cat.PatchInt32("DISCARIA.DAT", store::kHeaderFreeHead, 5);  // a stale header
  cat.Remove("TITLE.NDX");
  // Read before the repair, so the backup copies can be compared with the files as they were when
  // damaged.
  auto damaged = cat.Files();
  CatalogueCheck check = cat.Check();
  CatalogueRepair first = RepairCatalogue(cat.rig.env, "", check);
  ASSERT_EQ(first.error, 0) << first.failedStep;
  // The folder name comes from the rig's fake clock, so it is fixed.
  EXPECT_EQ(first.backupFolder, "BACKUP-20260307-090503");  // the fake clock's date and time
  for (const char* name : kFiles) {
    EXPECT_EQ(cat.rig.dir.Read(first.backupFolder + "/" + name), damaged[name]) << name;
  }
  std::string listing = cat.rig.dir.Read(first.backupFolder + "/REPAIR.TXT");
  // The listing ends each fault with "\r\n".
  EXPECT_NE(listing.find("TITLE.NDX: the file is missing\r\n"), std::string::npos) << listing;
  auto repaired = cat.Files();

  // A second repair of a sound catalogue must leave the files unchanged; its backup takes a "-2"
  // suffix because the first folder already exists.
  CatalogueRepair second = RepairCatalogue(cat.rig.env, "", cat.Check());
  ASSERT_EQ(second.error, 0);
  EXPECT_EQ(second.backupFolder, "BACKUP-20260307-090503-2");
  EXPECT_EQ(cat.Files(), repaired);
}

// Without AUDTITLE.DAT the start makes the song-title pair anew, whatever
// the old AUDTITLE.NDX holds.
TEST(CatalogueCheck, AnIndexLeftWithoutItsSongFileIsNoFault) {
  SeededCatalogue cat;
  cat.Remove("AUDTITLE.DAT");
  // An absurd free head in the orphaned index is still no fault, because without AUDTITLE.DAT the
  // pair is made anew.
  cat.PatchInt32("AUDTITLE.NDX", store::kHeaderFreeHead, 1 << 27);
  CatalogueCheck check = cat.Check();
  EXPECT_EQ(Texts(check), "");
  EXPECT_FALSE(check.songFilesThere);
  EXPECT_TRUE(CatalogueLooksSound(cat.rig.env, ""));
}

TEST(CatalogueCheck, SongsOfNoAlbumAreNotedAndKept) {
  SeededCatalogue cat;
  // Album 1 renamed in place, as an edit leaves it when the program stops
  // before its songs were re-keyed.
  cat.Patch("DISCARIA.DAT", 1 * kAlbumRecordSize + kTitleField.offset, "\x05RENAM");
  CatalogueCheck check = cat.Check();
  ASSERT_EQ(check.notes.size(), 1u);
  EXPECT_NE(check.notes[0].find("AUDTITLE.DAT: record 1 holds the songs of"), std::string::npos);
  ASSERT_EQ(RepairCatalogue(cat.rig.env, "", check).error, 0);
  EXPECT_EQ(cat.Check().songRecords, 3);
}

}  // namespace
}  // namespace catalog
