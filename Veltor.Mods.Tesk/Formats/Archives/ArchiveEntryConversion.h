#pragma once

// The step that turns a legacy archive's raw index into its entries while it
// is opened: the id's name when the index names it, and the offset moved
// from the data area's start to the stream's.

#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Veltor::Tesk {

// As the index lists an entry: offset relative to the data area.
struct RawArchiveIndexEntry {
    uint32_t Id = 0;
    int64_t Offset = 0;
    int64_t Length = 0;
};

struct ArchiveEntryConversion {
    std::shared_ptr<const std::unordered_map<uint32_t, std::string>> Names;
    int64_t DataStart = 0;

    // OverflowError when the start and the offset do not add up in int64.
    ArchiveEntry operator()(const RawArchiveIndexEntry& raw) const;

    // The order of the index's entries in the data area.
    static int64_t RelativeOffset(const RawArchiveIndexEntry& raw) noexcept { return raw.Offset; }
    // The key of the archive's entry table.
    static int32_t IdOf(const ArchiveEntry& entry) noexcept { return entry.Id; }
};

} // namespace Veltor::Tesk
