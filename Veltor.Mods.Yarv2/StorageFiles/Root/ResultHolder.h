#pragma once

// A value or a result with a tag saying which: states 1 and 2 carry a value
// and no result, 3 and 4 a result and no value, every other state neither.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class ResultHolder {
public:
    // ArgumentError when the value and result do not fit the state.
    ResultHolder(std::shared_ptr<const void> value, std::optional<StorageResult> result, int32_t state);

    bool HasValue() const noexcept { return value_ != nullptr; }
    const std::shared_ptr<const void>& Value() const noexcept { return value_; }
    const std::optional<StorageResult>& Result() const noexcept { return result_; }
    int32_t State() const noexcept { return state_; }

private:
    std::shared_ptr<const void> value_;
    std::optional<StorageResult> result_;
    int32_t state_;
};

} // namespace Veltor::Yarv2
