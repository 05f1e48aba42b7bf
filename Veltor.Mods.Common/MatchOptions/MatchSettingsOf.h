#pragma once

// The global settings of the match setup a world was started from (null
// for a world without one: a test, an editor), and the one-switch option
// sequence of the components that a single match switch controls.

#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <string>

#include <string_view>

namespace Veltor {
class SessionGlobalSettings;
class SimulationWorld;
}

namespace Veltor::Common {

const SessionGlobalSettings* MatchSettingsOf(const SimulationWorld& world);
bool SwitchOf(const SimulationWorld& world, std::string_view id, bool fallback);
MatchOptionSequence OneSwitchOption(std::string_view id, std::string label, std::string description, bool visible,
                                    int32_t displayOrder, bool enabled, bool locked);

} // namespace Veltor::Common
