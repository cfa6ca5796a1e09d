// Free chains and index files written anew: see rebuild.h.
#include "store/rebuild.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dos_error.h"

namespace store {

IndexItem::IndexItem(const std::string& text, int32_t ref) : dataRef(ref) {
  length = static_cast<uint8_t>(std::min<size_t>(text.size(), kMaxKeyLen));
  std::memcpy(key.data(), text.data(), length);
}

bool operator<(const IndexItem& a, const IndexItem& b) {
  int c = std::memcmp(a.key.data(), b.key.data(), std::min(a.length, b.length));
  if (c != 0) return c < 0;
  if (a.length != b.length) return a.length < b.length;
  return a.dataRef < b.dataRef;
}

bool operator==(const IndexItem& a, const IndexItem& b) {
  return a.length == b.length && a.dataRef == b.dataRef &&
         std::memcmp(a.key.data(), b.key.data(), a.length) == 0;
}

std::string ReplacementName(const std::string& dosName) {
  std::string name = dosName;
  if (!name.empty()) name.back() = '$';
  return name;
}

namespace {

// The header record of a file: `size` bytes, the four fields, then zeros.
std::vector<uint8_t> HeaderRecord(uint16_t size, int32_t freeHead, int32_t freeCount,
                                  int32_t rootPage) {
  std::vector<uint8_t> header(std::max<size_t>(size, kHeaderBytes), 0);
  PutInt32(header.data() + kHeaderFreeHead, freeHead);
  PutInt32(header.data() + kHeaderFreeCount, freeCount);
  PutInt32(header.data() + kHeaderRootPage, rootPage);
  PutUint16(header.data() + kHeaderRecordSize, size);
  header.resize(size);
  return header;
}

// Pages written one after another from page 1 on, gathered into large
// writes.
class PageWriter {
 public:
  PageWriter(platform::File& file, uint8_t keyLength)
      : file_(file), keyLength_(keyLength), pageSize_(PageSize(keyLength)) {}

  // Writes the page (an image in the 39-byte stride) as the next page and
  // returns its number.
  int32_t Write(std::array<uint8_t, kPageImageSize>& image) {
    PackPage(image.data(), keyLength_);
    buffer_.insert(buffer_.end(), image.begin(), image.begin() + pageSize_);
    const int32_t page = next_++;
    if (buffer_.size() >= kBatchBytes) Drain();
    return page;
  }
  int Finish() {
    Drain();
    return error_;
  }

 private:
  static constexpr size_t kBatchBytes = 1 << 20;
  void Drain() {
    if (buffer_.empty() || error_ != 0) return;
    error_ = file_.WriteAt(int64_t{firstInBuffer_} * pageSize_, buffer_.data(), buffer_.size());
    firstInBuffer_ = next_;
    buffer_.clear();
  }

  platform::File& file_;
  uint8_t keyLength_;
  int pageSize_;
  std::vector<uint8_t> buffer_;
  int32_t next_ = 1;
  int32_t firstInBuffer_ = 1;
  int error_ = 0;
};

// One level of the tree being built: its items in order and the pages on
// either side of them (children[i] lies before items[i], children[i + 1]
// after it; all 0 on the leaf level).
struct Level {
  std::vector<IndexItem> items;
  std::vector<int32_t> children;
};

void PutItem(std::array<uint8_t, kPageImageSize>& image, int i, const IndexItem& item,
             int32_t child) {
  uint8_t* slot = image.data() + kPageItems + (i - 1) * kItemStride;
  PutInt32(slot + kItemDataRef, item.dataRef);
  PutInt32(slot + kItemChildRef, child);
  slot[kItemKey] = item.length;
  std::memcpy(slot + kItemKey + 1, item.key.data(), item.length);
}

// Writes the pages of one level and returns the level above it. A level of
// at most 56 items is one page, the root; a longer one is cut into the
// fewest pages of at most 56 items, their sizes as even as possible, with
// the item between two pages passed up.
Level WriteLevel(PageWriter& out, const Level& level, int32_t* root) {
  const int64_t n = static_cast<int64_t>(level.items.size());
  const int64_t pages = n <= kMaxPageItems ? 1 : (n + 1 + kMaxPageItems) / (kMaxPageItems + 1);
  const int64_t inPages = n - (pages - 1);
  Level up;
  int64_t next = 0;  // the next item of the level
  for (int64_t p = 0; p < pages; ++p) {
    const int count = static_cast<int>(inPages / pages + (p < inPages % pages ? 1 : 0));
    std::array<uint8_t, kPageImageSize> image{};
    image[kPageItemCount] = static_cast<uint8_t>(count);
    PutInt32(image.data() + kPageLeftChild, level.children[next]);
    for (int i = 1; i <= count; ++i, ++next) {
      PutItem(image, i, level.items[next], level.children[next + 1]);
    }
    int32_t page = out.Write(image);
    up.children.push_back(page);
    if (p + 1 < pages) up.items.push_back(level.items[next++]);
    *root = page;
  }
  return up;
}

int WriteAll(platform::File& file, int64_t offset, const std::vector<uint8_t>& bytes) {
  return file.WriteAt(offset, bytes.data(), bytes.size());
}

// The index file's contents: the pages level by level from the leaves up,
// then the header naming the root.
int WriteIndex(platform::File& file, uint8_t keyLength, std::vector<IndexItem> items) {
  const uint16_t pageSize = static_cast<uint16_t>(PageSize(keyLength));
  PageWriter out(file, keyLength);
  int32_t root = 0;
  if (!items.empty()) {
    Level level;
    level.items = std::move(items);
    level.children.assign(level.items.size() + 1, 0);
    while (true) {
      Level up = WriteLevel(out, level, &root);
      if (up.items.empty()) break;
      level = std::move(up);
    }
  }
  if (int code = out.Finish(); code != 0) return code;
  return WriteAll(file, 0, HeaderRecord(pageSize, -1, 0, root));
}

}  // namespace

int RewriteFreeList(platform::Env& env, const std::string& dosName, uint16_t recordSize,
                    const std::vector<int32_t>& freeRecords) {
  std::unique_ptr<platform::File> file;
  int code = env.Open(dosName, platform::OpenMode::kReadWrite, &file);
  if (code != 0) return code;
  int64_t length = 0;
  if ((code = file->Length(&length)) != 0) return code;
  const int64_t whole = length / recordSize * recordSize;
  if (whole != length && (code = file->Truncate(whole)) != 0) return code;
  uint8_t header[kHeaderBytes] = {};
  size_t got = 0;
  if ((code = file->ReadAt(0, header, sizeof header, &got)) != 0) return code;
  const int32_t rootPage = got == sizeof header ? GetInt32(header + kHeaderRootPage) : 0;
  for (size_t i = 0; i < freeRecords.size(); ++i) {
    uint8_t link[4];
    PutInt32(link, i + 1 < freeRecords.size() ? freeRecords[i + 1] : -1);
    code = file->WriteAt(int64_t{freeRecords[i]} * recordSize, link, sizeof link);
    if (code != 0) return code;
  }
  const int32_t head = freeRecords.empty() ? -1 : freeRecords.front();
  code = WriteAll(
      *file, 0, HeaderRecord(recordSize, head, static_cast<int32_t>(freeRecords.size()), rootPage));
  if (code == 0) code = file->Sync();
  int closed = file->Close();
  return code != 0 ? code : closed;
}

int ReplaceIndexFile(platform::Env& env, const std::string& dosName, uint8_t keyLength,
                     std::vector<IndexItem> items) {
  if (keyLength < 1 || keyLength > kMaxKeyLen) return dos::kAccessDenied;
  for (IndexItem& item : items) item.length = std::min(item.length, keyLength);
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());

  const std::string temporary = ReplacementName(dosName);
  std::unique_ptr<platform::File> file;
  int code = env.Open(temporary, platform::OpenMode::kCreate, &file);
  if (code != 0) return code;
  code = WriteIndex(*file, keyLength, std::move(items));
  if (code == 0) code = file->Sync();
  int closed = file->Close();
  if (code == 0) code = closed;
  if (code == 0) code = env.Rename(temporary, dosName);
  if (code == 0) code = env.SyncDirectoryOf(dosName);
  if (code != 0) env.Remove(temporary);
  return code;
}

}  // namespace store
