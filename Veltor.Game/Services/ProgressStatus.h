#pragma once

// The local state of a map as the lobby reports it: what a client's copy of
// the selected map is doing, with a percentage where one means something.

#include "Veltor.Game/Support/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor {

enum class MapStatusKind : int32_t {
    Unknown = 0,
    Missing = 1,
    Queued = 2,
    // The only kind with a progress percentage (-1 while it is not known).
    Downloading = 3,
    Failed = 4,
    // Always at 100 percent.
    Available = 5,
    Unsupported = 6,
    Invalid = 7,
};

inline std::span<const EnumMember> EnumMembers(MapStatusKind) {
    static constexpr EnumMember members[] = {
        {MapStatusKind::Unknown, "Unknown"},         {MapStatusKind::Missing, "Missing"},
        {MapStatusKind::Queued, "Queued"},           {MapStatusKind::Downloading, "Downloading"},
        {MapStatusKind::Failed, "Failed"},           {MapStatusKind::Available, "Available"},
        {MapStatusKind::Unsupported, "Unsupported"}, {MapStatusKind::Invalid, "Invalid"}};
    return members;
}

struct ProgressStatus {
    MapStatusKind Kind = MapStatusKind::Unknown;
    int32_t Percent = -1;

    // The kind is defined; Available needs 100, Downloading -1 to 99 and
    // every other kind -1.
    static constexpr bool IsValid(int32_t kind, int32_t percent) noexcept {
        if (kind < 0 || kind > static_cast<int32_t>(MapStatusKind::Invalid)) return false;
        if (kind == static_cast<int32_t>(MapStatusKind::Available)) return percent == 100;
        if (kind == static_cast<int32_t>(MapStatusKind::Downloading)) return percent >= -1 && percent <= 99;
        return percent == -1;
    }
    bool IsValid() const noexcept { return IsValid(static_cast<int32_t>(Kind), Percent); }
};

} // namespace Veltor
