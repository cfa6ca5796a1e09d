// Reading a CSV list of albums: see album_list.h.
#include "catalog/album_list.h"

#include <cstdio>
#include <istream>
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
// a control character, a character code page 437 does not have or one it
// shows for a control code.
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
    // The glyphs of the control codes (a pilcrow is byte 20, a smiley byte
    // 1) are not text: the entry form does not take them, and in a report
    // they would reach the printer as control codes.
    if (byte < 32 || byte == 127) {
      error = "a character that code page 437 shows for a control code";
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

// Code page 437 bytes as they stand: every byte but the control codes is a
// character.
bool TakeCp437(std::string_view text, std::string& out, std::string& error) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      error = "a control character";
      return false;
    }
  }
  out.assign(text);
  return true;
}

bool IsHeader(const std::vector<std::string>& fields) {
  return console::UpperText(Trim(fields[0])) == "TITLE";
}

// Reads the next line, without its '\n', into `line`, but never more than
// one byte past kMaxAlbumLineBytes (the rest of a longer line stays
// unread). False at the end of the input or when it cannot be read.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::istream::sentry ok(in, true);
  if (!ok) return false;
  std::streambuf& buf = *in.rdbuf();
  try {
    for (;;) {
      int c = buf.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        in.setstate(std::ios::eofbit);
        return !line.empty();
      }
      if (c == '\n') return true;
      line += static_cast<char>(c);
      if (line.size() > kMaxAlbumLineBytes) return true;
    }
  } catch (...) {
    in.setstate(std::ios::badbit);
    return false;
  }
}

// Takes the lines of a list one by one, keeping the albums until the first
// malformed line.
class ListReader {
 public:
  ListReader(const config::ConfigRecord& config, ListEncoding encoding)
      : config_(config), utf8_(encoding == ListEncoding::kUtf8) {}

  // False once the list is found malformed at this line.
  bool Line(std::string_view line) {
    ++lineNo_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (utf8_ && lineNo_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    if (Trim(line).empty() || line[0] == '#') return true;
    std::string problem;
    if (!SplitLine(line, fields_, quoted_, problem)) {
    } else if (firstLine_ && IsHeader(fields_)) {
      firstLine_ = false;
      return true;
    } else if (fields_.size() < kRequiredColumns || fields_.size() > kMostColumns) {
      problem = "expected " + std::to_string(kRequiredColumns) + " to " +
                std::to_string(kMostColumns) + " fields, found " + std::to_string(fields_.size());
    }
    firstLine_ = false;
    AlbumRecord album;
    SongTitleRecord songs;
    for (size_t c = 0; problem.empty() && c < fields_.size(); ++c) {
      std::string value;
      std::string field = quoted_[c] ? fields_[c] : Trim(fields_[c]);
      if (!(utf8_ ? ToCp437(field, value, problem) : TakeCp437(field, value, problem))) break;
      value = UpperCaseLetters(value);
      if (c == kClassColumn) value = ClassNameFor(value, config_);
      if (c == kMediumColumn) value = MediumNameFor(value);
      if (c < std::size(kColumns)) {
        album.Set(kColumns[c], value);
      } else {
        songs.SetSong(c - std::size(kColumns), value);
      }
    }
    if (!problem.empty()) return Malformed(problem);
    list_.albums.push_back(album);
    list_.songs.push_back(songs);
    return true;
  }

  // The next line is longer than any album line can be.
  bool LineTooLong() {
    ++lineNo_;
    return Malformed("longer than " + std::to_string(kMaxAlbumLineBytes) +
                     " bytes, more than any album takes (is this a list of albums?)");
  }

  AlbumList Take() { return std::move(list_); }

 private:
  bool Malformed(const std::string& problem) {
    list_.albums.clear();
    list_.songs.clear();
    list_.error = "line " + std::to_string(lineNo_) + ": " + problem;
    return false;
  }

  const config::ConfigRecord& config_;
  const bool utf8_;
  AlbumList list_;
  size_t lineNo_ = 0;
  bool firstLine_ = true;
  std::vector<std::string> fields_;
  std::vector<bool> quoted_;
};

}  // namespace

AlbumList ReadAlbumList(std::string_view text, const config::ConfigRecord& config,
                        ListEncoding encoding) {
  ListReader reader(config, encoding);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    bool fine = line.size() > kMaxAlbumLineBytes ? reader.LineTooLong() : reader.Line(line);
    if (!fine) break;
  }
  return reader.Take();
}

AlbumList ReadAlbumList(std::istream& in, const config::ConfigRecord& config,
                        ListEncoding encoding) {
  ListReader reader(config, encoding);
  std::string line;
  bool fine = true;
  while (fine && ReadLine(in, line)) {
    fine = line.size() > kMaxAlbumLineBytes ? reader.LineTooLong() : reader.Line(line);
  }
  AlbumList list = reader.Take();
  if (fine && in.bad()) list.error = "the file cannot be read to its end";
  return list;
}

}  // namespace catalog
