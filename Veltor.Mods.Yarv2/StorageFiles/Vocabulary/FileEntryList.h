#pragma once

// A set of accepted files in key order, with the sum of their known sizes
// and whether any size is unknown. A list that exists holds 1 to 4096
// files of unique keys, none above 2 GiB, 8 GiB in all.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntry.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryFileRecord.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class FileEntryList {
public:
    static constexpr std::size_t MaxEntries = 4096;
    static constexpr int64_t MaxEntrySize = 0x80000000;
    static constexpr int64_t MaxTotalSize = 0x200000000;

    using Entries = std::vector<std::shared_ptr<const FileEntry>>;
    using Scan = std::vector<std::shared_ptr<const EntryFileRecord>>;
    using Outcome = ValueOutcome<std::shared_ptr<const FileEntryList>>;

    // ArgumentError naming "entries" for an absent, empty or too long list,
    // an absent entry, a key twice, an entry above 2 GiB, a sum above 8 GiB
    // and a total or flag that does not match the entries;
    // ArgumentOutOfRangeError for a negative total; CheckParts' error; an
    // OverflowError for a sum past the int64 range.
    static std::shared_ptr<const FileEntryList> Create(const std::optional<Entries>& entries, int64_t totalSize,
                                                       bool hasUnsized);

    // The accepted files of a scan, or the first finding in key order (a
    // key scanned twice with different data is found in scan order,
    // first). Raises only for an absent scan or item.
    static Outcome FromScan(const std::optional<Scan>& scan);
    static Outcome Fail(ResultKind kind, std::optional<ItemKind> category, std::optional<std::string> subject,
                        ResultCode code);
    // Same name, kind, size and rejected flag.
    static bool SameScannedEntry(const EntryFileRecord& a, const EntryFileRecord& b) noexcept;

    const Entries& EntryList() const noexcept { return entries_; }
    int64_t TotalSize() const noexcept { return totalSize_; }
    bool HasUnsized() const noexcept { return hasUnsized_; }

    // The totals, the flags and the entries in order.
    bool operator==(const FileEntryList& other) const noexcept;
    std::size_t Hash() const noexcept;

private:
    FileEntryList(Entries entries, int64_t totalSize, bool hasUnsized)
        : entries_(std::move(entries)), totalSize_(totalSize), hasUnsized_(hasUnsized) {}

    Entries entries_;
    int64_t totalSize_;
    bool hasUnsized_;
};

} // namespace Veltor::Yarv2
