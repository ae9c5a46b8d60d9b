#pragma once
// SHA-256 (FIPS 180-4), for checking packaged files against the digests the build recorded.
#include <cstddef>
#include <string>

namespace platform {

// The digest of `size` bytes as 64 lowercase hex digits.
std::string sha256Hex(const void* bytes, std::size_t size);

}  // namespace platform
