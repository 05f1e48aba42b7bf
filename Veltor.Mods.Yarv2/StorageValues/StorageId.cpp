/*
 * Draws 16 random bytes per attempt and loops until they form a nonzero identifier, because zero
 * is reserved to mean none.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"

#include "Veltor.Game/Support/Crypto/RandomBytes.h"

#include <algorithm>

namespace Veltor::Yarv2 {

StorageId StorageId::New() {
    for (;;) {
        std::vector<uint8_t> drawn = RandomBytes(16);
        std::array<uint8_t, 16> bytes{};
        std::copy_n(drawn.begin(), bytes.size(), bytes.begin());
        StorageId id(bytes);
        if (!id.IsZero()) return id;
    }
}

} // namespace Veltor::Yarv2
