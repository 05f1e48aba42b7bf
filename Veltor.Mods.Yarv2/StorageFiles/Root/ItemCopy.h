#pragma once

// What an item copy takes besides the root and its lease: where the bytes
// come from, what they must add up to, how long and how much the copy may
// take, and who hears of its progress and of a finished data item.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/TransferLimits.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ProgressReport.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

// Told of an item's data file (kind 14) once its bytes are proved.
using ItemCopyCompletion = std::function<void(const OperationRecord& entry)>;
// Told after every block written.
using ItemCopyProgress = std::function<void(const ProgressReport& report)>;

struct ItemCopyRequest {
    std::optional<OperationRecord> Target;
    ItemCopyCompletion Completion;
    std::shared_ptr<Stream> Source;
    int64_t ExpectedLength = 0;
    // 64 lower-case hexadecimal digits of the store's digest.
    std::string ExpectedDigest;
    std::optional<TransferLimits> Limits;
    ItemCopyProgress Progress;
};

// The size of the blocks a copy reads and writes.
inline constexpr std::size_t ItemCopyBlock = 81920;

// ArgumentError unless the digest is 64 lower-case hexadecimal digits.
void ValidateDigestArgument(const std::string& digest);

} // namespace Veltor::Yarv2
