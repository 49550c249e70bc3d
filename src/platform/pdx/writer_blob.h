// The .MB layout constants and the .MB builder (part of the writer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pdx/image.h"

namespace pdx::writer {

constexpr std::uint32_t kMbUnit = 4096;         // block granularity
constexpr std::uint32_t kMbChunk = 16;          // sub-allocation chunk
constexpr int kMbSlots = 64;                    // slots per sub-allocated block
constexpr std::uint32_t kMbFirstChunk = 0x150;  // first data byte of a sub-allocated block
constexpr std::uint32_t kMbThreshold = 2048;    // longer values get a block of their own
// Chunks of data a sub-allocated block holds.
constexpr int kMbChunksPerBlock = static_cast<int>((kMbUnit - kMbFirstChunk) / kMbChunk);

// The whole .MB for RECORDS (each blob tail's locator says where its value goes; values
// come from image.blobs), encrypted when the image has a cipher key.
std::string buildBlobFile(const TableImage& image, const std::vector<std::string_view>& records);

}  // namespace pdx::writer
