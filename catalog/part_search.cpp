// Finding albums by any part of a name: see part_search.h.
#include "catalog/part_search.h"

#include <algorithm>
#include <array>
#include <unordered_map>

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

// The field folded into `out` (at least its capacity long); its length.
size_t FoldField(const uint8_t* record, FieldSpec field, char* out) {
  const std::array<char, 256>& fold = FoldTable();
  const size_t length = std::min<size_t>(record[field.offset], field.capacity);
  const uint8_t* text = record + field.offset + 1;
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    char c = fold[text[i]];
    if (c != kBlank) out[n++] = c;
  }
  return n;
}

bool FieldHolds(const uint8_t* record, FieldSpec field, std::string_view folded) {
  char buffer[kCommentField.capacity];
  size_t n = FoldField(record, field, buffer);
  return std::string_view(buffer, n).find(folded) != std::string_view::npos;
}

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
// song that holds the text (0 for none).
struct SongHit {
  int32_t recNo;
  uint8_t song;
};

}  // namespace

std::string FoldForSearch(std::string_view text) {
  const std::array<char, 256>& fold = FoldTable();
  std::string out;
  for (char c : text) {
    char f = fold[static_cast<uint8_t>(c)];
    if (f != kBlank) out += f;
  }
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
  std::unordered_map<std::string, SongHit> songsByOwner;
  bool anySongHolds = false;
  auto eachSong = [&](int32_t r, const uint8_t* record) {
    uint8_t song = 0;
    for (size_t i = 0; i < kSongCount && song == 0; ++i) {
      if (FieldHolds(record, {kSongsOffset + i * (kSongCapacity + 1), kSongCapacity}, folded)) {
        song = static_cast<uint8_t>(i + 1);
      }
    }
    auto [it, fresh] = songsByOwner.try_emplace(GetField(record, kSongOwnerKeyField), SongHit{r, song});
    anySongHolds = anySongHolds || (fresh && song != 0);
  };

  std::vector<Found> hits;
  auto eachAlbum = [&](int32_t r, const uint8_t* record) {
    PartMatch m;
    m.recNo = r;
    bool holds = false;
    for (MatchField place : kAlbumPlaces) {
      if (FieldHolds(record, MatchFieldSpec(place), folded)) {
        m.field = place;
        holds = true;
        break;
      }
    }
    if (!holds && !anySongHolds) return;
    std::string titleKey = MakeKey(GetField(record, kTitleField), kTitleKeyLength);
    if (!holds) {
      auto it = songsByOwner.find(titleKey +
                                  MakeKey(GetField(record, kArtistField), kNameKeyLength));
      if (it != songsByOwner.end() && it->second.song != 0) {
        m.field = MatchField::kSong;
        m.song = it->second.song;
        m.songRecNo = it->second.recNo;
        holds = true;
      }
    }
    if (!holds) return;
    Found f{m, {}, static_cast<uint8_t>(titleKey.size())};
    std::copy(titleKey.begin(), titleKey.end(), f.key.begin());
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
