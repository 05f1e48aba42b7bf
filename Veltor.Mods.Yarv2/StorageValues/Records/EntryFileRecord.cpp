#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryFileRecord.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/ValueHash.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

bool IsDefined(EntryKind value) noexcept { return !NameOf(value).empty(); }

std::string_view NameOf(EntryKind value) noexcept {
    switch (value) {
    case EntryKind::File: return "File";
    case EntryKind::Directory: return "Directory";
    case EntryKind::SymbolicLink: return "SymbolicLink";
    case EntryKind::Other: return "Other";
    }
    return {};
}

std::shared_ptr<const EntryFileRecord> EntryFileRecord::Create(const KeyedValue& location,
                                                               const std::optional<std::string>& name, EntryKind type,
                                                               std::optional<int64_t> size, bool flag) {
    if (!location.Path().HasValue()) throw ArgumentError("An entry's location has no path.", "location");
    if (!IsDefined(type)) throw ArgumentOutOfRangeError("type", "The entry type is not a defined type.");
    ValidateSafeName(name, "name", false);
    if (*name != FileNameAfterLastSlash(location.Path().Text()))
        throw ArgumentError("An entry's name must be the last segment of its path.", "name");
    if (size && *size < 0) throw ArgumentOutOfRangeError("size", "An entry's size cannot be negative.");
    return std::shared_ptr<const EntryFileRecord>(new EntryFileRecord(location, *name, type, size, flag));
}

std::size_t EntryFileRecord::Hash() const noexcept {
    std::size_t seed = std::hash<std::string_view>{}("EntryFileRecord");
    CombineValueHash(seed, location_);
    CombineValueHash(seed, name_);
    CombineValueHash(seed, static_cast<int32_t>(type_));
    CombineValueHash(seed, size_ ? std::hash<int64_t>{}(*size_) + 1 : 0);
    CombineValueHash(seed, flag_);
    return seed;
}

std::string EntryFileRecord::ToString() const {
    return fmt::format("EntryFileRecord {{ Location = {}, Name = {}, Type = {}, Size = {}, Flag = {} }}",
                       location_.ToString(), name_, NameOf(type_), size_ ? fmt::format("{}", *size_) : std::string(),
                       flag_ ? "True" : "False");
}

} // namespace Veltor::Yarv2
