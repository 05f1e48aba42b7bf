#pragma once

// Asked before the root lets a written file or an ensured directory count
// as done: the component that owns the store decides whether the path may
// stand. A failed outcome is handed back to the caller unchanged.

#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include <string>

namespace Veltor::Yarv2 {

class StoragePathHook {
public:
    virtual ~StoragePathHook() = default;
    virtual StorageOutcome Check(const std::string& path, bool isDirectory) = 0;
};

} // namespace Veltor::Yarv2
