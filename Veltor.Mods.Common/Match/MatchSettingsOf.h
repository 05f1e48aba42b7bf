#pragma once

// The global settings of the match setup a world was started from; null for
// a world without one (a test, an editor).

#include <string_view>

namespace Veltor {
class SessionGlobalSettings;
class SimulationWorld;
}

namespace Veltor::Common {

const SessionGlobalSettings* MatchSettingsOf(const SimulationWorld& world);
bool SwitchOf(const SimulationWorld& world, std::string_view id, bool fallback);

} // namespace Veltor::Common
