#pragma once

// A file of the store by its store name, with its size and digest.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class NamedBlobRecord {
public:
    static constexpr int64_t MaxSize = 2147483648;

    // In this order: ArgumentOutOfRangeError for a size above 2 GiB;
    // ArgumentError for a present extra; the store name and digest checks.
    static std::shared_ptr<const NamedBlobRecord> Create(std::string_view storeName, int64_t size,
                                                         std::string_view digest,
                                                         std::shared_ptr<const void> extra = nullptr);

    const std::string& StoreName() const noexcept { return storeName_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }
    // Always absent: the slot is kept for records of a later version.
    const std::shared_ptr<const void>& Extra() const noexcept { return extra_; }

    bool operator==(const NamedBlobRecord& other) const;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    NamedBlobRecord(std::string storeName, int64_t size, std::string digest)
        : storeName_(std::move(storeName)), size_(size), digest_(std::move(digest)) {}

    std::string storeName_;
    int64_t size_;
    std::string digest_;
    std::shared_ptr<const void> extra_;
};

} // namespace Veltor::Yarv2
