#pragma once

// A warhead of a weapon: what happens where a shot lands (damage, effects,
// spawned entities). Rules modules derive their warheads from it and
// register them by class name; a weapon's "Warhead" entries name them
// without the WarheadDefinition::ClassSuffix.

#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <string_view>

namespace Veltor {

class CommandTarget;
class ImpactArgs;

class WarheadDefinition : public Object {
public:
    // Appended to a warhead entry's value to give the class name.
    static constexpr std::string_view ClassSuffix = "Warhead";

    // Frames between the impact and the warhead's effect; below 1 it acts
    // during the impact itself.
    int32_t Delay = 0;

    // Applies the warhead at the target.
    virtual void DoImpact(const CommandTarget& target, const ImpactArgs& args) = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
