#pragma once

// One file of an opened legacy archive: its name hash, its name (none when
// the index names no file of that id), and where its bytes lie in the
// archive's data stream. An immutable value: copied, compared field by field
// and taken apart (auto [id, name, offset, length] = entry).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Veltor::Tesk {

struct ArchiveEntry {
    const int32_t Id;
    const std::optional<std::string> Name;
    const int64_t Offset;
    const int64_t Length;

    ArchiveEntry(int32_t id, std::optional<std::string> name, int64_t offset, int64_t length)
        : Id(id), Name(std::move(name)), Offset(offset), Length(length) {}
    ArchiveEntry(const ArchiveEntry&) = default;

    bool operator==(const ArchiveEntry& other) const = default;
    std::size_t Hash() const noexcept;
    // "ArchiveEntry { Id = 1, Name = a.shp, Offset = 16, Length = 4 }" (a
    // missing name is empty).
    std::string ToString() const;
};

} // namespace Veltor::Tesk

template <>
struct std::hash<Veltor::Tesk::ArchiveEntry> {
    std::size_t operator()(const Veltor::Tesk::ArchiveEntry& entry) const noexcept { return entry.Hash(); }
};
