#pragma once

// One file of the catalogued legacy content: the name it is catalogued
// under, the relative path it is read from, its size and SHA-256 digest,
// the content kinds it belongs to and whether the manifest marks it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class CatalogueEntry {
public:
    // Checked in this order: ArgumentError naming "name" or "source" for a
    // path PathSegments refuses, ArgumentOutOfRangeError naming "size" below
    // 0, ArgumentError naming "digest" or "kinds" (1 or 2 values, each 1 or
    // 2, strictly ascending), ArgumentOutOfRangeError naming "mark" outside
    // 1..2.
    CatalogueEntry(std::string name, std::string source, int64_t size, std::string digest,
                   std::span<const int32_t> kinds, int32_t mark);

    const std::string& Name() const noexcept { return name_; }
    const std::string& Source() const noexcept { return source_; }
    int64_t Size() const noexcept { return size_; }
    const std::string& Digest() const noexcept { return digest_; }
    const std::vector<int32_t>& Kinds() const noexcept { return kinds_; }
    int32_t Mark() const noexcept { return mark_; }
    bool HasKind(int32_t kind) const noexcept;

    bool operator==(const CatalogueEntry&) const = default;

private:
    std::string name_;
    std::string source_;
    int64_t size_;
    std::string digest_;
    std::vector<int32_t> kinds_;
    int32_t mark_;
};

// Two selections of equal length whose entries are equal position by
// position, in every field.
bool SameCatalogueEntries(std::span<const CatalogueEntry> a, std::span<const CatalogueEntry> b);

} // namespace Veltor::Yarv2
