#pragma once

// What went into the synchronisation hash in one network frame, kept so that
// a loss of synchronisation can be explained afterwards.

#include "Veltor.Game/Network/Sync/SyncMemberValues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {

// A component of an entity whose hash was not zero.
struct SyncComponentEntry {
    uint32_t EntityId = 0;
    std::string EntityName;
    std::string OwnerName;
    std::string TypeName;
    int32_t Hash = 0;
    SyncMemberValues Values;
};

// A world effect whose hash was not zero.
struct SyncEffectEntry {
    std::string TypeName;
    int32_t Hash = 0;
    SyncMemberValues Values;
};

struct SyncFrameRecord {
    std::vector<SyncComponentEntry> ComponentEntries;
    std::vector<SyncEffectEntry> EffectEntries;
    // Each order's text (ClientFrameEntry::ToString) taken as the frame was
    // processed: a stored command would keep its entities alive past their
    // world, and the report is written when the world may be gone.
    std::vector<std::string> Orders;
    int32_t Frame = 0;
    int32_t RandomLast = 0;
    int32_t RandomCount = 0;
};

} // namespace Veltor
