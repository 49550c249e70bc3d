// What every Env shares: the parts a test file system need not do itself.
#include "platform/pdx/env.h"

#include <algorithm>

namespace pdx {

std::string Env::readPart(const std::string& path, std::uint64_t offset, std::uint64_t length) {
  std::string whole = readFile(path);
  if (offset >= whole.size()) return {};
  return whole.substr(static_cast<std::size_t>(offset),
                      static_cast<std::size_t>(std::min<std::uint64_t>(length, whole.size() - offset)));
}

void Env::matchPermissions(const std::string&, const FileStatus&) {}

}  // namespace pdx
