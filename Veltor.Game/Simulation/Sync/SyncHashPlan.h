#pragma once

// The world hash's walk over the synced components, resolved ahead of the
// frames that read it. For every entry of the registry's container of
// SyncedComponent, index for index, it keeps the component, the hash
// function of its class (as its entity's SyncedComponents hold it) and the
// weight (the owning entity's ID + 1): one entry per component, whatever
// number of members it marks, so the walk grows with the components and
// their members and nothing else. A component whose marked members are all
// plain fields is read straight from its entry, which holds where they lie. A frame without changes reads these
// entries in order and looks nothing up; after a change of the container
// the entries are redone from the lowest changed index on.
//
// The components must stay alive while they are in the container, as the
// registry requires anyway. Game thread only.

#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltor {

class ComponentContainer;

class SyncHashPlan {
public:
    // Brings the entries up to date with the container, which must be the
    // same one at every call (its change count has one observer: this).
    void Refresh(ComponentContainer& synced);

    // Step 2 of the world hash: r += n * weight * hash, n += 1, for every
    // entry in order.
    void Accumulate(int32_t& r, int32_t& n) const;

    std::size_t Count() const noexcept { return components_.size(); }

private:
    struct Component {
        const Object* Item;
        const SyncHashFunction* Function;
    };
    // A component of a class with plain members only, hashed from its
    // entry: where it is, its weight and how to read it.
    struct PlainComponent {
        const unsigned char* Base;
        int32_t Weight;
        SyncHashFunction::PlainReads Reads;
    };
    std::vector<Component> components_;
    // Index for index, with every component's weight: Base null (and
    // Reads.Count 0) where the component takes its class's function.
    std::vector<PlainComponent> plain_;
};

} // namespace Veltor
