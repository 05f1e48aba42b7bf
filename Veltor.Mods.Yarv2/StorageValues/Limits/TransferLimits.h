#pragma once

// What one transfer may take: how many bytes at most and how long, on which
// clock. A transfer's budget starts from these.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

struct TransferLimits {
    int64_t MaxLength = 0;
    std::shared_ptr<const StorageClock> Clock;
    std::chrono::nanoseconds Timeout{0};
};

} // namespace Veltor::Yarv2
