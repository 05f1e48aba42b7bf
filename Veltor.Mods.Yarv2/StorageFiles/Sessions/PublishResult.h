#pragma once

// What publishing a version answers: the version now stored (the one it
// follows, the version itself, its manifest, head and version record), or
// the result that says why publishing stopped.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class JournalEntry;
class JournalHead;
class SizedEntryRecord;

struct PublishResult {
    struct Published {
        std::shared_ptr<const JournalHead> Previous;
        std::shared_ptr<const JournalHead> Version;
        std::shared_ptr<const ValidatedEntryRecord> Manifest;
        std::shared_ptr<const SizedEntryRecord> Head;
        std::shared_ptr<const JournalEntry> Record;
    };

    static PublishResult Failed(StorageResult error) {
        PublishResult result;
        result.Error = std::move(error);
        return result;
    }
    static PublishResult Success(Published published) {
        PublishResult result;
        result.Version = std::move(published);
        return result;
    }

    bool Succeeded() const noexcept { return Version.has_value(); }

    std::optional<Published> Version;
    std::optional<StorageResult> Error;
};

} // namespace Veltor::Yarv2
