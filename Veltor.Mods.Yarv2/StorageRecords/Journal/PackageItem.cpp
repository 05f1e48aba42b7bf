/*
 * Builds, hashes and prints one item of a package. Create checks the item on its own: its bounds,
 * its names, its digest, and that the installed file layer agrees with the stated kind. Rules
 * between items, such as unique names and matching positions, are left to PackageManifest::Create.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Journal/PackageItem.h"

#include "Veltor.Mods.Yarv2/StorageRecords/Checks/RecordHash.h"

#include "Veltor.Mods.Yarv2/StorageValues/FileLayerSeam.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const PackageItem> PackageItem::Create(int32_t index, std::string_view name,
                                                       std::string_view relativeName, ItemKind kind, int64_t size,
                                                       std::string_view digest) {
    // As unsigned, -1 becomes 4294967295 and fails with the indexes that are too large. Indexes
    // start at 0, so 4095 is the last of 4096.
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(MaxIndex))
        throw ArgumentOutOfRangeError("index", "A package holds at most 4096 items.");
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The item kind is not a defined kind.");
    ValidateSafeName(name, "name");
    std::optional<std::string> canonical;
    ItemKind classified = ItemKind::Item0;
    // The file layer must recognise the name, give back the very same text as its canonical form,
    // and report the stated kind. An empty optional equals no name, so a missing canonical form is
    // refused as well.
    if (!FileLayerSeam::Installed().ClassifyName(name, canonical, classified) || canonical != name ||
        classified != kind)
        throw ArgumentError("The name is not a known name of the item's kind.", "name");
    // The limit is one more than a signed 32-bit integer can hold, so the size has to stay 64 bits
    // wide wherever it is carried.
    if (static_cast<uint64_t>(size) > static_cast<uint64_t>(MaxSize))
        throw ArgumentOutOfRangeError("size", "An item is at most 2 GiB.");
    auto item = std::shared_ptr<PackageItem>(new PackageItem());
    item->index_ = index;
    item->name_ = std::string(name);
    item->relativeName_ = std::string(RequireRelativeName(relativeName, "relativeName"));
    item->kind_ = kind;
    item->size_ = size;
    item->digest_ = std::string(RequireDigest64(digest, "digest"));
    return item;
}

std::size_t PackageItem::Hash() const noexcept {
    return RecordHash("PackageItem")
        .Add(index_)
        .Add(name_)
        .Add(relativeName_)
        .Add(kind_)
        .Add(size_)
        .Add(digest_)
        .Value();
}

std::string PackageItem::ToString() const {
    return fmt::format("PackageItem {{ Index = {}, Name = {}, RelativeName = {}, Kind = {}, Size = {}, Digest = {} }}",
                       index_, name_, relativeName_, static_cast<int32_t>(kind_), size_, digest_);
}

} // namespace Veltor::Yarv2
