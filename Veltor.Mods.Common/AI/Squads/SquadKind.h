#pragma once

// What a squad of a computer opponent is for. The kind fixes the family of
// states the squad runs (see SquadStateMachine::IdleStateOf) and is saved
// by its member name.

#include "Veltor.Game/Support/Types/FieldValueType.h"

#include <cstdint>
#include <span>

namespace Veltor::Common {

enum class SquadKind : int32_t {
    MainAttack = 0,
    Air = 1,
    Raid = 2,
    Guard = 3,
    ListedGround = 4,
};

inline std::span<const EnumMember> EnumMembers(SquadKind) {
    static const EnumMember members[] = {{SquadKind::MainAttack, "MainAttack"},
                                         {SquadKind::Air, "Air"},
                                         {SquadKind::Raid, "Raid"},
                                         {SquadKind::Guard, "Guard"},
                                         {SquadKind::ListedGround, "ListedGround"}};
    return members;
}

} // namespace Veltor::Common
