// The file-level commit under Transaction (engine-internal): replaces and removes files
// of one folder as one crash-safe step. transaction.cpp holds the protocol.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pdx {

class Env;

struct StagedFile {
  std::string name;        // file name in the folder (no separator)
  std::string contents;    // the whole new contents
  bool remove = false;     // true: the file is removed instead
  bool mustBeNew = false;  // the commit fails when a file of this name (any case) exists
  // Set: the file must still have this stamp (FileStatus::stamp) when the commit takes
  // the folder, else another program committed to it since its contents were read and
  // the commit fails, changing nothing.
  std::string expectedStamp;
  // Set: the contents are copied from this file when committing (at most copyLimit bytes).
  std::string source;
  std::uint64_t copyLimit = 0;
  // Set (patched): the file keeps its size and its bytes but these ranges (offset,
  // bytes); `contents` is empty until a whole-file commit reads the file to apply them.
  bool patched = false;
  std::vector<std::pair<std::uint64_t, std::string>> patches;
};

// Commits FILES in FOLDER. Throws pdx::Error with nothing changed on disk (Locked when
// the folder stays busy past lockWaitMs); returns once the change is durable.
void commitFiles(Env& env, const std::string& folder, std::vector<StagedFile> files, int lockWaitMs);

}  // namespace pdx
