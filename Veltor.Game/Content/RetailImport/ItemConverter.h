#pragma once

// Converts one legacy item into an engine file at a temporary path. The
// answer is 2 or more when the file was written there; anything less
// means the item was not converted. This converter copies the item's file
// as it is, which is all the engine needs of content it reads directly.

#include <cstdint>
#include <filesystem>

namespace Veltor {

class LegacyItem;

class ItemConverter {
public:
    static constexpr int32_t NotConverted = 1;
    static constexpr int32_t Converted = 2;

    virtual ~ItemConverter() = default;
    // The file system's errors reach the caller; an item this converter
    // cannot read (not a file item) is not converted.
    virtual int32_t Convert(int64_t variant, LegacyItem& item, const std::filesystem::path& temporaryPath);
};

} // namespace Veltor
