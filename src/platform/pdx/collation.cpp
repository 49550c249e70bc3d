/*
 * Orders raw table records by a list of key fields without decoding them. The fields are first
 * turned into byte ranges of the record, and a comparison walks these in key order until one
 * differs. Case folding goes through a byte table that is built once per code page, kept in a
 * cache under a mutex, and only read afterwards.
 */
#include "platform/pdx/collation.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "common/utf8.h"
#include "platform/pdx/codepage.h"
#include "platform/pdx/error.h"

namespace pdx {

namespace {

// Simple (one to one) lower-case mapping for the scripts the supported code pages hold.
char32_t lowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 0x20;  // Latin-1 letters
  if (c >= 0x100 && c <= 0x137 && (c % 2) == 0) return c + 1;  // Latin Extended-A pairs
  // U+0138 has no pair, so from here the capitals are the odd codes: U+0139 goes to U+013A. U+0149
  // shifts them back to the even ones.
  if (c >= 0x139 && c <= 0x148 && (c % 2) == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && (c % 2) == 0) return c + 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && (c % 2) == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// The one character of UTF8 (a single byte converted); U+FFFD when it is not one.
char32_t singleCharacter(const std::string& utf8) {
  std::size_t pos = 0;
  long c = common::utf8::next(utf8, pos);
  return c < 0 || pos != utf8.size() ? 0xFFFD : static_cast<char32_t>(c);
}

std::array<std::uint8_t, 256> buildFold(int codePage) {
  std::array<std::uint8_t, 256> fold{};
  for (int i = 0; i < 256; ++i) fold[i] = static_cast<std::uint8_t>(i);
  for (int c = 'A'; c <= 'Z'; ++c) fold[c] = static_cast<std::uint8_t>(c + 0x20);
  // A to Z are already folded here, so a page that cannot be converted still folds ASCII.
  if (!codePageSupported(codePage)) return fold;
  for (int i = 0x80; i < 256; ++i) {
    try {
      char byte = static_cast<char>(i);
      char32_t c = singleCharacter(toUtf8(std::string_view(&byte, 1), codePage));
      char32_t lower = lowerCase(c);
      if (lower == c) continue;
      std::string back = fromUtf8(common::utf8::encode(lower), codePage);
      // An entry holds one byte, so a letter whose lower case needs more stays unfolded. In 1252,
      // 0xC9 is U+00C9, its lower case is U+00E9, and entry 0xC9 becomes 0xE9.
      if (back.size() == 1) fold[i] = static_cast<std::uint8_t>(back[0]);
    } catch (const Error&) {
      // The lower-case letter is not in this code page: the byte stays as it is.
    }
  }
  return fold;
}

int compareText(const unsigned char* a, const unsigned char* b, int size, const std::array<std::uint8_t, 256>* fold) {
  for (int i = 0; i < size; ++i) {
    unsigned ca = a[i], cb = b[i];
    if (fold) {
      ca = (*fold)[ca];
      cb = (*fold)[cb];
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    // Bytes after the NUL must not count. A shorter text was already decided above: "ab" against
    // "abc" compares 0 with 'c' and gives -1.
    if (ca == 0) return 0;  // both texts end here
  }
  return 0;
}

}  // namespace

const std::array<std::uint8_t, 256>& caseFoldTable(int codePage) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<std::array<std::uint8_t, 256>>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  // Tables are never removed and live on the heap, so the returned reference, and the pointer a
  // KeyOrder keeps, stay valid when other pages are added.
  auto& slot = tables[codePage];
  if (!slot) slot = std::make_unique<std::array<std::uint8_t, 256>>(buildFold(codePage));
  return *slot;
}

KeyOrder::KeyOrder(std::vector<KeyPart> parts, int codePage) : parts_(std::move(parts)) {
  for (const KeyPart& p : parts_)
    if (p.foldCase) fold_ = &caseFoldTable(codePage);
}

KeyOrder KeyOrder::over(const std::vector<FieldDef>& fields, const std::vector<int>& fieldNumbers, bool caseInsensitive,
                        int codePage, bool descending) {
  // Offsets follow the table's field order, not the key's: sizes 12, 8 and 2 give 0, 12, 20 and
  // 22, so key {2, 0} reads at 20 and then at 0.
  std::vector<int> offsets(fields.size() + 1, 0);
  for (std::size_t i = 0; i < fields.size(); ++i) offsets[i + 1] = offsets[i] + storedSize(fields[i]);
  std::vector<KeyPart> parts;
  for (int n : fieldNumbers) {
    if (n < 0 || n >= static_cast<int>(fields.size()))
      throw Error(ErrorKind::InvalidArgument, "key field number " + std::to_string(n) + " out of range");
    KeyPart p;
    p.offset = offsets[n];
    p.size = storedSize(fields[n]);
    p.text = fields[n].type == FieldType::Alpha;
    p.foldCase = p.text && caseInsensitive;
    p.descending = descending;
    parts.push_back(p);
  }
  return KeyOrder(std::move(parts), codePage);
}

int KeyOrder::compare(const char* a, const char* b, std::size_t count) const {
  if (count > parts_.size()) count = parts_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const KeyPart& p = parts_[i];
    const auto* ua = reinterpret_cast<const unsigned char*>(a + p.offset);
    const auto* ub = reinterpret_cast<const unsigned char*>(b + p.offset);
    int c = p.text ? compareText(ua, ub, p.size, p.foldCase ? fold_ : nullptr)
                   : std::memcmp(ua, ub, static_cast<std::size_t>(p.size));
    if (c != 0) {
      // memcmp fixes only the sign of its result; cutting it to -1 or 1 keeps the negation below
      // from overflowing.
      c = c < 0 ? -1 : 1;
      return p.descending ? -c : c;
    }
  }
  return 0;
}

}  // namespace pdx
