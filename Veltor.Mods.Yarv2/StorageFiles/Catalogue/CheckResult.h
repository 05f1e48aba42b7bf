#pragma once

// Success, or one of the few failures a content check may end with.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <optional>

namespace Veltor::Yarv2 {

class CheckResult {
public:
    // Ok with no result, or not Ok with an accepted failure; ArgumentError
    // naming "result" otherwise.
    CheckResult(bool ok, std::optional<StorageResult> result);

    static CheckResult Success() { return CheckResult(true, std::nullopt); }
    // ArgumentNullError naming "result" for none.
    static CheckResult Failure(std::optional<StorageResult> result);
    // Exactly (0, 0), (10, 4), (25, 14), (25, 15), (27, 12) and (27, 14),
    // each without a value or a subject.
    static bool IsAcceptedFailure(const StorageResult& result) noexcept;

    bool Ok() const noexcept { return ok_; }
    const std::optional<StorageResult>& Result() const noexcept { return result_; }

private:
    bool ok_;
    std::optional<StorageResult> result_;
};

} // namespace Veltor::Yarv2
