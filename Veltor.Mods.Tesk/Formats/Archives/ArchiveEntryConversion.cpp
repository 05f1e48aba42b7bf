/*
 * Builds one archive entry from its raw index entry.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntryConversion.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <optional>

namespace Veltor::Tesk {

ArchiveEntry ArchiveEntryConversion::operator()(const RawArchiveIndexEntry& raw) const {
    std::optional<std::string> name;
    if (Names != nullptr)
        if (auto it = Names->find(raw.Id); it != Names->end()) name = it->second;
    // With DataStart 100, a raw offset of 16 becomes 116. An id above 0x7FFFFFFF turns negative
    // but keeps its bits.
    return ArchiveEntry(static_cast<int32_t>(raw.Id), std::move(name), CheckedAdd<int64_t>(DataStart, raw.Offset),
                        raw.Length);
}

} // namespace Veltor::Tesk
