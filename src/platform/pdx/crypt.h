// Paradox password protection: the block cipher of data, index and blob files, and the
// password checksum stored in the table header.
//
// What: the stored 32-bit checksum of the master password is the key; its low 16 bits
// drive the cipher. Blocks of .DB/.PX/.Xnn/.Ynn files are transformed as whole blocks in
// 256-byte chunks (parameters from the key, the chunk index and the physical block
// number); a .MB file is transformed in 256-byte chunks from offset 0.
//
// Who: pure functions, any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pdx {

constexpr std::size_t kCipherChunk = 256;

// The checksum Paradox stores for PASSWORD (bytes as given); 0 for an empty password
// (= not encrypted).
std::uint32_t passwordChecksum(std::string_view password);

// One 256-byte chunk, in place, with the four parameter bytes.
void encryptChunk(std::uint8_t* chunk, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
void decryptChunk(std::uint8_t* chunk, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);

// A whole block (SIZE a multiple of 256) of a .DB/.PX/.X/.Y file, in place. BLOCKNUMBER
// is the 1-based physical block number.
void encryptBlock(std::uint8_t* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber);
void decryptBlock(std::uint8_t* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber);

// A span of a .MB file that starts at a file offset that is a multiple of 256, in place.
// Only whole 256-byte chunks are transformed; a shorter tail is left as it is.
void encryptBlob(std::uint8_t* data, std::size_t size, std::uint32_t key);
void decryptBlob(std::uint8_t* data, std::size_t size, std::uint32_t key);

}  // namespace pdx
