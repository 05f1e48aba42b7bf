#pragma once

// An item of an entry by name, kind, size and digest, with the relative
// name it is installed under.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ItemRecord {
public:
    static constexpr int64_t MaxSize = 2147483648;

    static std::shared_ptr<const ItemRecord> Create(std::string_view name, std::string_view relativeName, ItemKind kind,
                                                    int64_t size, std::string_view digest);

    const std::string& Name() const noexcept { return name_; }
    const std::string& RelativeName() const noexcept { return relativeName_; }
    ItemKind Kind() const noexcept { return kind_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }

    bool operator==(const ItemRecord&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    ItemRecord(std::string name, std::string relativeName, ItemKind kind, int64_t size, std::string digest)
        : name_(std::move(name)), relativeName_(std::move(relativeName)), kind_(kind), size_(size),
          digest_(std::move(digest)) {}

    std::string name_;
    std::string relativeName_;
    ItemKind kind_;
    int64_t size_;
    std::string digest_;
};

} // namespace Veltor::Yarv2
