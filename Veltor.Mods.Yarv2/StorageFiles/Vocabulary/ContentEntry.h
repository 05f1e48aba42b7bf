#pragma once

// The stored content behind one file of a set: the file's key and name,
// where the content is kept, its size and its SHA-256 digest.

#include "Veltor.Mods.Yarv2/StorageValues/Records/KeyedValue.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/RelativePath.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class ContentEntry {
public:
    // In this order: ArgumentError naming "key" for a key without a path
    // (the file entry's message); ValidateSafeName on the name; the
    // RelativePath's error for the path; ArgumentOutOfRangeError for a
    // negative size; ArgumentError naming "digest" unless it is 64
    // lower-case hexadecimal digits.
    static std::shared_ptr<const ContentEntry> Create(const KeyedValue& key, const std::optional<std::string>& name,
                                                      std::string_view path, int64_t size,
                                                      const std::optional<std::string>& digest);

    const KeyedValue& Key() const noexcept { return key_; }
    const std::string& Name() const noexcept { return name_; }
    const RelativePath& Path() const noexcept { return path_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }

    bool operator==(const ContentEntry&) const = default;
    std::size_t Hash() const noexcept;

private:
    ContentEntry(KeyedValue key, std::string name, RelativePath path, int64_t size, std::string digest)
        : key_(std::move(key)), name_(std::move(name)), path_(std::move(path)), size_(size),
          digest_(std::move(digest)) {}

    KeyedValue key_;
    std::string name_;
    RelativePath path_;
    int64_t size_;
    std::string digest_;
};

} // namespace Veltor::Yarv2
