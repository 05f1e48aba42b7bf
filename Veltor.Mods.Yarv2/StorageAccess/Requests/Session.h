#pragma once

// Opens a session on a store by sending it the opening request.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/StoreRequest.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <memory>

namespace Veltor::Yarv2 {

class SessionHandle;

struct Session {
    // ArgumentNullError without a store. A store that refuses the opening
    // request gives a failed outcome with the store's result unchanged.
    static ValueOutcome<std::shared_ptr<SessionHandle>> Open(const std::shared_ptr<StoreRequest>& store);
};

} // namespace Veltor::Yarv2
