// The reference files (genuine BDE tables and pxlib-made samples) live outside the
// project, in ../shared/reference beside the source tree or in the folder the CMake
// option GARMA_SHARED_DIR names. A test that reads them starts with
// GARMA_NEEDS_REFERENCE(), which skips it, saying why, when that folder is absent; the
// tests that need nothing but the project run everywhere.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

// The reference folder with a trailing '/'; only meaningful when haveReference().
inline std::string referenceFolder() { return std::string(GARMA_SHARED_DIR) + "/reference/"; }

inline bool haveReference() {
  std::error_code ec;
  return *GARMA_SHARED_DIR != '\0' && std::filesystem::exists(referenceFolder() + "paradox-format.md", ec);
}

inline constexpr const char* kNoReference =
    "reference tables absent: put them in ../shared/reference beside the source tree, or configure with "
    "-DGARMA_SHARED_DIR=DIR";

}  // namespace test

// In a test body or a fixture's SetUp. The empty branch keeps a following `else` of the
// caller from attaching itself here.
#define GARMA_NEEDS_REFERENCE()  \
  if (::test::haveReference()) { \
  } else                         \
    GTEST_SKIP() << ::test::kNoReference
