/*
 * Turns commit and undo records into text and back, and makes and recognises the file names that
 * go with them. encode and encodeUndo write a magic line, one tab-separated line per item, and a
 * closing line with the item count and a CRC of everything above it. decode and decodeUndo first
 * pass the text through checkedBody, then parse each line and give up on the whole record at the
 * first thing wrong. salvage skips that check and keeps the leading lines it can read.
 * isStageableName decides which targets the readers accept, so it must stay in step with the name
 * makers.
 */
#include "platform/pdx/journal.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <random>

namespace pdx::journal {
namespace {

// The newline belongs to the magic: it lets checkedBody find the start of the "end" line even when
// a record has no entries. Changing this text makes decode and salvage reject journals already on
// disk.
constexpr std::string_view kMagic = "garma-journal 1\n";
constexpr std::string_view kJournalPrefix = "garma-journal-";
constexpr std::string_view kTempMarker = ".garma-new-";
constexpr std::string_view kUndoMagic = "garma-undo 1\n";
constexpr std::string_view kUndoPrefix = "garma-undo-";

// Builds the table for the reflected CRC-32, which handles the low bit first. Each entry is the
// result of shifting one byte value through eight steps.
std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

std::string hex8(std::uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

// Empty fields are kept, so the number of parts is the number of tabs plus one: "a\t\tb" gives
// three, and an empty line gives one. The decoders tell line types apart by this count. The views
// point into LINE and must not outlive it.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    auto tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

// Exactly as hex8 writes it, so the sealed text has one spelling.
bool parseHex8(std::string_view text, std::uint32_t& out) {
  if (text.size() != 8) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  out = 0;
  // For example, the digits 1f add up as 1 * 16 + 15 = 31. The loop above has left only digits and
  // a to f, so one comparison with '9' is enough.
  for (char c : text) out = out * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  return true;
}

// from_chars ignores the locale and accepts no leading space or plus sign. Overflow is reported as
// an error, and the end check refuses trailing text such as "12x".
template <typename T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
  return err == std::errc() && end == text.data() + text.size();
}

// Changes ASCII letters only, so the result does not depend on the locale and other bytes pass
// through as they are.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lower(c);
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// RUNNING is the CRC of the bytes that came before: the first inversion undoes the last one of the
// earlier call, so crc32(b, crc32(a)) equals the CRC of a followed by b.
std::uint32_t crc32(std::string_view bytes, std::uint32_t running) {
  static const auto table = makeCrcTable();
  std::uint32_t c = running ^ 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Names are written without escaping, so a tab or newline in one would break the line apart.
// Callers must pass names that isStageableName accepts, and temps that isTempName accepts, or
// decode will refuse the record.
std::string encode(const Record& record) {
  std::string out(kMagic);
  for (const Entry& e : record.entries) {
    if (e.kind == Entry::Kind::Replace) {
      out += "replace\t" + e.target + "\t" + e.temp + "\t" + std::to_string(e.size) + "\t" + hex8(e.crc) + "\n";
    } else {
      out += "remove\t" + e.target + "\n";
    }
  }
  // The right side is computed before anything is appended, so the CRC covers the text up to but
  // not including this line, as checkedBody expects.
  out += "end\t" + std::to_string(record.entries.size()) + "\t" + hex8(crc32(out)) + "\n";
  return out;
}

namespace {

// The lines of a record between its first line MAGIC and its last, "end <entries>
// <crc>", when that last line checks everything before it.
struct CheckedBody {
  std::string_view body;
  std::size_t count = 0;  // the entries the record says it holds
};

std::optional<CheckedBody> checkedBody(std::string_view text, std::string_view magic) {
  // The magic is not empty, so once startsWith has passed, back() has a character to read.
  if (!startsWith(text, magic) || text.back() != '\n') return std::nullopt;
  // Starting at size - 2 steps over the final newline and finds the one that ends the line before.
  // A text holding the magic alone has none there and is refused.
  auto lastStart = text.rfind('\n', text.size() - 2);
  if (lastStart == std::string_view::npos) return std::nullopt;
  ++lastStart;
  auto closing = splitTabs(text.substr(lastStart, text.size() - 1 - lastStart));
  CheckedBody out;
  std::uint32_t crc = 0;
  if (closing.size() != 3 || closing[0] != "end" || !parseNumber(closing[1], out.count) ||
      !parseHex8(closing[2], crc) || crc32(text.substr(0, lastStart)) != crc)
    return std::nullopt;
  // The newline found is at the earliest the magic's own, so lastStart is at least magic.size()
  // and the subtraction cannot wrap. With no entries the body is empty.
  out.body = text.substr(magic.size(), lastStart - magic.size());
  return out;
}

}  // namespace

std::optional<Record> decode(std::string_view text) {
  const std::optional<CheckedBody> checked = checkedBody(text, kMagic);
  if (!checked) return std::nullopt;
  const std::size_t count = checked->count;
  Record record;
  std::string_view body = checked->body;
  while (!body.empty()) {
    auto newline = body.find('\n');
    if (newline == std::string_view::npos) return std::nullopt;
    auto parts = splitTabs(body.substr(0, newline));
    body.remove_prefix(newline + 1);
    Entry e;
    if (parts.size() == 5 && parts[0] == "replace") {
      e.kind = Entry::Kind::Replace;
      e.target = parts[1];
      e.temp = parts[2];
      if (!parseNumber(parts[3], e.size) || !parseHex8(parts[4], e.crc)) return std::nullopt;
      if (!isTempName(e.temp)) return std::nullopt;
    } else if (parts.size() == 2 && parts[0] == "remove") {
      e.kind = Entry::Kind::Remove;
      e.target = parts[1];
    } else {
      return std::nullopt;
    }
    // The CRC shows only that the text is intact. This check also keeps path separators and the
    // journal's own file names out of the targets.
    if (!isStageableName(e.target)) return std::nullopt;
    record.entries.push_back(std::move(e));
  }
  if (record.entries.size() != count) return std::nullopt;
  return record;
}

// Reads a journal that decode may refuse, such as one cut short. It stops at the first line it
// cannot use, which includes an unfinished last line and the "end" line itself. The size and crc
// fields of a replace line are not read, so the entries returned cannot be used to verify a temp
// file.
std::vector<Entry> salvage(std::string_view text) {
  std::vector<Entry> out;
  if (!startsWith(text, kMagic)) return out;
  std::string_view body = text.substr(kMagic.size());
  while (!body.empty()) {
    auto newline = body.find('\n');
    if (newline == std::string_view::npos) break;
    auto parts = splitTabs(body.substr(0, newline));
    body.remove_prefix(newline + 1);
    Entry e;
    if (parts.size() == 5 && parts[0] == "replace" && isTempName(parts[2])) {
      e.target = parts[1];
      e.temp = parts[2];
    } else if (parts.size() == 2 && parts[0] == "remove") {
      e.kind = Entry::Kind::Remove;
      e.target = parts[1];
    } else {
      break;
    }
    if (!isStageableName(e.target)) break;
    out.push_back(std::move(e));
  }
  return out;
}

// Files are written before ranges because decodeUndo accepts a range only after its file. The old
// bytes go out as hex since they may contain tabs or newlines. An empty BEFORE leaves an empty
// sixth field, which splitTabs still counts.
std::string encodeUndo(const UndoRecord& record) {
  static const char* digits = "0123456789abcdef";
  std::string out(kUndoMagic);
  for (const UndoFile& f : record.files)
    out += "file\t" + f.target + "\t" + std::to_string(f.sizeBefore) + "\t" + std::to_string(f.sizeAfter) + "\n";
  for (const UndoRange& r : record.ranges) {
    out += "range\t" + r.target + "\t" + std::to_string(r.offset) + "\t" + std::to_string(r.afterSize) + "\t" +
           hex8(r.afterCrc) + "\t";
    for (unsigned char c : r.before) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
    out += "\n";
  }
  out += "end\t" + std::to_string(record.files.size() + record.ranges.size()) + "\t" + hex8(crc32(out)) + "\n";
  return out;
}

std::optional<UndoRecord> decodeUndo(std::string_view text) {
  const std::optional<CheckedBody> checked = checkedBody(text, kUndoMagic);
  if (!checked) return std::nullopt;
  const std::size_t count = checked->count;
  UndoRecord record;
  std::string_view body = checked->body;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  while (!body.empty()) {
    auto newline = body.find('\n');
    if (newline == std::string_view::npos) return std::nullopt;
    auto parts = splitTabs(body.substr(0, newline));
    body.remove_prefix(newline + 1);
    if (parts.size() == 4 && parts[0] == "file") {
      UndoFile f;
      f.target = parts[1];
      if (!parseNumber(parts[2], f.sizeBefore) || !parseNumber(parts[3], f.sizeAfter)) return std::nullopt;
      if (!isStageableName(f.target)) return std::nullopt;
      record.files.push_back(std::move(f));
    } else if (parts.size() == 6 && parts[0] == "range") {
      UndoRange r;
      r.target = parts[1];
      if (!parseNumber(parts[2], r.offset) || !parseNumber(parts[3], r.afterSize) || !parseHex8(parts[4], r.afterCrc))
        return std::nullopt;
      const std::string_view hex = parts[5];
      // Digits are read in pairs, so an odd count would make hex[i + 1] run past the end. The pair
      // 4f becomes 4 * 16 + 15 = 79.
      if (hex.size() % 2 != 0) return std::nullopt;
      r.before.reserve(hex.size() / 2);
      for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        r.before.push_back(static_cast<char>(hi * 16 + lo));
      }
      // Every range belongs to a file listed before it.
      bool listed = false;
      for (const UndoFile& f : record.files) listed = listed || f.target == r.target;
      if (!listed) return std::nullopt;
      record.ranges.push_back(std::move(r));
    } else {
      return std::nullopt;
    }
  }
  if (record.files.size() + record.ranges.size() != count) return std::nullopt;
  return record;
}

// The inverse of journalName. Empty means either that the name is not a journal's or that nothing
// follows the prefix.
std::string idOfJournal(std::string_view journalName) {
  return isJournalName(journalName) ? std::string(journalName.substr(kJournalPrefix.size())) : std::string();
}

std::string newCommitId() {
  // 64 random bits drawn once per process tell two processes' commits apart (without
  // asking the system for a process id); the counter tells one process's apart.
  static const std::array<std::uint32_t, 2> salt = [] {
    std::random_device device;
    return std::array<std::uint32_t, 2>{static_cast<std::uint32_t>(device()), static_cast<std::uint32_t>(device())};
  }();
  static std::atomic<unsigned long> counter{0};
  // The atomic increment gives each thread its own number, starting at 1. The id holds only hex
  // digits, decimal digits and dashes, so it can go straight into a file name.
  return hex8(salt[0]) + "-" + hex8(salt[1]) + "-" + std::to_string(++counter);
}

std::string journalName(const std::string& id) { return std::string(kJournalPrefix) + id; }

std::string tempName(const std::string& target, const std::string& id) {
  return target + std::string(kTempMarker) + id;
}

bool isJournalName(std::string_view name) { return startsWith(name, kJournalPrefix); }

std::string undoName(const std::string& id) { return std::string(kUndoPrefix) + id; }

bool isUndoName(std::string_view name) { return startsWith(name, kUndoPrefix); }

// The marker needs text on both sides: "T.DB.garma-new-1" is a temp name, while ".garma-new-1" and
// "T.DB.garma-new-" are not.
bool isTempName(std::string_view name) {
  auto at = name.find(kTempMarker);
  return at != std::string_view::npos && at > 0 && at + kTempMarker.size() < name.size();
}

// Lowercased so that "Walls.DB" and "walls.db" share one lock, "garma-walls.db.lock".
std::string tableLockName(const std::string& tableFileName) { return "garma-" + lowerAscii(tableFileName) + ".lock"; }

// Matches on a lowercased copy, so "PDOXUSRS.LCK" and "pdoxusrs.lck" are both recognised as
// Paradox's own files.
bool isForeignName(std::string_view name) {
  std::string n = lowerAscii(name);
  return endsWith(n, ".lck") || endsWith(n, ".val") || startsWith(n, "pdoxusrs.") || startsWith(n, "paradox.");
}

bool isStageableName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    // Control characters would break the tab and newline layout of the records, and a separator
    // would let a name point into another directory.
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  if (isForeignName(name) || isJournalName(name) || isTempName(name) || isUndoName(name)) return false;
  // Refuses the names tableLockName makes, so a commit cannot replace or remove a lock file. A new
  // kind of helper file needs its own test in this function.
  return !(startsWith(name, "garma-") && endsWith(name, ".lock"));
}

}  // namespace pdx::journal
