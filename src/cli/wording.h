// How garma-cli words a count: "1 row", "3 rows", "0 rows".
#pragma once

#include <string>

namespace cli {

inline std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace cli
