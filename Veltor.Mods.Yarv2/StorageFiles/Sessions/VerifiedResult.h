#pragma once

// What a verified run answers: the verified manifest with the caller's
// value, or the result that says why the version or the decision did not
// pass.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ObjectRef.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <memory>
#include <optional>

namespace Veltor::Yarv2 {

struct VerifiedResult {
    static VerifiedResult Failed(StorageResult error) {
        VerifiedResult result;
        result.Error = std::move(error);
        return result;
    }
    static VerifiedResult Success(std::shared_ptr<const ValidatedEntryRecord> manifest, ObjectRef value) {
        VerifiedResult result;
        result.Manifest = std::move(manifest);
        result.Value = std::move(value);
        return result;
    }

    bool Succeeded() const noexcept { return !Error.has_value(); }

    std::optional<StorageResult> Error;
    std::shared_ptr<const ValidatedEntryRecord> Manifest;
    ObjectRef Value;
};

} // namespace Veltor::Yarv2
