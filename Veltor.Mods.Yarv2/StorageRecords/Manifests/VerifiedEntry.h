#pragma once

// What reading one entry's content gave: its digest and the identifier it
// carries, or the result that says why not.

#include "Veltor.Mods.Yarv2/StorageValues/StorageId.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <optional>
#include <string>

namespace Veltor::Yarv2 {

struct VerifiedEntry {
    // 64 lower-case hexadecimal digits; absent on failure.
    std::optional<std::string> Digest;
    // The zero identifier on failure.
    StorageId Id;
    // Present exactly on failure.
    std::optional<StorageResult> Error;

    static VerifiedEntry Failed(StorageResult error) { return {std::nullopt, StorageId(), std::move(error)}; }
};

} // namespace Veltor::Yarv2
