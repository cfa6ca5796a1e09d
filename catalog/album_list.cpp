// Reading a CSV list of albums: see album_list.h.
#include "catalog/album_list.h"

#include <cstdio>
#include <utility>

#include "catalog/letters.h"
#include "console/cp437.h"
#include "console/text.h"

namespace catalog {
namespace {

// The CSV columns in order and the record fields they fill.
constexpr FieldSpec kColumns[] = {kTitleField,       kArtistField, kLabelField,  kCatalogNoField,
                                  kProgramDateField, kClassField,  kMediumField, kCommentField};
constexpr size_t kRequiredColumns = 7;
constexpr size_t kMostColumns = std::size(kColumns) + kSongCount;
constexpr size_t kClassColumn = 5, kMediumColumn = 6;

// Splits one line into its fields, telling which were quoted; false with
// `error` set when a quote is left open or stray text follows a closing quote.
bool SplitLine(std::string_view line, std::vector<std::string>& fields, std::vector<bool>& quoted,
               std::string& error) {
  fields.assign(1, "");
  quoted.assign(1, false);
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ',') {
      fields.emplace_back();
      quoted.push_back(false);
      ++i;
    } else if (c == '"' && fields.back().find_first_not_of(' ') == std::string::npos) {
      fields.back().clear();
      quoted.back() = true;
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "a quoted field is not closed";
          return false;
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
          } else {
            break;
          }
        } else {
          fields.back() += line[i];
        }
      }
      ++i;
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] != ',') {
        error = "text after a closing quote";
        return false;
      }
    } else {
      fields.back() += c;
      ++i;
    }
  }
  return true;
}

// UTF-8 text as code page 437 bytes; false when it is not valid UTF-8, holds
// a control character or a character code page 437 does not have.
bool ToCp437(std::string_view text, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    if (extra < 0 || i + extra >= text.size()) {
      error = "not UTF-8 text";
      return false;
    }
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 2) {
        error = "not UTF-8 text";
        return false;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    i += extra + 1;
    if (cp < 32 || cp == 127) {
      error = "a control character";
      return false;
    }
    int byte = console::UnicodeToCp437(cp);
    if (byte < 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      error = "a character that code page 437 does not have: " +
              std::string(text.substr(i - extra - 1, extra + 1)) + " (" + code + ")";
      return false;
    }
    out += static_cast<char>(byte);
  }
  return true;
}

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Code page 437 bytes as they stand: every byte but 0 is a character.
bool TakeCp437(std::string_view text, std::string& out, std::string& error) {
  if (text.find('\0') != std::string_view::npos) {
    error = "a control character";
    return false;
  }
  out.assign(text);
  return true;
}

bool IsHeader(const std::vector<std::string>& fields) {
  return console::UpperText(Trim(fields[0])) == "TITLE";
}

}  // namespace

AlbumList ReadAlbumList(std::string_view text, const config::ConfigRecord& config,
                        ListEncoding encoding) {
  const bool utf8 = encoding == ListEncoding::kUtf8;
  AlbumList list;
  size_t lineNo = 0;
  bool firstLine = true;
  std::vector<std::string> fields;
  std::vector<bool> quoted;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (utf8 && lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    if (Trim(line).empty() || line[0] == '#') continue;
    std::string problem;
    if (!SplitLine(line, fields, quoted, problem)) {
    } else if (firstLine && IsHeader(fields)) {
      firstLine = false;
      continue;
    } else if (fields.size() < kRequiredColumns || fields.size() > kMostColumns) {
      problem = "expected " + std::to_string(kRequiredColumns) + " to " +
                std::to_string(kMostColumns) + " fields, found " + std::to_string(fields.size());
    }
    firstLine = false;
    AlbumRecord album;
    SongTitleRecord songs;
    for (size_t c = 0; problem.empty() && c < fields.size(); ++c) {
      std::string value;
      std::string field = quoted[c] ? fields[c] : Trim(fields[c]);
      if (!(utf8 ? ToCp437(field, value, problem) : TakeCp437(field, value, problem))) break;
      value = UpperCaseLetters(value);
      if (c == kClassColumn) value = ClassNameFor(value, config);
      if (c == kMediumColumn) value = MediumNameFor(value);
      if (c < std::size(kColumns)) {
        album.Set(kColumns[c], value);
      } else {
        songs.SetSong(c - std::size(kColumns), value);
      }
    }
    if (!problem.empty()) {
      list.albums.clear();
      list.songs.clear();
      list.error = "line " + std::to_string(lineNo) + ": " + problem;
      return list;
    }
    list.albums.push_back(album);
    list.songs.push_back(songs);
  }
  return list;
}

}  // namespace catalog
