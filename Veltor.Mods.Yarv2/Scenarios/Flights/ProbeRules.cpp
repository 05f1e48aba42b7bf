/*
 * Fills the four callbacks of ProbeRules with versions that look up the module's own components on
 * the entity they are given. The lambdas capture nothing, so each call works only from its
 * arguments. A missing launcher is a normal answer, while a missing mode or positioning component
 * throws.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeRules.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/FreePosition.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransition.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingEntry.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetSpawnEntry.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalReport.h"

namespace Veltor::Yarv2 {

ProbeRules ProbeRules::Defaults() {
    ProbeRules rules;
    rules.FirstLaunched = [](SimEntity& shooter) -> std::shared_ptr<SimEntity> {
        // The docking spawner takes precedence: if it is there but has no entries, the answer is
        // null and the offset launcher is not consulted.
        if (const auto* spawner = shooter.GetOrDefault<DockingChildSpawner>())
            return spawner->DockingEntries().empty() ? nullptr : spawner->DockingEntries().front()->Child;
        if (const auto* launcher = shooter.GetOrDefault<OffsetLaunchingSpawner>())
            return launcher->Entries().empty() ? nullptr : launcher->Entries().front()->Child;
        return nullptr;
    };
    rules.SwitchMode = [](SimEntity& shooter) {
        auto* modes = shooter.GetOrDefault<Common::TwoPhaseTransition>();
        if (modes == nullptr)
            throw InvalidOperationError("The shooter " + std::to_string(shooter.ID()) + " has no mode to switch.");
        // Forced, from the mode it stands in to the other one: the first
        // mode (or a switch under way back to it) goes to the second.
        if (modes->Mode() == 2)
            modes->Complete(true);
        else
            modes->Begin(true);
    };
    rules.SetPosition = [](SimEntity& entity, Int3Position position) {
        // A free position is tried first, and its setter also needs the entity. The return after
        // each move keeps a moved entity from reaching the throw at the end.
        if (auto* positioning = entity.GetOrDefault<Common::FreePosition>()) {
            positioning->SetPosition(entity, position);
            return;
        }
        if (auto* mover = entity.GetOrDefault<Common::GroundMover>()) {
            mover->SetPosition(position);
            return;
        }
        throw InvalidOperationError("The entity " + std::to_string(entity.ID()) + " cannot be moved.");
    };
    // These are the names of the enabled reports, whether or not the probe has arrived; the goal
    // is a separate question for AtFlightGoal.
    rules.ReportedNames = [](SimEntity& probe) { return ProbeArrivalReport::EnabledNames(probe); };
    return rules;
}

} // namespace Veltor::Yarv2
