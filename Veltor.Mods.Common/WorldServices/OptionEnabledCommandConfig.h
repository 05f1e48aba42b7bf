#pragma once

// The configuration base of a command component that a switch of the match
// setup turns on: it offers that switch to the match setup and reads it
// back for a world. The switch is off unless the rules say otherwise.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
class SimulationWorld;
}

namespace Veltor::Common {

class OptionEnabledCommandConfig : public ComponentConfig {
public:
    static constexpr std::string_view OptionId = "localselection";

    std::string Label = "Debug Commands";
    std::string Description = "Enables commands that change the local player's own units";
    bool Enabled = false;
    bool Locked = false;
    bool Visible = true;
    int32_t DisplayOrder = 0;

    // One switch: the identifier, Label and Description, Visible and
    // DisplayOrder, Enabled and Locked.
    MatchOptionSequence Options(const MapEntry& preview) const;
    // The switch as the world's match setup has it, Enabled without one.
    bool SwitchValue(const SimulationWorld& world) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    OptionEnabledCommandConfig() = default;
};

} // namespace Veltor::Common
