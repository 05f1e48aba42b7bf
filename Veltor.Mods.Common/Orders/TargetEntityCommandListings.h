#pragma once

// What a command aimed at an entity hands the input layer and the entity's
// flag table: its one targeter, and, when its rules make the command need
// forcing under a flag condition, the watcher that keeps the
// requires-force state current.

#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class FlagExpression;
}

namespace Veltor::Common {

class CommandTargetRule;

struct TargetEntityCommandSettings {
    std::string Cursor;
    std::string SecondCursor;
    // While it holds, the command takes a target only with the force
    // modifier. None: never.
    std::shared_ptr<const FlagExpression> RequiresForceCondition;
};

class TargetEntityCommandListings {
public:
    // The handler compares the same name.
    static constexpr std::string_view Command = "TargetEntity";
    static constexpr int32_t TargeterPriority = 6;

    // One targeter: any entity target, with the force modifier while forcing
    // is required, showing the first cursor. The settings and the flag are
    // read on every test, so both must outlive the targeter.
    // NullReferenceError for no settings.
    static std::vector<std::shared_ptr<CommandTargetRule>> Targeters(const TargetEntityCommandSettings* settings,
                                                                     const bool& requiresForce);
    // One watcher of the condition's names that stores its value in
    // `requiresForce`; none without a condition.
    static std::vector<FlagObserver> FlagWatchers(const TargetEntityCommandSettings& settings, bool& requiresForce);
};

} // namespace Veltor::Common
