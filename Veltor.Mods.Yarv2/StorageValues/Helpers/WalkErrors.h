#pragma once

// The failures of an entry walk, made from their kind and code numbers:
// (8, 5) totals that disagree with the walk's own count, (8, 7) a step of
// no known kind, (9, 12) a step that raised, (39, 0) a source that raised.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>

namespace Veltor::Yarv2 {

struct WalkErrors {
    // ArgumentOutOfRangeError for a kind or code the store does not define.
    static StorageResult Create(int32_t kind, int32_t code) {
        return StorageResult::Create(static_cast<ResultKind>(kind), std::nullopt, std::nullopt,
                                     static_cast<ResultCode>(code));
    }
};

} // namespace Veltor::Yarv2
