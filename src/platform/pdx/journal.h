// The commit record of a transaction and the names of our own files in a data folder
// (doc/formats/journal.md describes them).
//
// What: encode() writes the list of file replacements and removals of one commit with
// a checksum over all of it; decode() gives it back only when it is complete and
// undamaged, so a record cut short by a crash reads as "no commit". Names: which
// entries of a folder are ours, and which belong to the older Windows engine and must
// never be touched.
//
// Who: pure functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdx::journal {

struct Entry {
  enum class Kind { Replace, Remove };
  Kind kind = Kind::Replace;
  std::string target;      // file name (no folder) that changes
  std::string temp;        // Replace: the file holding the new contents
  std::uint64_t size = 0;  // Replace: size of the new contents
  std::uint32_t crc = 0;   // Replace: CRC-32 of the new contents
};

struct Record {
  std::vector<Entry> entries;
};

std::string encode(const Record& record);
// nullopt when TEXT is not a complete, undamaged record.
std::optional<Record> decode(std::string_view text);

// What can still be read of a record that does not decode: the well-formed
// "replace" and "remove" lines before the first damaged one, checksum unchecked. Only
// evidence (which tables a damaged record concerned), never something to apply.
std::vector<Entry> salvage(std::string_view text);

// The undo record of a commit written in place (doc/formats/journal.md): for every file
// it changes, its size before and after, and every byte range it writes, with the bytes
// the range held before and the CRC-32 of what it holds after. A recovery that finds
// every range (and size) as it is after keeps the commit; otherwise it writes the bytes
// before back, which is always right, since no range was written before the record
// was durable.
struct UndoRange {
  std::string target;
  std::uint64_t offset = 0;
  std::string before;           // the bytes at OFFSET before (up to the old size)
  std::uint64_t afterSize = 0;  // bytes written at OFFSET (up to the new size)
  std::uint32_t afterCrc = 0;   // their CRC-32
};
struct UndoFile {
  std::string target;
  std::uint64_t sizeBefore = 0, sizeAfter = 0;
};
struct UndoRecord {
  std::vector<UndoFile> files;
  std::vector<UndoRange> ranges;
};
std::string encodeUndo(const UndoRecord& record);
// nullopt when TEXT is not a complete, undamaged undo record.
std::optional<UndoRecord> decodeUndo(std::string_view text);

// The commit id of a journal name ("garma-journal-<id>" -> "<id>").
std::string idOfJournal(std::string_view journalName);

// RUNNING: the CRC of the bytes before these (0 for none), so a file can be checked in
// pieces: crc32(b, crc32(a)) == crc32(a + b).
std::uint32_t crc32(std::string_view bytes, std::uint32_t running = 0);

// Our files. ID is unique per commit (process id, a random part, a counter).
inline constexpr const char* kFolderLockName = "garma-dir.lock";
// Passed before the folder lock: held by a writer while it waits, so readers queue.
inline constexpr const char* kTurnstileName = "garma-dir-turn.lock";
std::string newCommitId();
std::string journalName(const std::string& id);                          // "garma-journal-<id>"
std::string undoName(const std::string& id);                             // "garma-undo-<id>"
std::string tempName(const std::string& target, const std::string& id);  // "<target>.garma-new-<id>"
bool isJournalName(std::string_view name);
bool isTempName(std::string_view name);
bool isUndoName(std::string_view name);
// The writer's lock of a table: "garma-<lower-case file name>.lock".
std::string tableLockName(const std::string& tableFileName);

// True for names of the Windows engine's own files (*.LCK, PDOXUSRS.*, PARADOX.*) and
// validity files (*.VAL), compared without regard to case.
bool isForeignName(std::string_view name);
// True when NAME may be written by a transaction: not empty, no folder separator or
// control character, not foreign, not one of ours.
bool isStageableName(std::string_view name);

}  // namespace pdx::journal
