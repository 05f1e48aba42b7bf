#pragma once

// One item of a package manifest: its position, its name (one the file
// layer classifies as itself and of Kind), the relative name it is
// installed under, its size and digest.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class PackageItem {
public:
    static constexpr int32_t MaxIndex = 4095;
    // 2 GiB itself is a size an item may have.
    static constexpr int64_t MaxSize = 2147483648;

    static std::shared_ptr<const PackageItem> Create(int32_t index, std::string_view name,
                                                     std::string_view relativeName, ItemKind kind, int64_t size,
                                                     std::string_view digest);

    int32_t Index() const noexcept { return index_; }
    const std::string& Name() const noexcept { return name_; }
    const std::string& RelativeName() const noexcept { return relativeName_; }
    ItemKind Kind() const noexcept { return kind_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }

    bool operator==(const PackageItem&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    PackageItem() = default;

    int32_t index_ = 0;
    std::string name_;
    std::string relativeName_;
    ItemKind kind_ = ItemKind::Item0;
    int64_t size_ = 0;
    std::string digest_;
};

} // namespace Veltor::Yarv2
