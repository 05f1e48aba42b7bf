/*
 * Connects an effect launcher's settings to its run-time component. Loading the rules turns the
 * weapon name into a pointer, Create builds a component that refers back to those settings, and
 * carrying it out runs the shared ability part before queuing the effect. The settings must
 * therefore outlive the components made from them.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLauncher.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/EffectLaunchTask.h"

#include <memory>

namespace Veltor::Tesk {

void EffectLauncherConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    // An empty name gives a null weapon; any other name is resolved now, so a wrong one fails at
    // loading and not during play.
    EffectWeapon = EffectWeaponName.empty() ? nullptr : &Common::ResolveWeaponName(rules.Weapons(), EffectWeaponName);
}

std::unique_ptr<Object> EffectLauncherConfig::Create(EntityInitContext& context) const {
    return std::make_unique<EffectLauncher>(context.Entity(), *this);
}

const TypeInfo& EffectLauncherConfig::StaticType() {
    using C = EffectLauncherConfig;
    // The rules' EffectWeapon key fills the name string, not the pointer of the same name, which
    // is set later in RuleSetLoaded.
    static const TypeInfo& info = TypeInfo::Describe<C>("EffectLauncherConfig")
                                      .Base<Common::ChargedAbilityConfig>()
                                      .Field("EffectImage", &C::EffectImage)
                                      .Field("EffectSequence", &C::EffectSequence)
                                      .Field("EffectPalette", &C::EffectPalette)
                                      .Field("EffectWeapon", &C::EffectWeaponName)
                                      .Creatable();
    return info;
}

EffectLauncher::EffectLauncher(SimEntity& entity, const EffectLauncherConfig& config)
    : ChargedAbility(entity, config), config_(&config) {}

void EffectLauncher::CarryOut(SimEntity& entity, const CommandRecord& command, Common::ChargeTimerManager& manager) {
    ChargedAbility::CarryOut(entity, command, manager);
    // The task holds a shared pointer, so the entity object still exists when the tick ends.
    entity.World().AddFrameEndTask(
        [task = EffectLaunchTask{this, entity.shared_from_this()}](SimulationWorld& w) { task.Run(w); });
}

const TypeInfo& EffectLauncher::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EffectLauncher>("EffectLauncher").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Tesk
