#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileEntry.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

std::shared_ptr<const FileEntry> FileEntry::Create(const KeyedValue& key, const std::optional<std::string>& name,
                                                   EntryKind kind, ItemKind category, std::optional<int64_t> size) {
    if (!key.Path().HasValue()) throw ArgumentError("A file entry's key has no path.", "key");
    ValidateSafeName(name, "name", false);
    if (size && *size < 0) throw ArgumentOutOfRangeError("size", "A file's size cannot be negative.");
    if (!IsDefined(kind)) throw ArgumentOutOfRangeError("kind", "The entry kind is not a defined kind.");
    if (!IsDefined(category)) throw ArgumentOutOfRangeError("category", "The category is not a defined category.");
    CheckParts(key, *name, category);
    return std::shared_ptr<const FileEntry>(new FileEntry(key, *name, kind, category, size));
}

void FileEntry::CheckParts(const KeyedValue& key, std::string_view name, ItemKind category) {
    const FileNameClass known = ClassifyFileName(FileNameAfterLastSlash(key.Path().Text()));
    if (!known.Known || known.CanonicalName != name || known.Kind != category)
        throw ArgumentError("A file entry's name and category are not those of its path in the vocabulary.", "name");
}

std::size_t FileEntry::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("FileEntry");
    CombineValueHash(seed, key_);
    CombineValueHash(seed, name_);
    CombineValueHash(seed, static_cast<int32_t>(kind_));
    CombineValueHash(seed, static_cast<int32_t>(category_));
    CombineValueHash(seed, size_ ? std::hash<int64_t>{}(*size_) + 1 : 0);
    return seed;
}

std::string FileEntry::ToString() const {
    return fmt::format("FileEntry {{ Key = {}, Name = {}, Kind = {}, Category = {}, Size = {} }}", key_.ToString(),
                       name_, NameOf(kind_), NameOf(category_), size_ ? fmt::format("{}", *size_) : std::string());
}

} // namespace Veltor::Yarv2
