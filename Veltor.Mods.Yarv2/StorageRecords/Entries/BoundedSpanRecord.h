#pragma once

// An item of an entry by name, kind, size and digest, with the store name
// its file is kept under.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class BoundedSpanRecord {
public:
    static constexpr int64_t MaxSize = 2147483648;

    static std::shared_ptr<const BoundedSpanRecord> Create(std::string_view name, std::string_view expectedName,
                                                           ItemKind kind, int64_t size, std::string_view digest);

    const std::string& Name() const noexcept { return name_; }
    const std::string& ExpectedName() const noexcept { return expectedName_; }
    ItemKind Kind() const noexcept { return kind_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }

    bool operator==(const BoundedSpanRecord&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    BoundedSpanRecord(std::string name, std::string expectedName, ItemKind kind, int64_t size, std::string digest)
        : name_(std::move(name)), expectedName_(std::move(expectedName)), kind_(kind), size_(size),
          digest_(std::move(digest)) {}

    std::string name_;
    std::string expectedName_;
    ItemKind kind_;
    int64_t size_;
    std::string digest_;
};

} // namespace Veltor::Yarv2
