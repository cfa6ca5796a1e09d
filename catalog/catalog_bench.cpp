// Benchmark of the passes over a whole catalogue: the search by any part of
// a name (Ctrl-F) and the statistics (Ctrl-N), on 100,000 and 1,000,000
// albums; and of Ctrl-B's move to the class order, which puts the class
// index on the album on show among the sixth of the catalogue that shares
// its class. The catalogues are made in a scratch directory straight as
// record files (the two passes read nothing else), their indexes then built
// as a repair builds them: made-up albums with titles, artists, labels,
// catalogue numbers, dates, six classes and media, a comment on every
// fifth, and song titles (ten each) for three albums in ten. Each pass is
// the best of three runs, with the files in the page cache, as they are in
// a catalogue in use.
//
// Usage: catalog_bench [directory]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalog/album_orders.h"
#include "catalog/catalog_files.h"
#include "catalog/catalogue_repair.h"
#include "catalog/catalogue_statistics.h"
#include "catalog/navigation.h"
#include "catalog/open_files.h"
#include "catalog/part_search.h"
#include "catalog/records.h"
#include "platform/posix_env.h"
#include "store/bench_timing.h"
#include "store/rebuild.h"
#include "store/store.h"

namespace {

using catalog::AlbumRecord;
using catalog::SongTitleRecord;

class Words {
 public:
  explicit Words(std::mt19937& rng) : rng_(rng) {
    static const char* kSyllables[] = {"LO", "VE", "NI", "GHT", "BLU", "E",   "RI",  "VER", "STO",
                                       "NE", "GO", "LD", "MO",  "ON",  "FI",  "RE",  "SA",  "TA",
                                       "KA", "RU", "MI", "DO",  "WA",  "TER", "SUN", "DAY"};
    for (int i = 0; i < 3000; ++i) {
      std::string w;
      for (int k = 0, n = 1 + static_cast<int>(rng_() % 3); k < n; ++k) {
        w += kSyllables[rng_() % std::size(kSyllables)];
      }
      words_.push_back(w);
    }
  }
  // Up to `most` characters of 1 to `count` words.
  std::string Phrase(int count, size_t most) {
    std::string text;
    for (int i = 0, n = 1 + static_cast<int>(rng_() % count); i < n; ++i) {
      if (!text.empty()) text += ' ';
      text += words_[rng_() % words_.size()];
    }
    return text.substr(0, most);
  }

 private:
  std::mt19937& rng_;
  std::vector<std::string> words_;
};

// Makes the two record files of `count` albums in `env`'s directory.
void MakeCatalogue(platform::Env& env, int count) {
  std::mt19937 rng(1977);
  Words words(rng);
  std::vector<std::string> artists, labels;
  for (int i = 0; i < 20000; ++i) artists.push_back(words.Phrase(3, 60));
  for (int i = 0; i < 400; ++i) labels.push_back(words.Phrase(2, 21));
  static const char* kClasses[] = {"ROCK", "JAZZ", "CLASSICAL", "FOLK", "COUNTRY", "SPOKEN"};
  static const char* kMedia[] = {"CASSETTE",     "COMPACT DISK", "LP RECORD",
                                 "REEL TO REEL", "45 RECORD",    "78 RECORD"};

  store::Store st(env, nullptr);
  store::DataFile albumFile, songFile;
  st.MakeFile(albumFile, catalog::kAlbumFileName, catalog::kAlbumRecordSize);
  st.MakeFile(songFile, catalog::kSongFileName, catalog::kSongRecordSize);
  st.CloseFile(albumFile);
  st.CloseFile(songFile);
  std::unique_ptr<platform::File> albums, songs;
  env.Open(catalog::kAlbumFileName, platform::OpenMode::kAppend, &albums);
  env.Open(catalog::kSongFileName, platform::OpenMode::kAppend, &songs);
  std::vector<uint8_t> albumBytes, songBytes;
  for (int n = 0; n < count; ++n) {
    AlbumRecord a;
    a.Set(catalog::kTitleField, words.Phrase(5, 60));
    a.Set(catalog::kArtistField, artists[rng() % artists.size()]);
    a.Set(catalog::kLabelField, labels[rng() % labels.size()]);
    a.Set(catalog::kCatalogNoField, words.Phrase(1, 4) + " " + std::to_string(rng() % 100000));
    a.Set(catalog::kProgramDateField, std::to_string(1950 + rng() % 76));
    a.Set(catalog::kClassField, kClasses[rng() % std::size(kClasses)]);
    a.Set(catalog::kMediumField, kMedia[rng() % std::size(kMedia)]);
    if (n % 5 == 0) a.Set(catalog::kCommentField, words.Phrase(6, 64));
    albumBytes.insert(albumBytes.end(), a.bytes.begin(), a.bytes.end());
    if (n % 10 < 3) {
      SongTitleRecord s;
      s.SetOwnerKey(catalog::MakeAlbumKeys(a).song);
      for (size_t i = 0; i < 10; ++i) s.SetSong(i, words.Phrase(5, 60));
      songBytes.insert(songBytes.end(), s.bytes.begin(), s.bytes.end());
    }
    if (albumBytes.size() > (8 << 20) || n + 1 == count) {
      albums->Append(albumBytes.data(), albumBytes.size());
      songs->Append(songBytes.data(), songBytes.size());
      albumBytes.clear();
      songBytes.clear();
    }
  }
  albums->Close();
  songs->Close();
  // The headers with the records now in the files (none free).
  store::RewriteFreeList(env, catalog::kAlbumFileName, catalog::kAlbumRecordSize, {});
  store::RewriteFreeList(env, catalog::kSongFileName, catalog::kSongRecordSize, {});
}

// Ctrl-B's move to the class order, putting the class index on the album on
// show: on 200 albums drawn at random and on the last album of each class
// (the farthest from the first of its key), with the indexes built as a
// repair builds them and the files in the page cache. The time of each
// (milliseconds: the mean and the longest) and the index pages it read.
void ClassReposition(platform::Env& env, const std::string& size) {
  std::string step;
  if (catalog::RebuildIndexes(env, "", &step) != 0) {
    std::fprintf(stderr, "building the indexes failed: %s\n", step.c_str());
    std::exit(1);
  }
  store::Store st(env, nullptr);
  catalog::CatalogFiles files;
  if (catalog::OpenCatalogFilesQuietly(st, files, env, "") != catalog::OpenResult::kOpen) {
    std::fprintf(stderr, "the catalogue made does not open\n");
    std::exit(1);
  }
  const catalog::AlbumOrder& byClass = *std::find_if(
      std::begin(catalog::kAlbumOrders), std::end(catalog::kAlbumOrders),
      [](const catalog::AlbumOrder& order) { return order.field == catalog::kClassField; });
  store::IndexFile& classIndex = files.*byClass.index;
  std::vector<int32_t> samples;
  std::mt19937 rng(1492);
  const int32_t albums = store::Store::LiveRecordCount(files.AlbumFile);
  for (int i = 0; i < 200; ++i) samples.push_back(1 + static_cast<int32_t>(rng() % albums));
  int32_t d = 0, last = 0;
  std::string key, lastKey;
  for (st.NextKey(classIndex, d, key); st.StoreOk; st.NextKey(classIndex, d, key)) {
    if (last != 0 && key != lastKey) samples.push_back(last);
    last = d;
    lastKey = key;
  }
  samples.push_back(last);

  double totalMs = 0, longestMs = 0;
  int64_t pages = 0;
  for (int32_t recNo : samples) {
    catalog::AlbumRecord album;
    st.GetRec(files.AlbumFile, recNo, album.bytes.data());
    int64_t readsBefore = st.PageReads();
    bench::Timing t = bench::Measure([&] {
      catalog::PositionOnAlbum({st, files}, byClass, album, recNo);
    });
    if (!st.StoreOk) {
      std::fprintf(stderr, "album %d is not in the class index\n", recNo);
      std::exit(1);
    }
    pages += st.PageReads() - readsBefore;
    totalMs += t.wall * 1000;
    longestMs = std::max(longestMs, t.wall * 1000);
  }
  catalog::CloseCatalogFiles(st, files);
  const double n = static_cast<double>(samples.size());
  std::string line = "Ctrl-B to class order, " + size + " albums";
  std::printf("%-48s %10.3f %10.3f %10.1f (ms mean, ms longest, pages read)\n", line.c_str(),
              totalMs / n, longestMs, static_cast<double>(pages) / n);
}

// The best of three runs of `body`.
template <typename Body>
bench::Timing BestOfThree(Body body) {
  bench::Timing best;
  for (int run = 0; run < 3; ++run) best = bench::Best(best, bench::Measure(body));
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::string base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "catalog-bench";
  std::printf("%-48s %21s\n", "", "seconds");
  std::printf("%-48s %10s %10s %10s\n", "", "wall-clock", "processor", "albums");
  for (int count : {100000, 1000000}) {
    std::string dir = base + "/" + std::to_string(count);
    std::filesystem::create_directories(dir);
    platform::PosixEnv env(dir);
    env.SetCommits(false);
    MakeCatalogue(env, count);
    std::unique_ptr<platform::File> albums, songs;
    env.Open(catalog::kAlbumFileName, platform::OpenMode::kRead, &albums);
    env.Open(catalog::kSongFileName, platform::OpenMode::kRead, &songs);
    const std::string size = count == 100000 ? "100,000" : "1,000,000";

    // A part found in few albums, and one found in many (and their songs).
    for (const char* part : {"sunday water", "love"}) {
      std::vector<catalog::PartMatch> found;
      bench::Timing t = BestOfThree([&] {
        catalog::SearchByPart(*albums, songs.get(), catalog::FoldForSearch(part), found);
      });
      std::string line = "find by part \"" + std::string(part) + "\", " + size + " albums";
      std::printf("%-48s %10.3f %10.3f %10zu found\n", line.c_str(), t.wall, t.cpu, found.size());
    }
    bench::Timing read = BestOfThree([&] {
      catalog::ScanCatalogue(
          *albums, songs.get(), [](int32_t, const uint8_t*) {}, [](int32_t, const uint8_t*) {});
    });
    std::printf("%-48s %10.3f %10.3f\n", ("reading alone, " + size + " albums").c_str(), read.wall,
                read.cpu);
    catalog::CatalogueStatistics stats;
    bench::Timing t = BestOfThree([&] { catalog::CountCatalogue(*albums, songs.get(), stats); });
    std::string line = "statistics, " + size + " albums";
    std::printf("%-48s %10.3f %10.3f %10lld counted\n", line.c_str(), t.wall, t.cpu,
                static_cast<long long>(stats.albums));
    albums.reset();
    songs.reset();
    ClassReposition(env, size);
    std::filesystem::remove_all(dir);
  }
  return 0;
}
