#pragma once

#include <cstdint>

namespace Veltor {

// The synchronisation values of one network frame as a participant computed
// them: the world's hash and the mask of participants that have won.
struct SyncCheckEntry {
    int32_t Frame = 0;
    int32_t SyncHash = 0;
    int64_t SyncMask = 0;

    bool operator==(const SyncCheckEntry&) const = default;
};

} // namespace Veltor
