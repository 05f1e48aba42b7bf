#pragma once

// What an item copy answers: the entry it wrote, or the result that says
// why it wrote nothing.

#include "Veltor.Mods.Yarv2/StorageAccess/Requests/OperationRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

namespace Veltor::Yarv2 {

// The entry a copy wrote; nothing else travels with it.
struct WrittenEntry {
    OperationRecord Entry;
};

class CopyResult {
public:
    static CopyResult Success(WrittenEntry written) {
        return CopyResult(ValueOutcome<WrittenEntry>::Success(std::move(written)));
    }
    static CopyResult Failed(StorageResult error) { return CopyResult(ValueOutcome<WrittenEntry>::Failure(error)); }

    bool Succeeded() const noexcept { return outcome_.Succeeded(); }
    // InvalidOperationError on a failed copy.
    const WrittenEntry& Written() const { return outcome_.Value(); }
    // InvalidOperationError on a copy that succeeded.
    const StorageResult& Error() const { return outcome_.Error(); }

private:
    explicit CopyResult(ValueOutcome<WrittenEntry> outcome) : outcome_(std::move(outcome)) {}

    ValueOutcome<WrittenEntry> outcome_;
};

} // namespace Veltor::Yarv2
