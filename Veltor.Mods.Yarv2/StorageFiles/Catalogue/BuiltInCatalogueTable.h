#pragma once

// The rows of the built-in catalogue and the digest it is published with,
// as scripts/make-storage-catalogue.py generates them.

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

struct BuiltInCatalogueRow {
    std::string_view Name;
    std::string_view Source;
    int64_t Size;
    std::string_view Digest;
    // Bit 0 for kind 1, bit 1 for kind 2.
    int32_t KindMask;
    int32_t Mark;
};

extern const std::string_view BuiltInCatalogueDigest;
extern const std::array<BuiltInCatalogueRow, 296> BuiltInCatalogueRows;

} // namespace Veltor::Yarv2
