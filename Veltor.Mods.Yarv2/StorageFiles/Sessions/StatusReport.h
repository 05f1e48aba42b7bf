#pragma once

// What an operation that settles the store answers: a status and, where
// one belongs to it, the result that says why. 2 nothing was applied (the
// caller declined, or nothing was left to do), 3 the caller's decision was
// applied, 7 the pending journal record is unreadable or does not fit the
// current version, 8 the pending record was written by a newer format, 9
// the store could not be read or prepared, or the caller failed.

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstdint>
#include <optional>

namespace Veltor::Yarv2 {

class StatusReport {
public:
    static constexpr int32_t NothingApplied = 2;
    static constexpr int32_t Applied = 3;
    static constexpr int32_t PendingUnusable = 7;
    static constexpr int32_t NewerFormat = 8;
    static constexpr int32_t Failed = 9;

    static StatusReport Create(int32_t status, std::optional<StorageResult> error) {
        return StatusReport(status, std::move(error));
    }

    int32_t Status() const noexcept { return status_; }
    const std::optional<StorageResult>& Error() const noexcept { return error_; }

private:
    StatusReport(int32_t status, std::optional<StorageResult> error) : status_(status), error_(std::move(error)) {}

    int32_t status_;
    std::optional<StorageResult> error_;
};

} // namespace Veltor::Yarv2
