/*
 * Resolves the crash weapon when the rules load and picks the owner that the wreck will report.
 * ResolveCrashWeapon keeps a shared pointer to the definition, which CrashFallComponent reads
 * through the config when its entity is killed. Create settles the owner once, as the component is
 * made, so a later change of the entity's owner does not alter it.
 */
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponentConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Reactions/CrashFallComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/ScatterShot.h"

namespace Veltor::Common {

void CrashFallComponentConfig::ResolveCrashWeapon(const RuleSet& rules) {
    // Cleared first, so an empty or unknown name leaves no weapon from an earlier call behind.
    crashWeapon_.reset();
    if (CrashWeapon.empty()) return;
    // Raises the rules' error for an unknown name.
    ResolveWeaponName(rules.Weapons(), CrashWeapon);
    crashWeapon_ = rules.Weapons().Get(AsciiLowerCase(CrashWeapon));
}

void CrashFallComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    ResolveCrashWeapon(rules);
}

std::unique_ptr<Object> CrashFallComponentConfig::Create(EntityInitContext& context) const {
    // The owner in the init data, when there is one, takes precedence over the entity's own.
    const OwnerInit* init = context.GetOrDefault<OwnerInit>();
    ParticipantObject* owner = init != nullptr ? init->ResolveOwner(context.World()) : context.Entity().Owner();
    // The component keeps a pointer to this config, which must outlive it.
    return std::make_unique<CrashFallComponent>(*this, owner);
}

const TypeInfo& CrashFallComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CrashFallComponentConfig>("CrashFallComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("CrashWeapon", &CrashFallComponentConfig::CrashWeapon)
                                      .Field("MaximumSpin", &CrashFallComponentConfig::MaximumSpin)
                                      .Field("MovesForward", &CrashFallComponentConfig::MovesForward)
                                      .Field("FallSpeed", &CrashFallComponentConfig::FallSpeed)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
