#pragma once

// A change as its caller describes it to the session: the journal head to
// write (or none), whether entries wait to be applied and how many, the
// journal the entries belong to, and the caller's own details that the
// entry records are built from.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class JournalHead;

struct StorageChange {
    std::shared_ptr<const JournalHead> Record;
    bool HasPending = false;
    int32_t PendingCount = 0;
    std::string EntryKey;
    ObjectRef Details;
};

} // namespace Veltor::Yarv2
