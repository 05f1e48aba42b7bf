#pragma once

// The file layer's record of where each entry of a store stands.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"

#include <map>

namespace Veltor::Yarv2 {

class EntryStateRegistry {
public:
    virtual ~EntryStateRegistry() = default;

    // The entry's state, or null when the registry has none for it.
    virtual const StatusTriple* TryGet(ItemKind entry) const = 0;
    // A copy to change entry by entry; a map, so it walks in ItemKind order.
    virtual std::map<ItemKind, StatusTriple> Copy() const = 0;

    bool Contains(ItemKind entry) const { return TryGet(entry) != nullptr; }

protected:
    EntryStateRegistry() = default;
    EntryStateRegistry(const EntryStateRegistry&) = default;
    EntryStateRegistry& operator=(const EntryStateRegistry&) = default;
};

} // namespace Veltor::Yarv2
