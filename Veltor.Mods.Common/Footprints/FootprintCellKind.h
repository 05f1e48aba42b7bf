#pragma once

// The kind of one cell of a footprint pattern. Each member's value is the
// pattern character that writes it, so the rules text and the stored kind
// are the same code.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Veltor::Common {

enum class FootprintCellKind : uint16_t {
    Vacant = '_',  // inside the rectangle, but neither placed on nor occupied
    Open = '=',    // placed on, not occupied
    Solid = 'x',   // placed on and occupied
    Covered = 'X', // placed on and occupied
    Marked = '+',  // placed on, occupied and listed as a marked cell
};

inline std::span<const EnumMember> EnumMembers(FootprintCellKind) {
    static const EnumMember members[] = {{FootprintCellKind::Vacant, "Vacant"},
                                         {FootprintCellKind::Open, "Open"},
                                         {FootprintCellKind::Solid, "Solid"},
                                         {FootprintCellKind::Covered, "Covered"},
                                         {FootprintCellKind::Marked, "Marked"}};
    return members;
}

// The kind a pattern character writes, or none for a character that is no kind.
constexpr std::optional<FootprintCellKind> FootprintCellKindOf(char c) noexcept {
    switch (c) {
    case '_': return FootprintCellKind::Vacant;
    case '=': return FootprintCellKind::Open;
    case 'x': return FootprintCellKind::Solid;
    case 'X': return FootprintCellKind::Covered;
    case '+': return FootprintCellKind::Marked;
    default: return std::nullopt;
    }
}

} // namespace Veltor::Common
