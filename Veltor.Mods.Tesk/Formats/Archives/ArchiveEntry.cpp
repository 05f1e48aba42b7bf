/*
 * Hashes an archive entry from the same four fields its equality compares, and renders those
 * fields as text.
 */
#include "Veltor.Mods.Tesk/Formats/Archives/ArchiveEntry.h"

#include <fmt/format.h>

#include <functional>

namespace Veltor::Tesk {

std::size_t ArchiveEntry::Hash() const noexcept {
    std::size_t hash = std::hash<int32_t>{}(Id);
    auto combine = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    // A missing name mixes in 0; equal entries agree on whether there is a name, so they still
    // hash alike.
    combine(Name.has_value() ? std::hash<std::string>{}(*Name) : 0);
    combine(std::hash<int64_t>{}(Offset));
    combine(std::hash<int64_t>{}(Length));
    return hash;
}

std::string ArchiveEntry::ToString() const {
    return fmt::format("ArchiveEntry {{ Id = {}, Name = {}, Offset = {}, Length = {} }}", Id, Name.value_or(""), Offset,
                       Length);
}

} // namespace Veltor::Tesk
