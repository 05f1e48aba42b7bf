/*
 * Builds, compares, hashes and prints a package manifest. Create derives the second time from the
 * timestamp, then walks the items once, checking positions and duplicates while adding up their
 * sizes. The declared total is compared with that sum before anything is stored. The items stay
 * shared with the caller, but the list holding them is the manifest's own copy.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageManifest.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageItem.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordVersion.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageDurations.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <set>

namespace Veltor::Yarv2 {

std::shared_ptr<const PackageManifest>
PackageManifest::Create(int32_t version, std::string_view idP, StorageTimestamp timestamp,
                        const std::vector<std::shared_ptr<const PackageItem>>& items, int64_t totalSize) {
    RequireVersion1(version);
    // Add keeps the offset, so a zero offset here makes the derived time UTC as well.
    if (timestamp.OffsetMinutes() != 0) throw ArgumentError("A package's timestamp is in UTC.", "timestamp");
    if (items.empty() || items.size() > MaxItems) throw ArgumentError("A package holds 1 to 4096 items.", "items");
    StorageTimestamp derived;
    try {
        derived = timestamp.Add(StorageDurations::First.count());
    } catch (const ArgumentOutOfRangeError&) {
        // The caller sees an ArgumentError about the timestamp, with the range error from Add kept
        // nested inside it.
        std::throw_with_nested(ArgumentError("The package's derived time lies past the last date.", "timestamp"));
    }
    std::set<std::string, std::less<>> relativeNames;
    std::set<std::string, std::less<>> digests;
    std::set<std::string, std::less<>> names;
    int64_t total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item) throw ArgumentError("A package's items are all present.", "items");
        // An item's index must equal its place in the list, which rules out gaps, repeats and
        // reordering: indexes 0, 2 fail at place 1.
        if (static_cast<size_t>(item->Index()) != i)
            throw ArgumentError(fmt::format("Item {} carries index {}.", i, item->Index()), "items");
        // insert reports false when the text is already in the set, so one call both tests and
        // records it.
        if (!relativeNames.insert(item->RelativeName()).second)
            throw ArgumentError(fmt::format("Two items are installed as {}.", item->RelativeName()), "items");
        // Items of kind 4 may share a name but not a digest. For the other kinds it is the
        // reverse, and a name used by a kind 4 item does not count against them.
        if (item->Kind() == ItemKind::Item4) {
            if (!digests.insert(item->Digest()).second)
                throw ArgumentError(fmt::format("Two items of kind 4 have the digest {}.", item->Digest()), "items");
        } else if (!names.insert(item->Name()).second) {
            throw ArgumentError(fmt::format("Two items are named {}.", item->Name()), "items");
        }
        total = CheckedAdd(total, item->Size());
    }
    // The cast refuses a negative total along with one above the limit; 8589934592 itself passes.
    // The declared total must then match the sum exactly.
    if (static_cast<uint64_t>(totalSize) > static_cast<uint64_t>(MaxTotalSize) || totalSize != total)
        throw ArgumentError(fmt::format("The items add up to {} bytes, not {}.", total, totalSize), "totalSize");
    auto manifest = std::shared_ptr<PackageManifest>(new PackageManifest());
    manifest->version_ = 1;
    manifest->idP_ = std::string(RequireTaggedIdP(idP, "idP"));
    manifest->timestamp_ = timestamp;
    manifest->derivedTime_ = derived;
    manifest->items_ = items;
    manifest->totalSize_ = totalSize;
    return manifest;
}

// Items are compared by content, not by pointer, so manifests built separately can be equal.
// Passing both end iterators makes lists of different lengths unequal, and the dereference relies
// on Create having refused null items.
bool PackageManifest::operator==(const PackageManifest& other) const {
    return version_ == other.version_ && idP_ == other.idP_ && timestamp_ == other.timestamp_ &&
           derivedTime_ == other.derivedTime_ &&
           std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end(),
                      [](const auto& a, const auto& b) { return *a == *b; }) &&
           totalSize_ == other.totalSize_;
}

std::size_t PackageManifest::Hash() const noexcept {
    return RecordHash("PackageManifest")
        .Add(version_)
        .Add(idP_)
        .Add(timestamp_)
        .Add(derivedTime_)
        .Add(items_)
        .Add(totalSize_)
        .Value();
}

// Only the number of items is printed, not the items themselves.
std::string PackageManifest::ToString() const {
    return fmt::format("PackageManifest {{ Version = {}, IdP = {}, Timestamp = {}, DerivedTime = {}, Items = {}, "
                       "TotalSize = {} }}",
                       version_, idP_, timestamp_.ToString(), derivedTime_.ToString(), items_.size(), totalSize_);
}

} // namespace Veltor::Yarv2
