#pragma once

// Two objects carried together, both required.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <memory>

namespace Veltor::Yarv2 {

class ReferencePair {
public:
    // ArgumentNullError naming "first" or "second", each with its own message.
    ReferencePair(ObjectRef first, ObjectRef second);

    const ObjectRef& First() const noexcept { return first_; }
    const ObjectRef& Second() const noexcept { return second_; }

private:
    ObjectRef first_;
    ObjectRef second_;
};

} // namespace Veltor::Yarv2
