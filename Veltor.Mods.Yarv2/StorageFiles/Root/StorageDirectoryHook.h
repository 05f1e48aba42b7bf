#pragma once

// Told about a directory whose content the root has just changed and
// synced; a failed answer makes the operation fail with the generic result.

#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <string>

namespace Veltor::Yarv2 {

class StorageDirectoryHook {
public:
    virtual ~StorageDirectoryHook() = default;
    virtual StorageOutcome Changed(const std::string& directoryPath) = 0;
};

} // namespace Veltor::Yarv2
