#pragma once

// What the flight runner asks of the rules of the entities it places: the
// first entity a shooter has launched, the switch of a shooter's mode, the
// move of a target to another position and the names a probe reports. The
// defaults serve the module's own components; the runner's tests put in
// their own.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

struct ProbeRules {
    // The entity of the first entry of the shooter's launcher (its docking
    // spawner, else its offset launching spawner); none when there is no
    // launcher or the entry is empty.
    std::function<std::shared_ptr<SimEntity>(SimEntity& shooter)> FirstLaunched;
    // Switches the shooter's mode component (its two-phase transition) out
    // of the mode it stands in, forced; InvalidOperationError when it has
    // none.
    std::function<void(SimEntity& shooter)> SwitchMode;
    // Puts the entity at the position through its positioning component
    // (a free position or a ground mover).
    std::function<void(SimEntity& entity, Int3Position position)> SetPosition;
    // The configured names of the probe's enabled arrival reports.
    std::function<std::vector<std::string>(SimEntity& probe)> ReportedNames;

    static ProbeRules Defaults();
};

} // namespace Veltor::Yarv2
