// Finding albums by any part of a name: see part_search.h.
#include "catalog/part_search.h"

#include <algorithm>
#include <array>

#include "catalog/letters.h"
#include "console/text.h"

namespace catalog {
namespace {

constexpr char kBlank = ' ';

// Each byte as the search compares it; a blank stays a blank and is left out.
const std::array<char, 256>& FoldTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = UpperCaseLetters(std::string(1, static_cast<char>(b)))[0];
    return t;
  }();
  return table;
}

// `text` folded into `out` (room for text.size() characters); its length.
// Every byte is written and the blanks written over, without a branch.
size_t FoldInto(std::string_view text, char* out) {
  const std::array<char, 256>& fold = FoldTable();
  size_t n = 0;
  for (char c : text) {
    char f = fold[static_cast<uint8_t>(c)];
    out[n] = f;
    n += f != kBlank;
  }
  return n;
}

// The places of one record folded one after another, each followed by a
// zero byte (which no folded search text holds), searched at once: the
// first place that holds the text, or -1.
template <size_t kPlaces>
int FirstPlaceHolding(const uint8_t* record, const std::array<FieldSpec, kPlaces>& places,
                      std::string_view folded) {
  std::array<char, kPlaces*(kSongCapacity + 5)> text;
  std::array<size_t, kPlaces> ends;
  size_t n = 0;
  for (size_t i = 0; i < kPlaces; ++i) {
    n += FoldInto(FieldView(record, places[i]), text.data() + n);
    text[n++] = '\0';
    ends[i] = n;
  }
  size_t at = std::string_view(text.data(), n).find(folded);
  if (at == std::string_view::npos) return -1;
  return static_cast<int>(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin());
}

constexpr std::array<FieldSpec, 5> kAlbumPlaceFields = {kTitleField, kArtistField, kLabelField,
                                                        kCatalogNoField, kCommentField};
static_assert(kCommentField.capacity <= kSongCapacity + 4);

constexpr std::array<FieldSpec, kSongCount> SongFields() {
  std::array<FieldSpec, kSongCount> fields{};
  for (size_t i = 0; i < kSongCount; ++i) {
    fields[i] = {kSongsOffset + i * (kSongCapacity + 1), kSongCapacity};
  }
  return fields;
}
constexpr std::array<FieldSpec, kSongCount> kSongFields = SongFields();

// The places of kAlbumPlaceFields.
constexpr MatchField kAlbumPlaces[] = {MatchField::kTitle, MatchField::kArtist, MatchField::kLabel,
                                       MatchField::kCatalogNo, MatchField::kComment};

// A match with its title key, for the ordering.
struct Found {
  PartMatch match;
  std::array<char, kTitleKeyLength> key;
  uint8_t keyLength;
};

bool InTitleOrder(const Found& a, const Found& b) {
  std::string_view ka(a.key.data(), a.keyLength), kb(b.key.data(), b.keyLength);
  if (int c = ka.compare(kb); c != 0) return c < 0;
  return a.match.recNo < b.match.recNo;
}

// What a song-title record holds for the search: its number and the first
// song that holds the text (1..14).
struct SongHit {
  int32_t recNo;
  uint8_t song;
};

// The song-title records whose songs hold the text, under their owner keys,
// each only when it is the first record under its key (the one the
// song-title index gives). A pass over a large catalogue cannot afford a
// lookup in a table of every owner key for each album: the owner keys are
// kept as hashes in the pass, and the albums are looked up only when the
// hash of their SongKey is among those of the records that hold the text.
class SongHits {
 public:
  void Add(int32_t r, std::string_view owner, int place) {
    const size_t hash = TextHash{}(owner);
    owners_.push_back({hash, r});
    if (place >= 0) pending_.push_back({std::string(owner), {r, static_cast<uint8_t>(place + 1)}});
  }

  // Once every song-title record was added: keeps the hits of the first
  // records under their keys.
  void Settle() {
    std::sort(owners_.begin(), owners_.end());
    for (auto& [owner, hit] : pending_) {
      const size_t hash = TextHash{}(owner);
      auto first = std::lower_bound(owners_.begin(), owners_.end(), std::make_pair(hash, 0));
      if (first->second != hit.recNo) continue;  // an earlier record has that key
      hits_.emplace(std::move(owner), hit);
      filter_[hash % kFilterBits] = true;
    }
    pending_.clear();
    owners_.clear();
  }

  bool Empty() const { return hits_.empty(); }

  // The hit under the SongKey of album record `record`, if there is one.
  const SongHit* Find(const uint8_t* record) const {
    char songKey[kSongKeyLength];
    std::string_view key(songKey, SongKeyInto(record, songKey));
    if (!filter_[TextHash{}(key) % kFilterBits]) return nullptr;
    auto it = hits_.find(key);
    return it == hits_.end() ? nullptr : &it->second;
  }

 private:
  static constexpr size_t kFilterBits = size_t{1} << 22;
  std::vector<std::pair<size_t, int32_t>> owners_;  // (hash, record) of every record
  std::vector<std::pair<std::string, SongHit>> pending_;
  TextMap<SongHit> hits_;
  std::vector<bool> filter_ = std::vector<bool>(kFilterBits);
};

}  // namespace

std::string FoldForSearch(std::string_view text) {
  std::string out(text.size(), '\0');
  out.resize(FoldInto(text, out.data()));
  return out;
}

std::optional<std::pair<size_t, size_t>> FindPart(std::string_view text, std::string_view folded) {
  const std::array<char, 256>& fold = FoldTable();
  std::string foldedText;
  std::vector<size_t> at;  // where each folded character stands in `text`
  for (size_t i = 0; i < text.size(); ++i) {
    char f = fold[static_cast<uint8_t>(text[i])];
    if (f == kBlank) continue;
    foldedText += f;
    at.push_back(i);
  }
  size_t pos = folded.empty() ? std::string::npos : foldedText.find(folded);
  if (pos == std::string::npos) return std::nullopt;
  return std::make_pair(at[pos], at[pos + folded.size() - 1] + 1);
}

FieldSpec MatchFieldSpec(MatchField field) {
  switch (field) {
    case MatchField::kTitle:
      return kTitleField;
    case MatchField::kArtist:
      return kArtistField;
    case MatchField::kLabel:
      return kLabelField;
    case MatchField::kCatalogNo:
      return kCatalogNoField;
    case MatchField::kComment:
    case MatchField::kSong:
      break;
  }
  return kCommentField;
}

std::string MatchPlaceName(const PartMatch& m) {
  switch (m.field) {
    case MatchField::kTitle:
      return "Title";
    case MatchField::kArtist:
      return "Artist";
    case MatchField::kLabel:
      return "Label";
    case MatchField::kCatalogNo:
      return "Catalog #";
    case MatchField::kComment:
      return "Comment";
    case MatchField::kSong:
      break;
  }
  return "Song " + console::IntText(m.song);
}

int SearchByPart(platform::File& albums, platform::File* songs, std::string_view folded,
                 std::vector<PartMatch>& found, const ScanProgress& progress) {
  SongHits songHits;
  bool settled = false;
  auto eachSong = [&](int32_t r, const uint8_t* record) {
    songHits.Add(r, FieldView(record, kSongOwnerKeyField),
                 FirstPlaceHolding(record, kSongFields, folded));
  };

  std::vector<Found> hits;
  auto eachAlbum = [&](int32_t r, const uint8_t* record) {
    if (!settled) {
      songHits.Settle();
      settled = true;
    }
    PartMatch m;
    m.recNo = r;
    int place = FirstPlaceHolding(record, kAlbumPlaceFields, folded);
    if (place >= 0) {
      m.field = kAlbumPlaces[place];
    } else {
      const SongHit* hit = songHits.Empty() ? nullptr : songHits.Find(record);
      if (hit == nullptr) return;
      m.field = MatchField::kSong;
      m.song = hit->song;
      m.songRecNo = hit->recNo;
    }
    Found f{m, {}, 0};
    f.keyLength = static_cast<uint8_t>(
        MakeKeyInto(FieldView(record, kTitleField), kTitleKeyLength, f.key.data()));
    hits.push_back(f);
  };

  found.clear();
  if (int code = ScanCatalogue(albums, songs, eachAlbum, eachSong, progress); code != 0) {
    return code;
  }
  std::sort(hits.begin(), hits.end(), InTitleOrder);
  found.reserve(hits.size());
  for (const Found& f : hits) found.push_back(f.match);
  return 0;
}

}  // namespace catalog
