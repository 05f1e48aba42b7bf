#pragma once

// What the developer overlays do once their world has loaded: enter their
// text command and its help line with the world entity's text command
// registry. A world without a registry gets no command, so its overlays
// stay off.

#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class TextCommandHandler;

// False (nothing registered) when the world or its entity has no registry.
// The handler must outlive its registration.
bool RegisterOverlayCommand(SimulationWorld& world, std::string_view name, std::string_view helpText,
                            TextCommandHandler& handler);

} // namespace Veltor::Common
