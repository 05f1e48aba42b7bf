#pragma once

// The items a guarded resource may be used for, with the object they were
// listed for. Items are matched by identity, never by content.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <algorithm>
#include <vector>

namespace Veltor::Yarv2 {

struct AllowedItems {
    ObjectRef Source;
    std::vector<ObjectRef> Items;

    bool Holds(const ObjectRef& item) const noexcept {
        return item && std::any_of(Items.begin(), Items.end(),
                                   [&](const ObjectRef& allowed) { return allowed.get() == item.get(); });
    }
};

} // namespace Veltor::Yarv2
