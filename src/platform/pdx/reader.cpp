/*
 * Turns the files of one table into a TableImage, starting with the .DB, since the other files are
 * judged against its header and records. openTableFile finds the .DB, reads the bytes its header
 * accounts for and parses that header. readTableHeader stops there; readTable goes on to check the
 * password, decode the block chain, fetch blobs, check the primary index and key order, and load
 * the secondary indexes. That order matters, because blob pointers and keys can be taken only from
 * deciphered records. A missing .PX is only a warning, but a missing .MB is an error once a record
 * needs it.
 */
#include "platform/pdx/reader.h"

#include <algorithm>
#include <cctype>

#include "platform/pdx/crypt.h"
#include "platform/pdx/error.h"
#include "platform/pdx/reader_parts.h"

namespace pdx {

namespace {

using detail::FileHeader;
using detail::FileKind;

// The cast to unsigned char is required: toupper is undefined for the negative values that bytes
// above 0x7F have where char is signed.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct PathParts {
  std::string directory;  // for Env::list
  std::string prefix;     // what goes before a sibling's name ("" or "dir/")
  std::string name;
};

// "data/x.DB" gives "data", "data/" and "x.DB"; "/x.DB" gives "/", "/" and "x.DB". Prefix plus
// name always restores a path that can be opened, also for a bare name, whose directory is "." but
// whose prefix is empty.
PathParts split(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", "", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Cuts at the last dot only, so "a.b.DB" becomes "a.b".
std::string stem(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Little-endian number of up to 4 bytes, built from the highest byte down: 34 12 gives 0x1234. The
// caller must make sure that the bytes exist, as nothing is checked here.
std::uint32_t le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

// The bytes of a Paradox file (.DB, .PX, .Xnn, .Ynn) that its header justifies: the
// header and the blocks it counts, never the rest of a longer (or sparse) file, so
// memory follows the table's real size, not the file's.
std::string readParadoxFile(Env& env, const std::string& path) {
  std::string head = env.readPart(path, 0, 0x58);
  if (head.size() < 0x58) return head;  // parseHeader says what is wrong
  const std::uint64_t headerSize = le(head, 0x02, 2);
  // The header holds the block size in KiB. The arithmetic is 64-bit because 65535 blocks of 255
  // KiB do not fit in 32 bits.
  const std::uint64_t blockSize = static_cast<std::uint64_t>(static_cast<std::uint8_t>(head[0x05])) * 1024;
  std::uint64_t blocks = le(head, 0x0C, 2);  // blocks in the file
  // The largest of five header values decides, so a low value in one does not cut off blocks that
  // another refers to. With a 2048-byte header, 4 KiB blocks and a largest value of 3, 2048 + 3 *
  // 4096 = 14336 bytes are asked for.
  for (std::size_t at : {0x0A, 0x0E, 0x10, 0x1E}) blocks = std::max<std::uint64_t>(blocks, le(head, at, 2));
  return env.readPart(path, 0, headerSize + blocks * blockSize);
}

// The bytes of a .MB file that the records' blob pointers reach.
std::uint64_t blobFileExtent(const std::vector<FieldDef>& fields, const std::vector<std::string>& records) {
  std::uint64_t end = 4096;  // the header block
  std::size_t offset = 0;
  for (const FieldDef& f : fields) {
    const std::size_t size = static_cast<std::size_t>(storedSize(f));
    if (isBlob(f.type) && size >= 10) {
      for (const std::string& r : records) {
        // A blob field ends in a 10-byte pointer: the locator in its first 4 bytes, the length in
        // the next 4. The size - 10 bytes before it are the leader, which holds a short value
        // whole.
        const std::string_view tail(r.data() + offset + size - 10, 10);
        const std::uint32_t locator = le(tail, 0, 4), length = le(tail, 4, 4);
        if (length <= size - 10) continue;  // in the leader
        const std::uint64_t block = locator & 0xFFFFFF00u;
        // Whole 4 KiB blocks: a protected .MB is deciphered block by block.
        const std::uint64_t last = (locator & 0xFFu) == 0xFF ? block + 9 + length : block + 1;
        end = std::max(end, (last + 4095) / 4096 * 4096);
      }
    }
    offset += size;
  }
  return end;
}

// A sibling file (.MB, .PX, .Xnn, .Ynn) that is there but is not a regular file (a
// folder, FIFO, device) is not read: it is reported and treated as absent.
bool usable(Env& env, const std::string& path, ReadDetails* details) {
  if (env.status(path).regular) return true;
  detail::warn(details, path + " is not a regular file; it is ignored");
  return false;
}

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "X06", "XG0": extensions of secondary index data files.
bool isIndexDataExtension(const std::string& ext) {
  const std::string e = upper(ext);
  // 'G' is no hex digit, so the "XGn" form has to be accepted before the two-digit hex test below.
  if (e.size() == 3 && e[0] == 'X' && e[1] == 'G') return std::isalnum(static_cast<unsigned char>(e[2])) != 0;
  return e.size() == 3 && e[0] == 'X' && isHexDigit(e[1]) && isHexDigit(e[2]);
}

// Returns when the table is unprotected (checksum 0) or when one candidate has the header's
// checksum; otherwise throws. The password itself is not needed later, since deciphering uses the
// checksum as its key.
void checkPassword(const FileHeader& h, const std::string& path, const std::vector<std::string>& passwords) {
  if (h.checksum == 0) return;
  if (passwords.empty())
    throw Error(ErrorKind::Password, path + ": the table is password-protected and no password was given", path);
  for (const std::string& p : passwords)
    if (passwordChecksum(p) == h.checksum) return;
  throw Error(ErrorKind::Password, path + ": the table is password-protected and the password is wrong", path);
}

bool needsBlobFile(const FileHeader& h, const std::vector<std::string>& records);

TableInfo infoOf(const FileHeader& h) {
  TableInfo info;
  info.fileVersionId = h.version;
  info.fileType = h.fileType;
  info.blockSize = h.blockSize;
  info.recordSize = h.recordSize;
  info.headerSize = h.headerSize;
  info.codePage = h.codePage;
  info.sortOrder = h.sortOrder;
  info.sortOrderId = h.sortOrderId;
  info.encrypted = h.checksum != 0;
  info.autoIncrement = h.autoInc;
  return info;
}

// Loads each secondary index that belongs to the table into image.indexes. Candidates are files
// with the table's base name, in any case, and an index data extension; readSecondaryIndex then
// decides whether a pair is added.
void readIndexes(Env& env, const PathParts& parts, const std::vector<std::string>& names, const FileHeader& h,
                 const std::vector<std::string>& records, const std::vector<int>& blockOf, TableImage& image,
                 ReadDetails* details) {
  const std::string base = upper(stem(parts.name));
  std::vector<std::string> xNames;
  for (const std::string& n : names) {
    const std::size_t dot = n.find_last_of('.');
    if (dot == std::string::npos || upper(n.substr(0, dot)) != base) continue;
    if (isIndexDataExtension(n.substr(dot + 1))) xNames.push_back(n);
  }
  // Sorting makes the order of the indexes independent of the order in which the folder is listed.
  std::sort(xNames.begin(), xNames.end(),
            [](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
  const detail::TableData table{h, records, blockOf};
  for (const std::string& xName : xNames) {
    std::string yName = xName;
    // Only the first letter of the extension changes and it keeps its case: "bank.xg0" looks for
    // "bank.yg0". The search that follows ignores case anyway.
    yName[yName.find_last_of('.') + 1] = xName[xName.find_last_of('.') + 1] == 'x' ? 'y' : 'Y';
    if (!usable(env, parts.prefix + xName, details)) continue;
    std::string yFound = findFileNoCase(env, parts.directory, yName);
    if (!yFound.empty() && !usable(env, parts.prefix + yFound, details)) yFound.clear();
    const std::string x = readParadoxFile(env, parts.prefix + xName);
    // An absent .Y file is passed on as empty bytes under its expected name, so that
    // readSecondaryIndex can deal with it and still name it.
    const std::string y = yFound.empty() ? std::string() : readParadoxFile(env, parts.prefix + yFound);
    SecondaryIndex index;
    if (detail::readSecondaryIndex(x, parts.prefix + xName, y, parts.prefix + (yFound.empty() ? yName : yFound), table,
                                   index, details))
      image.indexes.push_back(std::move(index));
  }
}

}  // namespace

std::string findFileNoCase(Env& env, const std::string& directory, const std::string& name) {
  std::vector<std::string> names = env.list(directory);
  if (std::find(names.begin(), names.end(), name) != names.end()) return name;
  const std::string wanted = upper(name);
  std::vector<std::string> matches;
  for (const std::string& n : names)
    if (upper(n) == wanted) matches.push_back(n);
  // Several names may differ only in case; taking the first in byte order gives the same answer
  // whatever order the folder is listed in.
  std::sort(matches.begin(), matches.end());
  return matches.empty() ? std::string() : matches.front();
}

namespace {

// A keyed table's records must have distinct keys in ascending order. Key fields other
// than alpha compare as unsigned bytes; alpha order depends on the language driver, so
// with an alpha key field only identical keys are caught.
void checkKeys(const TableImage& image) {
  if (image.keyFields == 0) return;
  std::size_t keyBytes = 0;
  bool bytewise = true;
  for (int k = 0; k < image.keyFields; ++k) {
    keyBytes += static_cast<std::size_t>(storedSize(image.fields[k]));
    bytewise = bytewise && image.fields[k].type != FieldType::Alpha;
  }
  std::vector<std::string_view> keys;
  keys.reserve(image.records.size());
  for (const std::string& r : image.records) keys.emplace_back(r.data(), keyBytes);
  // Strictly less is required, so equal neighbours fail here too and the bytewise case needs no
  // separate search for duplicates. string_view compares chars as unsigned bytes.
  for (std::size_t i = 1; bytewise && i < keys.size(); ++i)
    if (!(keys[i - 1] < keys[i]))
      detail::corrupt(image.path, "record " + std::to_string(i + 1) + " is out of key order");
  if (bytewise) return;
  // Sorting the views, not the records, brings identical keys together while the table's own order
  // stays as it was read.
  std::sort(keys.begin(), keys.end());
  if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
    detail::corrupt(image.path, "two records share one key");
}

// The .DB named by PATH (or by a name differing only in case), its bytes and header.
struct TableFile {
  PathParts parts;
  std::string path;
  std::string bytes;
  FileHeader header;
};

TableFile openTableFile(Env& env, const std::string& path) {
  TableFile t;
  t.parts = split(path);
  if (!env.exists(path)) {
    std::string found = findFileNoCase(env, t.parts.directory, t.parts.name);
    if (found.empty()) throw Error(ErrorKind::NotFound, path + ": no such table");
    // From here on the name found on disk is used, so messages and the search for sibling files
    // follow its real spelling.
    t.parts.name = found;
  }
  t.path = t.parts.prefix + t.parts.name;
  t.bytes = readParadoxFile(env, t.path);
  t.header = detail::parseHeader(t.bytes, t.path, FileKind::Table);
  const FileHeader& h = t.header;
  // File type 0 means a keyed table, so it must have key fields and other types must have none.
  if ((h.fileType == 0) != (h.keyFields > 0))
    detail::corrupt(t.path, h.fileType == 0 ? "keyed table without key fields" : "unkeyed table with key fields");
  return t;
}

// Fills in what the header alone tells, without touching the records. This needs no password, so
// readTableHeader also works on a protected table.
TableImage headerImage(const TableFile& t) {
  TableImage image;
  image.path = t.path;
  image.info = infoOf(t.header);
  image.fields = t.header.fields;
  image.keyFields = t.header.keyFields;
  image.header = t.bytes.substr(0, t.header.headerSize);
  image.cipherKey = t.header.checksum;
  return image;
}

}  // namespace

TableImage readTableHeader(Env& env, const std::string& path) { return headerImage(openTableFile(env, path)); }

TableImage readTable(Env& env, const std::string& path, const std::vector<std::string>& passwords,
                     ReadDetails* details) {
  const TableFile t = openTableFile(env, path);
  const PathParts& parts = t.parts;
  const std::string& dbPath = t.path;
  const std::string& db = t.bytes;
  const FileHeader& h = t.header;
  // Must come before readChain, which deciphers with the header's checksum whether or not the
  // caller knew the password.
  checkPassword(h, dbPath, passwords);

  TableImage image = headerImage(t);
  std::vector<std::string> names;
  int chainBlocks = 0;
  std::vector<int> blockOf;
  // blockOf is filled along with the records and handed to readIndexes later, so the records must
  // not be reordered or removed in between.
  image.records = detail::readChain(db, h, h.checksum, &chainBlocks, &blockOf);
  if (details) {
    FileFacts facts{dbPath, h.fileType, h.version, h.blockSize, chainBlocks, h.numRecords, 0, h.checksum};
    details->files.push_back(facts);
  }
  if (names.empty()) names = env.list(parts.directory);

  if (needsBlobFile(h, image.records)) {
    std::string mbFound = findFileNoCase(env, parts.directory, stem(parts.name) + ".MB");
    if (!mbFound.empty() && !usable(env, parts.prefix + mbFound, details)) mbFound.clear();
    // When no .MB was found, the expected name is kept so that the error from readBlobs can name
    // the file.
    const std::string mbPath = parts.prefix + (mbFound.empty() ? stem(parts.name) + ".MB" : mbFound);
    std::string mb;
    if (!mbFound.empty()) {
      mb = env.readPart(mbPath, 0, blobFileExtent(h.fields, image.records));
      // Deciphering has to come first, since the type byte tested next and the blocks readBlobs
      // looks at are read as plain bytes.
      if (h.checksum) decryptBlob(reinterpret_cast<std::uint8_t*>(mb.data()), mb.size(), h.checksum);
      if (mb.size() < 0x15 || mb[0] != 0) detail::corrupt(mbPath, "not a Paradox blob file");
      if (details)
        details->files.push_back(
            FileFacts{mbPath, 0, 0, 4096, static_cast<int>((mb.size() + 4095) / 4096), 0, 0, h.checksum});
    }
    // An empty mb stands for a missing file. needsBlobFile has already found a value that does not
    // fit its leader, and readBlobs reports which record needs it.
    detail::readBlobs(mb, mbPath, h.fields, image.records, image.blobs);
  }

  if (h.keyFields > 0) {
    std::string pxFound = findFileNoCase(env, parts.directory, stem(parts.name) + ".PX");
    if (!pxFound.empty() && !usable(env, parts.prefix + pxFound, details)) pxFound.clear();
    if (pxFound.empty())
      detail::warn(details, dbPath + ": the primary index (.PX) is missing; it will be rebuilt");
    else
      detail::checkPrimaryIndex(readParadoxFile(env, parts.prefix + pxFound), parts.prefix + pxFound, h, details);
  }
  checkKeys(image);
  readIndexes(env, parts, names, h, image.records, blockOf, image, details);
  return image;
}

namespace {

bool needsBlobFile(const FileHeader& h, const std::vector<std::string>& records) {
  int offset = 0;
  for (const FieldDef& f : h.fields) {
    const int size = storedSize(f);
    if (isBlob(f.type)) {
      for (const std::string& r : records) {
        const auto* tail = reinterpret_cast<const std::uint8_t*>(r.data()) + offset + size - 10;
        const std::uint32_t length =
            tail[4] | (tail[5] << 8) | (tail[6] << 16) | (static_cast<std::uint32_t>(tail[7]) << 24);
        if (length > static_cast<std::uint32_t>(size - 10)) return true;
      }
    }
    offset += size;
  }
  return false;
}

}  // namespace

}  // namespace pdx
