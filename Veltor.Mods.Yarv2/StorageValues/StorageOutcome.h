#pragma once

// Success, or the result that says why not.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <optional>

namespace Veltor::Yarv2 {

class StorageOutcome {
public:
    static StorageOutcome Success() { return StorageOutcome(std::nullopt); }
    // ArgumentNullError for an absent error.
    static StorageOutcome Failure(std::optional<StorageResult> error);

    bool Succeeded() const noexcept { return !error_; }
    // InvalidOperationError on a succeeded outcome.
    const StorageResult& Error() const;

private:
    explicit StorageOutcome(std::optional<StorageResult> error) : error_(std::move(error)) {}
    std::optional<StorageResult> error_;
};

// Shared by both outcome types, so that their messages agree.
[[noreturn]] void ThrowNoErrorOnSuccess();
[[noreturn]] void ThrowAbsentOutcomeError();

} // namespace Veltor::Yarv2
