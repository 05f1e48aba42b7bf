#pragma once

// How an entry ended, in one of three shapes: completed (a complete entry,
// nothing else), pending (a package id, and a complete entry or an error
// if there is one) or failed (an error, nothing else).

#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class EntryRecord;

class EntryOutcome {
public:
    // ArgumentError for a present entry that is not complete, or for a
    // combination outside the three shapes.
    static std::shared_ptr<const EntryOutcome> Create(bool completed, bool pending,
                                                      const std::optional<std::string>& idP,
                                                      std::shared_ptr<const EntryRecord> entry,
                                                      std::optional<StorageResult> error);
    static std::shared_ptr<const EntryOutcome> Completed(std::shared_ptr<const EntryRecord> entry);
    static std::shared_ptr<const EntryOutcome> Pending(const std::optional<std::string>& idP,
                                                       std::shared_ptr<const EntryRecord> entry);
    // ArgumentNullError for an absent error.
    static std::shared_ptr<const EntryOutcome> PendingWithError(const std::optional<std::string>& idP,
                                                                std::shared_ptr<const EntryRecord> entry,
                                                                std::optional<StorageResult> error);
    // ArgumentNullError for an absent error.
    static std::shared_ptr<const EntryOutcome> Failed(std::optional<StorageResult> error);

    bool IsCompleted() const noexcept { return completed_; }
    bool IsPending() const noexcept { return pending_; }
    const std::optional<std::string>& IdP() const noexcept { return idP_; }
    const std::shared_ptr<const EntryRecord>& Entry() const noexcept { return entry_; }
    const std::optional<StorageResult>& Error() const noexcept { return error_; }

    bool operator==(const EntryOutcome& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    EntryOutcome() = default;

    bool completed_ = false;
    bool pending_ = false;
    std::optional<std::string> idP_;
    std::shared_ptr<const EntryRecord> entry_;
    std::optional<StorageResult> error_;
};

} // namespace Veltor::Yarv2
