#pragma once

// Whether a pending journal record is about the version the pointer names:
// the same journal name, number and writer's temporary name.

#include "Veltor.Mods.Yarv2/StorageRecords/Journal/JournalHead.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

inline bool PendingMatchesVersion(const JournalHead* version, std::string_view pendingName, int64_t pendingNumber,
                                  std::string_view pendingTemporaryName) {
    return version && version->JournalName() == pendingName && version->Sequence() == pendingNumber &&
           version->IdC() == pendingTemporaryName;
}

} // namespace Veltor::Yarv2
