#pragma once

// What a decision run answers: how the caller's decision was taken (failed
// before or after a context existed, applied, applied as a pair, aborted),
// the result that says why it failed or aborted, the values it applied,
// the version they apply to and the context, which stays open for the
// holder of the result to close.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

class JournalHead;
class StoreContext;

struct DecisionResult {
    enum class Outcome : int32_t { Failed = 0, Applied = 1, AppliedPair = 2, Aborted = 3 };

    static DecisionResult Failed(StorageResult error, std::shared_ptr<StoreContext> context) {
        DecisionResult result;
        result.Error = std::move(error);
        result.Context = std::move(context);
        return result;
    }
    static DecisionResult Applied(std::shared_ptr<const JournalHead> version, ObjectRef value,
                                  std::shared_ptr<StoreContext> context) {
        DecisionResult result;
        result.Kind = Outcome::Applied;
        result.Version = std::move(version);
        result.Value = std::move(value);
        result.Context = std::move(context);
        return result;
    }
    static DecisionResult ApplyPair(ObjectRef value, ObjectRef second, std::shared_ptr<StoreContext> context) {
        DecisionResult result;
        result.Kind = Outcome::AppliedPair;
        result.Value = std::move(value);
        result.SecondValue = std::move(second);
        result.Context = std::move(context);
        return result;
    }
    static DecisionResult Aborted(std::optional<StorageResult> error, std::shared_ptr<StoreContext> context) {
        DecisionResult result;
        result.Kind = Outcome::Aborted;
        result.Error = std::move(error);
        result.Context = std::move(context);
        return result;
    }

    bool Succeeded() const noexcept { return Kind == Outcome::Applied || Kind == Outcome::AppliedPair; }

    Outcome Kind = Outcome::Failed;
    std::optional<StorageResult> Error;
    ObjectRef Value;
    ObjectRef SecondValue;
    std::shared_ptr<const JournalHead> Version;
    std::shared_ptr<StoreContext> Context;
};

} // namespace Veltor::Yarv2
