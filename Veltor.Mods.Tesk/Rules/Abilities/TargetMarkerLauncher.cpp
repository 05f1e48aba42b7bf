/*
 * Validates the settings of a launcher aimed at the map and carries its launches out. Names are
 * checked and resolved once, when the rules load, so the component can use them in play without
 * looking them up again. An activation passes through a target check, then the shared ability
 * part, and then a task queued for the end of the tick. The order matters: a dropped target must
 * leave before the shared part has run.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerLauncher.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/TargetMarkerTask.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

namespace Veltor::Tesk {

void TargetMarkerLauncherConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    // Lowered before the lookup, so the name that is checked is also the one kept for creating the
    // marker.
    MarkerEntity = AsciiLowerCase(MarkerEntity);
    // An empty name skips the check, since it means that no marker is wanted.
    if (!MarkerEntity.empty() && rules.Descriptors().TryGetValue(MarkerEntity) == nullptr)
        throw ContentError(fmt::format("The TargetMarkerLauncherConfig of '{}' has a MarkerEntity '{}', which is no "
                                       "entity type.",
                                       owner.Name, MarkerEntity));
    // The settings keep only a pointer into the rules' weapons, so the rules must outlive them.
    LaunchWeapon = LaunchWeaponName.empty() ? nullptr : &Common::ResolveWeaponName(rules.Weapons(), LaunchWeaponName);
}

std::unique_ptr<Object> TargetMarkerLauncherConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TargetMarkerLauncher>(context.Entity(), *this);
}

const TypeInfo& TargetMarkerLauncherConfig::StaticType() {
    using C = TargetMarkerLauncherConfig;
    // LaunchWeapon is bound to the name string; the resolved pointer is not a field of the rules.
    // MarkerEntity is stored as written until RuleSetLoaded lowers it.
    static const TypeInfo& info = TypeInfo::Describe<C>("TargetMarkerLauncherConfig")
                                      .Base<Common::ChargedAbilityConfig>()
                                      .Field("MarkerEntity", &C::MarkerEntity)
                                      .Field("MarkerDuration", &C::MarkerDuration)
                                      .Field("LaunchSound", &C::LaunchSound)
                                      .Field("LaunchImage", &C::LaunchImage)
                                      .Field("LaunchSequence", &C::LaunchSequence)
                                      .Field("LaunchPalette", &C::LaunchPalette)
                                      .Field("LaunchWeapon", &C::LaunchWeaponName)
                                      .Field("LaunchEffectValue", &C::LaunchEffectValue)
                                      .Creatable();
    return info;
}

TargetMarkerLauncher::TargetMarkerLauncher(SimEntity& entity, const TargetMarkerLauncherConfig& config)
    : ChargedAbility(entity, config), config_(&config) {}

void TargetMarkerLauncher::CarryOut(SimEntity& entity, const CommandRecord& command,
                                    Common::ChargeTimerManager& manager) {
    SimulationWorld& world = entity.World();
    const std::optional<Int3Position> centre = TargetCentre(command.Target());
    const GridMap* map = world.Map();
    // The tests rely on their order: the centre is read only once it is known to exist, and the
    // map is used only when it is not null.
    if (!centre || map == nullptr || !map->Contains(map->CellOfPosition(*centre))) {
        WriteLogLine(LogChannel, fmt::format("{}: a launch of {} without a target on the map was dropped.",
                                             world.FrameNumber(), entity.ToString()));
        // Returns instead of throwing, so a bad command from a peer does not stop the simulation,
        // and the shared part of the ability is not run for it.
        return;
    }
    ChargedAbility::CarryOut(entity, command, manager);
    // The target is taken from the command now, and the shared pointer keeps the entity object in
    // existence until the task runs. The component itself is held by a plain pointer.
    world.AddFrameEndTask([task = TargetMarkerTask{this, command.Target(), entity.shared_from_this()}](
                              SimulationWorld& w) { task.Run(w); });
}

const TypeInfo& TargetMarkerLauncher::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TargetMarkerLauncher>("TargetMarkerLauncher").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Tesk
