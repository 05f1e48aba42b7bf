#pragma once

// What one step of applying a change answers: its kind (4 applied, 7
// nothing to apply, 9 failed) and the result it carries.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class StepReply {
public:
    static constexpr int32_t Applied = 4;
    static constexpr int32_t NothingToApply = 7;
    static constexpr int32_t Failed = 9;

    static StepReply Create(int32_t kind, StorageResult result) { return StepReply(kind, std::move(result)); }

    int32_t Kind() const noexcept { return kind_; }
    const StorageResult& Result() const noexcept { return result_; }

private:
    StepReply(int32_t kind, StorageResult result) : kind_(kind), result_(std::move(result)) {}

    int32_t kind_;
    StorageResult result_;
};

} // namespace Veltor::Yarv2
