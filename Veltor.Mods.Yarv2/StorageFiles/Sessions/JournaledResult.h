#pragma once

// What a journaled version change answers: failed before its begin record
// was written, failed after it (the journal then holds a begun change that
// settling the pending record picks up), or applied: the caller's value,
// the version now current and the still open context.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class JournalHead;
class StoreContext;

struct JournaledResult {
    enum class Outcome : int32_t { Failed = 0, FailedAfterBegin = 1, Applied = 2 };

    static JournaledResult Failed(StorageResult error) {
        JournaledResult result;
        result.Error = std::move(error);
        return result;
    }
    static JournaledResult FailedAfterBegin(std::shared_ptr<const JournalHead> target, StorageResult error) {
        JournaledResult result;
        result.Kind = Outcome::FailedAfterBegin;
        result.Version = std::move(target);
        result.Error = std::move(error);
        return result;
    }
    static JournaledResult Applied(std::shared_ptr<const JournalHead> version, ObjectRef value,
                                   std::shared_ptr<StoreContext> context) {
        JournaledResult result;
        result.Kind = Outcome::Applied;
        result.Version = std::move(version);
        result.Value = std::move(value);
        result.Context = std::move(context);
        return result;
    }

    bool Succeeded() const noexcept { return Kind == Outcome::Applied; }

    Outcome Kind = Outcome::Failed;
    std::optional<StorageResult> Error;
    ObjectRef Value;
    std::shared_ptr<const JournalHead> Version;
    std::shared_ptr<StoreContext> Context;
};

} // namespace Veltor::Yarv2
