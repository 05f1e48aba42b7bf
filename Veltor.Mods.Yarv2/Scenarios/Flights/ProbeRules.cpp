#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeRules.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/FreePosition.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/DockingEntry.h"

namespace Veltor::Yarv2 {

ProbeRules ProbeRules::Defaults() {
    ProbeRules rules;
    rules.FirstLaunched = [](SimEntity& shooter) -> std::shared_ptr<SimEntity> {
        const auto* spawner = shooter.GetOrDefault<DockingChildSpawner>();
        if (spawner == nullptr || spawner->DockingEntries().empty()) return nullptr;
        return spawner->DockingEntries().front()->Child;
    };
    rules.SwitchMode = [](SimEntity& shooter) {
        // The module has no mode component a shooter could switch yet.
        throw InvalidOperationError("The shooter " + std::to_string(shooter.ID()) + " has no mode to switch.");
    };
    rules.SetPosition = [](SimEntity& entity, Int3Position position) {
        auto* positioning = entity.GetOrDefault<Common::FreePosition>();
        if (positioning == nullptr)
            throw InvalidOperationError("The entity " + std::to_string(entity.ID()) + " cannot be moved.");
        positioning->SetPosition(entity, position);
    };
    // The module has no reporting component yet: a probe reports no name.
    rules.ReportedNames = [](SimEntity&) { return std::vector<std::string>(); };
    return rules;
}

} // namespace Veltor::Yarv2
