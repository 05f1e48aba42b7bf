#pragma once

// What a caller answers a version operation with, for the context it was
// handed: apply the value (kind 0), apply the value and the second value
// (1), abort with the error (2) or fail with it (3). A decision counts only
// for the context it names.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class StoreContext;

struct StoreDecision {
    static constexpr int32_t Apply = 0;
    static constexpr int32_t ApplyPair = 1;
    static constexpr int32_t Abort = 2;
    static constexpr int32_t Fail = 3;

    ObjectRef Value;
    ObjectRef SecondValue;
    std::optional<StorageResult> Error;
    std::shared_ptr<const StoreContext> Context;
    int32_t Kind = Apply;

    // True for a decision that exists and was made for that very context.
    static bool BelongsTo(const StoreDecision* decision, const StoreContext* context) noexcept {
        return decision && context && decision->Context.get() == context;
    }
};

} // namespace Veltor::Yarv2
