#pragma once

// Bytes from the system's cryptographic generator, for challenges and
// tokens that nobody may guess.

#include <cstdint>
#include <vector>

namespace Veltor {

// CryptographicError when the generator fails.
std::vector<uint8_t> RandomBytes(int32_t count);

} // namespace Veltor
