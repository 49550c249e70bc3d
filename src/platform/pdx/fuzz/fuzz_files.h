// The input of the table engine's fuzz targets: either the bytes of a .DB alone, or a
// bundle of files: "PDXF", then for each file a 3-byte extension ("DB\0", "MB\0",
// "PX\0", "X02", "YG0", ...), a little-endian 32-bit length and that many bytes. The
// files are put in a memory Env as /f/T.<ext>.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pdx/env_memory.h"

inline void addFuzzFiles(pdx::MemoryEnv& env, const std::uint8_t* data, std::size_t size) {
  if (size < 4 || std::memcmp(data, "PDXF", 4) != 0) {
    env.writeFile("/f/T.DB", std::string(reinterpret_cast<const char*>(data), size), true);
    return;
  }
  std::size_t at = 4;
  while (at + 7 <= size) {
    std::string ext(reinterpret_cast<const char*>(data + at), 3);
    ext.resize(std::strlen(ext.c_str()));
    const std::uint32_t length =
        data[at + 3] | (data[at + 4] << 8) | (data[at + 5] << 16) | (static_cast<std::uint32_t>(data[at + 6]) << 24);
    at += 7;
    const std::size_t take = std::min<std::size_t>(length, size - at);
    bool plain = !ext.empty();
    for (char c : ext) plain = plain && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    if (plain) env.writeFile("/f/T." + ext, std::string(reinterpret_cast<const char*>(data + at), take), true);
    at += take;
  }
}
