#pragma once

// What an entry walk answers: the entries it collected, in the order read,
// or the result that says why it stopped.

#include "Veltor.Mods.Yarv2/StorageFiles/Root/WalkSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <vector>

namespace Veltor::Yarv2 {

class WalkResult {
public:
    static WalkResult Success(std::vector<WalkEntry> entries) {
        return WalkResult(ValueOutcome<std::vector<WalkEntry>>::Success(std::move(entries)));
    }
    static WalkResult Failed(StorageResult error) {
        return WalkResult(ValueOutcome<std::vector<WalkEntry>>::Failure(error));
    }

    bool Succeeded() const noexcept { return outcome_.Succeeded(); }
    // InvalidOperationError on a failed walk.
    const std::vector<WalkEntry>& Entries() const { return outcome_.Value(); }
    // InvalidOperationError on a walk that succeeded.
    const StorageResult& Error() const { return outcome_.Error(); }

private:
    explicit WalkResult(ValueOutcome<std::vector<WalkEntry>> outcome) : outcome_(std::move(outcome)) {}

    ValueOutcome<std::vector<WalkEntry>> outcome_;
};

} // namespace Veltor::Yarv2
