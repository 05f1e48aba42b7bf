#pragma once

// One accepted file of a set: where it was found, its name in the
// vocabulary's spelling, what it is, its category and its size when known.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/KeyedValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class FileEntry {
public:
    // In this order: ArgumentError naming "key" for a key without a path;
    // ValidateSafeName on the name; ArgumentOutOfRangeError for a negative
    // size, an undefined kind and an undefined category; CheckParts.
    static std::shared_ptr<const FileEntry> Create(const KeyedValue& key, const std::optional<std::string>& name,
                                                   EntryKind kind, ItemKind category, std::optional<int64_t> size);

    // ArgumentError unless the key's file name is in the vocabulary with
    // exactly this spelling and this category.
    static void CheckParts(const KeyedValue& key, std::string_view name, ItemKind category);
    void Validate() const { CheckParts(key_, name_, category_); }

    const KeyedValue& Key() const noexcept { return key_; }
    const std::string& Name() const noexcept { return name_; }
    EntryKind Kind() const noexcept { return kind_; }
    ItemKind Category() const noexcept { return category_; }
    const std::optional<int64_t>& Size() const noexcept { return size_; }

    bool operator==(const FileEntry&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    FileEntry(KeyedValue key, std::string name, EntryKind kind, ItemKind category, std::optional<int64_t> size)
        : key_(std::move(key)), name_(std::move(name)), kind_(kind), category_(category), size_(size) {}

    KeyedValue key_;
    std::string name_;
    EntryKind kind_;
    ItemKind category_;
    std::optional<int64_t> size_;
};

} // namespace Veltor::Yarv2
