#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/WellKnownEntryName.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

const std::map<std::string, ItemKind, std::less<>>& StoredEntry::CategoryByName() {
    static const std::map<std::string, ItemKind, std::less<>> table = [] {
        std::map<std::string, ItemKind, std::less<>> built;
        for (const WellKnownEntryName& known : WellKnownEntryName::All())
            built.emplace(std::string(known.Name), static_cast<ItemKind>(known.Category));
        return built;
    }();
    return table;
}

StoredEntry::StoredEntry(const std::optional<std::string>& name, ItemKind category, int64_t size,
                         const std::optional<std::string>& digest) {
    const auto& table = CategoryByName();
    // An absent name is looked up as the empty text, which is never found.
    const auto found = table.find(name ? std::string_view(*name) : std::string_view());
    if (found == table.end() || found->second != category)
        throw ArgumentError("A stored entry must be a well-known entry with that entry's own category.", "name");
    if (size < 0 || size > MaxSize)
        throw ArgumentOutOfRangeError("size", fmt::format("A stored entry's size must lie between 0 and {}.", MaxSize));
    if (!IsHex64(digest))
        throw ArgumentError("A stored entry's digest must be 64 lower-case hexadecimal digits.", "digest");
    name_ = *name;
    category_ = category;
    size_ = size;
    digest_ = *digest;
}

std::size_t StoredEntry::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("StoredEntry");
    CombineValueHash(seed, name_);
    CombineValueHash(seed, static_cast<int32_t>(category_));
    CombineValueHash(seed, size_);
    CombineValueHash(seed, digest_);
    return seed;
}

std::string StoredEntry::ToString() const {
    return fmt::format("StoredEntry {{ Name = {}, Category = {}, Size = {}, Digest = {} }}", name_, NameOf(category_),
                       size_, digest_);
}

} // namespace Veltor::Yarv2
