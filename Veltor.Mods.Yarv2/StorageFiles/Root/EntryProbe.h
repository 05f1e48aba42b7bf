#pragma once

// What a probe of one record's entry found: a state, the entry when it is
// there and usable, and the failure when it is not.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/EntryDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

struct EntryProbe {
    static constexpr int32_t Absent = 0;
    static constexpr int32_t RegularFile = 1;
    static constexpr int32_t Directory = 2;
    // There, but unreadable or neither a directory nor a file with one link.
    static constexpr int32_t Unusable = 3;
    // Not looked at: refused, path mode, or the walk or open failed.
    static constexpr int32_t NotExamined = 4;

    std::shared_ptr<EntryDescriptor> Entry;
    std::optional<StorageResult> Failure;
    int32_t State = NotExamined;
};

} // namespace Veltor::Yarv2
