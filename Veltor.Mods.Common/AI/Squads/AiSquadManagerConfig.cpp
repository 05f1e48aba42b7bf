/*
 * Turns rule data into the settings a squad manager runs on: a type description names the fields,
 * a loading hook checks two of the numbers, and a factory method builds the manager around the
 * result. The check runs at load, so that a number the squads cannot work with stops there, with
 * the field's name, and not during a game. Managers point to the config instead of copying it, so
 * it has to outlive them.
 */
#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Squads/AiSquadManager.h"

namespace Veltor::Common {

// The numeric defaults stand in the header and the name sets start empty, so until they are filled
// no unit type belongs to a type squad.
AiSquadManagerConfig::AiSquadManagerConfig() : AirTargetTypes({DefaultAirTargetType}) {}

void AiSquadManagerConfig::CheckRanges() const {
    // FindSafeCell divides the map's width and height by this radius, so 0 would be a division by
    // zero. 1 passes and gives squares of a single cell.
    if (DangerScanRadius <= 0) throw ContentError("DangerScanRadius of a squad manager must be above 0.");
    if (SquadTickInterval < 1) throw ContentError("SquadTickInterval of a squad manager must be at least 1.");
}

// The base class does its own loading work first. A config filled in code without this call is not
// checked, so FindSafeCell's own test of the radius still counts there.
void AiSquadManagerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    CheckRanges();
}

std::unique_ptr<Object> AiSquadManagerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiSquadManager>(context.Entity(), *this);
}

const TypeInfo& AiSquadManagerConfig::StaticType() {
    // The description is built on the first call and shared by later ones. A new setting needs its
    // Field entry here as well as its member in the header.
    static const TypeInfo& info = TypeInfo::Describe<AiSquadManagerConfig>("AiSquadManagerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DedicatedUnitTypes", &AiSquadManagerConfig::DedicatedUnitTypes)
                                      .Field("AirUnitTypes", &AiSquadManagerConfig::AirUnitTypes)
                                      .Field("ExcludedUnitTypes", &AiSquadManagerConfig::ExcludedUnitTypes)
                                      .Field("BaseEntityTypes", &AiSquadManagerConfig::BaseEntityTypes)
                                      .Field("SpareUnitTypes", &AiSquadManagerConfig::SpareUnitTypes)
                                      .Field("ProtectedUnitTypes", &AiSquadManagerConfig::ProtectedUnitTypes)
                                      .Field("AirTargetTypes", &AiSquadManagerConfig::AirTargetTypes)
                                      .Field("IgnoredTargetTypes", &AiSquadManagerConfig::IgnoredTargetTypes)
                                      .Field("MainAttackMinimum", &AiSquadManagerConfig::MainAttackMinimum)
                                      .Field("MainAttackRandomExtra", &AiSquadManagerConfig::MainAttackRandomExtra)
                                      .Field("MaximumSquadSize", &AiSquadManagerConfig::MaximumSquadSize)
                                      .Field("NewUnitsInterval", &AiSquadManagerConfig::NewUnitsInterval)
                                      .Field("RaidInterval", &AiSquadManagerConfig::RaidInterval)
                                      .Field("SquadTickInterval", &AiSquadManagerConfig::SquadTickInterval)
                                      .Field("MainAttackInterval", &AiSquadManagerConfig::MainAttackInterval)
                                      .Field("RaidDefenceRadius", &AiSquadManagerConfig::RaidDefenceRadius)
                                      .Field("GuardRecruitRadius", &AiSquadManagerConfig::GuardRecruitRadius)
                                      .Field("SpareRadius", &AiSquadManagerConfig::SpareRadius)
                                      .Field("AttackScanRadius", &AiSquadManagerConfig::AttackScanRadius)
                                      .Field("DangerScanRadius", &AiSquadManagerConfig::DangerScanRadius)
                                      .Field("AttackRadius", &AiSquadManagerConfig::AttackRadius)
                                      .Field("GuardScanRadius", &AiSquadManagerConfig::GuardScanRadius)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
