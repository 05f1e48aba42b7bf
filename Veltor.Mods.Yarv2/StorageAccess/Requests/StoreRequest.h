#pragma once

// The backing store as the storage library sees it: it takes one request
// and answers an outcome. What a successful answer carries is the store's
// own business; the library keeps it and hands it back.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <memory>

namespace Veltor::Yarv2 {

// The store's answer to a request, opaque to the library.
class StoreReply {
public:
    virtual ~StoreReply() = default;
};

class StoreRequest {
public:
    virtual ~StoreRequest() = default;
    virtual ValueOutcome<std::shared_ptr<const StoreReply>> Request(const OperationRecord& request) = 0;
};

} // namespace Veltor::Yarv2
