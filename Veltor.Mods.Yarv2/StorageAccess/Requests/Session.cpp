/*
 * Sends the kind 0 request and, on success, wraps the store and its reply in a new session handle.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Requests/Session.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/SessionHandle.h"

namespace Veltor::Yarv2 {

ValueOutcome<std::shared_ptr<SessionHandle>> Session::Open(const std::shared_ptr<StoreRequest>& store) {
    if (!store) throw ArgumentNullError("store");
    auto answer = store->Request(OperationRecord::Kind0());
    // Returns before any handle is made, so a refused opening leaves no session behind.
    if (!answer.Succeeded()) return ValueOutcome<std::shared_ptr<SessionHandle>>::Failure(answer.Error());
    return ValueOutcome<std::shared_ptr<SessionHandle>>::Success(
        std::make_shared<SessionHandle>(store, answer.Value()));
}

} // namespace Veltor::Yarv2
