#include "Veltor.Game/Support/Crypto/RandomGuid.h"

#include "Veltor.Game/Support/Crypto/HexDigest.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Support/Crypto/RandomBytes.h"

#include <vector>
#include <cstdint>

namespace Veltor {

std::string NewRandomGuidText() {
    std::vector<uint8_t> bytes = RandomBytes(16);
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string hex = BytesToHex(bytes, HexCase::Lower);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
           hex.substr(20);
}

} // namespace Veltor
