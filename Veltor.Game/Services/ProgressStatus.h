#pragma once

// The local state of a map as the lobby reports it: what a client's copy of
// the selected map is doing, with a percentage where one means something.
// A client sends it to the host as one line of text, "<Keyword> <map id>
// <kind name> <percent>"; peers must agree on the keyword and the names.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

enum class MapStatusKind : int32_t {
    Unknown = 0,
    Missing = 1,
    Queued = 2,
    // The only kind with a progress percentage (-1 while it is not known).
    Downloading = 3,
    // The download has reached 100 percent and is being put in place.
    Finishing = 4,
    // Always at 100 percent.
    Available = 5,
    Unsupported = 6,
    Invalid = 7,
};

inline std::span<const EnumMember> EnumMembers(MapStatusKind) {
    static constexpr EnumMember members[] = {
        {MapStatusKind::Unknown, "Unknown"},         {MapStatusKind::Missing, "Missing"},
        {MapStatusKind::Queued, "Queued"},           {MapStatusKind::Downloading, "Downloading"},
        {MapStatusKind::Finishing, "Finishing"},     {MapStatusKind::Available, "Available"},
        {MapStatusKind::Unsupported, "Unsupported"}, {MapStatusKind::Invalid, "Invalid"}};
    return members;
}

struct ProgressStatus {
    // The first word of the text form.
    static constexpr std::string_view Keyword = "MapStatus";

    std::string Id;
    MapStatusKind Kind = MapStatusKind::Unknown;
    int32_t Percent = -1;

    ProgressStatus() = default;
    ProgressStatus(std::string id, MapStatusKind kind, int32_t percent)
        : Id(std::move(id)), Kind(kind), Percent(percent) {}

    // The kind is defined; Available needs 100, Downloading -1 to 99 and
    // every other kind -1.
    static constexpr bool IsValid(int32_t kind, int32_t percent) noexcept {
        if (kind < 0 || kind > static_cast<int32_t>(MapStatusKind::Invalid)) return false;
        if (kind == static_cast<int32_t>(MapStatusKind::Available)) return percent == 100;
        if (kind == static_cast<int32_t>(MapStatusKind::Downloading)) return percent >= -1 && percent <= 99;
        return percent == -1;
    }
    bool IsValid() const noexcept { return IsValid(static_cast<int32_t>(Kind), Percent); }

    // Present, not empty and without white space (the text form separates
    // its fields by spaces).
    static bool IsValidId(std::optional<std::string_view> id) noexcept;
    // A valid status about that map (ordinal comparison).
    bool IsValidFor(std::string_view id) const noexcept;

    // The kind's name in the text form; none for an undefined kind.
    static std::optional<std::string_view> KindName(int32_t kind) noexcept;
    // The kind of exactly that name (letter case counts; no numbers).
    static std::optional<MapStatusKind> KindNamed(std::string_view name) noexcept;

    // The text form; InvalidOperationError for an invalid id or pair.
    std::string ToString() const;
    // The strict reverse: exactly four space-separated pieces, the keyword,
    // a valid id, a kind name and a decimal percent forming a valid pair.
    // False (and an empty status) for anything else.
    static bool TryParse(std::string_view text, ProgressStatus& status);

    friend bool operator==(const ProgressStatus&, const ProgressStatus&) = default;
    std::size_t Hash() const noexcept;
};

} // namespace Veltor

template <>
struct std::hash<Veltor::ProgressStatus> {
    std::size_t operator()(const Veltor::ProgressStatus& status) const noexcept { return status.Hash(); }
};
