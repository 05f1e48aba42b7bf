#pragma once

// How far a long storage operation has come: its stage, the entry it works
// on, and items and bytes done against their totals when those are known.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ProgressStage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class ProgressReport {
public:
    // Checks the members in order: ArgumentOutOfRangeError for an undefined
    // stage or entry and for a negative count or total; the subject passes
    // ValidateSafeName, absence allowed.
    ProgressReport(ProgressStage stage, std::optional<ItemKind> entry, int32_t itemsDone,
                   std::optional<int32_t> itemsTotal, int64_t bytesDone, std::optional<int64_t> bytesTotal,
                   std::optional<std::string> subject);

    ProgressStage Stage() const noexcept { return stage_; }
    const std::optional<ItemKind>& Entry() const noexcept { return entry_; }
    int32_t ItemsDone() const noexcept { return itemsDone_; }
    const std::optional<int32_t>& ItemsTotal() const noexcept { return itemsTotal_; }
    int64_t BytesDone() const noexcept { return bytesDone_; }
    const std::optional<int64_t>& BytesTotal() const noexcept { return bytesTotal_; }
    const std::optional<std::string>& Subject() const noexcept { return subject_; }

    // 100 x done / total truncated and at most 100, by bytes when their
    // total is above 0, else by items when their total is at least 1, else
    // absent. Exact for every count: no floating point.
    std::optional<int32_t> Percent() const noexcept;

    bool operator==(const ProgressReport&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    ProgressStage stage_;
    std::optional<ItemKind> entry_;
    int32_t itemsDone_;
    std::optional<int32_t> itemsTotal_;
    int64_t bytesDone_;
    std::optional<int64_t> bytesTotal_;
    std::optional<std::string> subject_;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::ProgressReport> {
    std::size_t operator()(const Veltor::Yarv2::ProgressReport& report) const noexcept { return report.Hash(); }
};
