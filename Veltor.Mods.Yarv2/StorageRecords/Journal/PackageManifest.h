#pragma once

// A package: its 'p' identifier, when it was made (a UTC timestamp) and the
// derived time a week later, its items in index order and their total
// size. Items are told apart by relative name, and by name, except those
// of kind 4, which are told apart by digest.

#include "Veltor.Mods.Yarv2/StorageRecords/Journal/StorageTimestamp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class PackageItem;

class PackageManifest {
public:
    static constexpr size_t MaxItems = 4096;
    static constexpr int64_t MaxTotalSize = 8589934592;

    // The version, the timestamp's offset (zero), the item count, the
    // derived time, every item in order (OverflowError when the sizes do
    // not add up in 64 bits), the declared total, then the identifier.
    static std::shared_ptr<const PackageManifest> Create(int32_t version, std::string_view idP,
                                                         StorageTimestamp timestamp,
                                                         const std::vector<std::shared_ptr<const PackageItem>>& items,
                                                         int64_t totalSize);

    int32_t Version() const noexcept { return version_; }
    const std::string& IdP() const noexcept { return idP_; }
    StorageTimestamp Timestamp() const noexcept { return timestamp_; }
    StorageTimestamp DerivedTime() const noexcept { return derivedTime_; }
    const std::vector<std::shared_ptr<const PackageItem>>& Items() const noexcept { return items_; }
    int64_t TotalSize() const noexcept { return totalSize_; }

    bool operator==(const PackageManifest& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    PackageManifest() = default;

    int32_t version_ = 1;
    std::string idP_;
    StorageTimestamp timestamp_;
    StorageTimestamp derivedTime_;
    std::vector<std::shared_ptr<const PackageItem>> items_;
    int64_t totalSize_ = 0;
};

} // namespace Veltor::Yarv2
