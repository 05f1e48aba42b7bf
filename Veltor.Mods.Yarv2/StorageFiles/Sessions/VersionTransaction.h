#pragma once

// A change of the current version to one already stored: the target
// version, the manifest and head records it must have, and the journal
// record the change's begin and commit records are made from (its number,
// predecessor, name, writer and further references).

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include <memory>

namespace Veltor::Yarv2 {

class JournalEntry;
class JournalHead;
class SizedEntryRecord;

struct VersionTransaction {
    std::shared_ptr<const JournalHead> Target;
    std::shared_ptr<const ValidatedEntryRecord> Manifest;
    std::shared_ptr<const SizedEntryRecord> Head;
    std::shared_ptr<const JournalEntry> Template;
};

} // namespace Veltor::Yarv2
