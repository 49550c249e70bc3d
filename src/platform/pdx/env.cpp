// What every Env shares: the parts a test file system need not do itself.
#include "platform/pdx/env.h"

#include <algorithm>

#include "platform/pdx/journal.h"

namespace pdx {

std::string Env::readPart(const std::string& path, std::uint64_t offset, std::uint64_t length) {
  std::string whole = readFile(path);
  if (offset >= whole.size()) return {};
  return whole.substr(static_cast<std::size_t>(offset),
                      static_cast<std::size_t>(std::min<std::uint64_t>(length, whole.size() - offset)));
}

void Env::matchPermissions(const std::string&, const FileStatus&) {}

Env::Copied Env::copyFile(const std::string& from, const std::string& to, std::uint64_t maxBytes, bool sync) {
  const std::string bytes = readFile(from, maxBytes);
  writeFile(to, bytes, sync);
  return {bytes.size(), journal::crc32(bytes)};
}

}  // namespace pdx
