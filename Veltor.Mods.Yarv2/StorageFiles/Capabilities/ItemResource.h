#pragma once

// What a guarded resource gives access to: an answer for each allowed
// item, until it is disposed.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include "Veltor.Game/Support/Disposable.h"

namespace Veltor::Yarv2 {

class ItemResource : public Disposable {
public:
    virtual ObjectRef Use(const ObjectRef& item) = 0;
};

} // namespace Veltor::Yarv2
