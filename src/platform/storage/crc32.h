// CRC-32 (IEEE 802.3, the zlib/PNG polynomial) used to seal record files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// CRC-32 of `size` bytes at `data`, continuing from `crc` (0 to start).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace engine
