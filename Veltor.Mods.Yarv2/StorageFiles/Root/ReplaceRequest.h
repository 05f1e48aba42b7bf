#pragma once

// What a caller hands to a replacement of the whole root: its lease and the
// reporter of the replacement's steps, or the failure that stopped it from
// getting them.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/EntryHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

struct ReplaceRequest {
    std::shared_ptr<EntryHandle> Lease;
    std::shared_ptr<const ProgressReporter> Progress;
    std::optional<StorageResult> Failure;
};

} // namespace Veltor::Yarv2
