// Reading a Paradox table from its files into a TableImage.
//
// What: readTable reads the .DB (levels 3.0 to 7, keyed or not), walks its block chain
// (not the physical order), decrypts it when it is password-protected, reads every blob
// its records keep in the .MB, checks that a keyed table's .PX belongs to it, and reads
// the header and entries of every secondary index pair (.Xnn/.Ynn, .XGn/.YGn, extensions
// matched without regard to case). A secondary index whose files disagree with the
// table is kept with `stale` set (its order is to be rebuilt from the table); it never
// adds or hides rows.
//
// Errors (pdx::Error), each naming the file: NotFound (no .DB), Password (a protected
// table and no matching candidate password), Corrupt (truncated or inconsistent files,
// lying counts, looping chains, a missing or damaged .MB blob), Unsupported (a code page
// that cannot be converted). A bad file never crashes, hangs or allocates beyond a small
// multiple of its size. A last block cut short by the end of the file reads as if padded
// with zeros.
//
// Who: any thread; all file access goes through the given Env.
#pragma once

#include <string>
#include <vector>

#include "platform/pdx/env.h"
#include "platform/pdx/image.h"

namespace pdx {

// Facts about one file of the family, for diagnostics (garma-cli table info).
struct FileFacts {
  std::string fileName;
  int fileType = 0;
  int version = 0;  // header byte 0x39
  int blockSize = 0;
  int blocks = 0;       // blocks in the chain
  int records = 0;      // header count
  int indexLevels = 0;  // .PX / .Y only
  std::uint32_t checksum = 0;
};

struct ReadDetails {
  std::vector<FileFacts> files;       // the .DB first, then .MB, .PX, X/Y pairs as found
  std::vector<std::string> warnings;  // what was found wrong but did not stop the read
};

// Reads the table whose .DB is PATH (if PATH does not exist, a name differing only in case
// in the same folder is used). PASSWORDS are tried in turn on a protected table.
TableImage readTable(Env& env, const std::string& path, const std::vector<std::string>& passwords,
                     ReadDetails* details = nullptr);

// Only the .DB header of the table at PATH: info, fields and key count (no records,
// blobs or indexes; no password needed). Same errors as readTable but Password.
TableImage readTableHeader(Env& env, const std::string& path);

// readTable and readTableHeader as the engine's Table::open reads: under the folder's
// shared lock, after finishing a save a crash interrupted (or waiting for a live one),
// so a tool showing a table's raw facts never shows a commit half applied. Also
// throws what lockDirectoryForReading throws. (Defined with the table engine.)
TableImage readCommittedTable(Env& env, const std::string& path, const std::vector<std::string>& passwords,
                              ReadDetails* details = nullptr);
TableImage readCommittedHeader(Env& env, const std::string& path);

// The name of the file in DIRECTORY whose name equals NAME without regard to ASCII case;
// empty when there is none. Exact matches win.
std::string findFileNoCase(Env& env, const std::string& directory, const std::string& name);

}  // namespace pdx
