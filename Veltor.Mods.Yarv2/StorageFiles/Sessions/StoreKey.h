#pragma once

// The key of a stored object: two references and a number that identify
// it, and a fourth reference that travels with it. Keys are equal when both
// references are the same objects and the numbers agree; the fourth does
// not take part.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <cstdint>

namespace Veltor::Yarv2 {

struct StoreKey {
    ObjectRef First;
    ObjectRef Second;
    int32_t Number = 0;
    ObjectRef Fourth;

    bool operator==(const StoreKey& other) const noexcept {
        return First.get() == other.First.get() && Second.get() == other.Second.get() && Number == other.Number;
    }
};

} // namespace Veltor::Yarv2
