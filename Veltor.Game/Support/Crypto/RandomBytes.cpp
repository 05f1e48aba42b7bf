#include "Veltor.Game/Support/Crypto/RandomBytes.h"

#include "Veltor.Game/Support/Errors.h"

#include <openssl/rand.h>

namespace Veltor {

std::vector<uint8_t> RandomBytes(int32_t count) {
    if (count < 0) throw ArgumentOutOfRangeError("count", "A negative count of random bytes was asked for.");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
    if (count > 0 && RAND_bytes(bytes.data(), count) != 1)
        throw CryptographicError("The system's random generator failed.");
    return bytes;
}

} // namespace Veltor
