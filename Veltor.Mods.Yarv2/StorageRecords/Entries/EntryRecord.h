#pragma once

// How far an entry got, kind by kind: every item kind's stage, the stored
// result of each failed kind, three counts and the error of an entry that
// is not complete. An incomplete entry always says why, and a complete one
// never carries an error.

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordChecks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class EntryRecord {
public:
    static constexpr int32_t MaxCount = 256;

    // The counts (each 0 ..= 256), the stage table, the detail table, then
    // the error: present exactly when the entry is not complete.
    static std::shared_ptr<const EntryRecord> Create(const StageTable& stages, const DetailTable& details,
                                                     int32_t first, int32_t second, int32_t third,
                                                     std::optional<StorageResult> error);

    const StageTable& Stages() const noexcept { return stages_; }
    const DetailTable& Details() const noexcept { return details_; }
    int32_t First() const noexcept { return first_; }
    int32_t Second() const noexcept { return second_; }
    int32_t Third() const noexcept { return third_; }
    const std::optional<StorageResult>& Error() const noexcept { return error_; }

    // No error, a first count, and kinds 0 and 4 finished.
    bool IsComplete() const noexcept;
    // Complete, with a second count and kind 2 finished too.
    bool IsFullyComplete() const noexcept;

    bool operator==(const EntryRecord&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    EntryRecord() = default;

    StageTable stages_;
    DetailTable details_;
    int32_t first_ = 0;
    int32_t second_ = 0;
    int32_t third_ = 0;
    std::optional<StorageResult> error_;
};

} // namespace Veltor::Yarv2
