#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/ContentEntry.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const ContentEntry> ContentEntry::Create(const KeyedValue& key, const std::optional<std::string>& name,
                                                         std::string_view path, int64_t size,
                                                         const std::optional<std::string>& digest) {
    if (!key.Path().HasValue()) throw ArgumentError("A file entry's key has no path.", "key");
    ValidateSafeName(name, "name", false);
    RelativePath stored(path);
    if (size < 0) throw ArgumentOutOfRangeError("size", "A content's size cannot be negative.");
    if (!IsHex64(digest)) throw ArgumentError("A content's digest is 64 lower-case hexadecimal digits.", "digest");
    return std::shared_ptr<const ContentEntry>(new ContentEntry(key, *name, std::move(stored), size, *digest));
}

std::size_t ContentEntry::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("ContentEntry");
    CombineValueHash(seed, key_);
    CombineValueHash(seed, name_);
    CombineValueHash(seed, path_);
    CombineValueHash(seed, size_);
    CombineValueHash(seed, digest_);
    return seed;
}

} // namespace Veltor::Yarv2
