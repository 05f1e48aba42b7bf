#pragma once

// The version a decision applies to, with its head record and the lease
// the decision was taken under: applying a value makes the result that
// hands the caller's value and the still open context on together.

#include "Veltor.Mods.Yarv2/StorageFiles/Sessions/DecisionResult.h"

#include <memory>

namespace Veltor::Yarv2 {

class SizedEntryRecord;
struct SessionLeaseHolder;

struct HeadUpdate {
    std::shared_ptr<const JournalHead> Version;
    std::shared_ptr<const SizedEntryRecord> Head;
    std::shared_ptr<SessionLeaseHolder> Lease;

    DecisionResult Apply(ObjectRef value, std::shared_ptr<StoreContext> context) const {
        return DecisionResult::Applied(Version, std::move(value), std::move(context));
    }
};

} // namespace Veltor::Yarv2
