#pragma once

// One stored file of a storage location: which of the six well-known
// entries it is, that name's own category, its size and the SHA-256 digest
// of its content. The name fixes the category, so a record never claims a
// category its name does not have.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class StoredEntry {
public:
    // The largest size a stored file may have.
    static constexpr int64_t MaxSize = 2'147'483'648;

    // First failure wins: ArgumentError naming "name" for a name that is not
    // one of the six or whose category is not the given one;
    // ArgumentOutOfRangeError naming "size" above MaxSize or negative;
    // ArgumentError naming "digest" unless 64 lower-case hexadecimal digits.
    StoredEntry(const std::optional<std::string>& name, ItemKind category, int64_t size,
                const std::optional<std::string>& digest);

    // The six names and their categories, compared exactly.
    static const std::map<std::string, ItemKind, std::less<>>& CategoryByName();

    const std::string& Name() const noexcept { return name_; }
    ItemKind Category() const noexcept { return category_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }

    bool operator==(const StoredEntry&) const = default;
    std::size_t Hash() const noexcept;
    // "StoredEntry { Name = ..., Category = Item1, Size = 12, Digest = ... }"
    std::string ToString() const;

private:
    std::string name_;
    ItemKind category_;
    int64_t size_;
    std::string digest_;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::StoredEntry> {
    std::size_t operator()(const Veltor::Yarv2::StoredEntry& entry) const noexcept { return entry.Hash(); }
};
