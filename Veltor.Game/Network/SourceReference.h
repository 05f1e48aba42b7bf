#pragma once

// How a recorded or announced data source relates to a storage key.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor {

class StorageKey;

struct SourceReference {
    // Compares the key with an id and a digest (either may be missing):
    //   2  the key is not specified, or the texts are neither both missing
    //      nor both present and non-empty;
    //   0  both texts missing and the key is the default key (1 for another);
    // with both texts present (they must form a valid key, else the key's
    // ArgumentError): 1 for the default key, 3 when the ids differ, 0 when
    // the digests are equal, 4 when they differ.
    static int32_t CompareWith(const StorageKey& key, std::optional<std::string_view> id,
                               std::optional<std::string_view> digest);
};

} // namespace Veltor
