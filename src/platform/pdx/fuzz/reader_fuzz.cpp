// libFuzzer target: reads a table made of the fuzz input and decodes every row.
//
// Input: the bytes of a .DB alone, or a bundle of files (fuzz_files.h).
// Any pdx::Error is an expected outcome; a crash, a sanitizer report, a hang or any
// other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pdx/env_memory.h"
#include "platform/pdx/error.h"
#include "platform/pdx/field_decode.h"
#include "platform/pdx/fuzz/fuzz_files.h"
#include "platform/pdx/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pdx::MemoryEnv env;
  addFuzzFiles(env, data, size);
  try {
    pdx::ReadDetails details;
    pdx::TableImage image = pdx::readTable(env, "/f/T.DB", {"123", "72630"}, &details);
    for (std::size_t r = 0; r < image.records.size(); ++r) {
      try {
        pdx::decodeRow(image, r);
      } catch (const pdx::Error&) {
      }
    }
  } catch (const pdx::Error&) {
  }
  return 0;
}
