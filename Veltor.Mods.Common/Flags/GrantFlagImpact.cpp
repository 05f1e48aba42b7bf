/*
 * Turns a warhead hit into flag grants. DoImpact collects victims from the firer's world, filters
 * them with IsValidAgainst, lets AcceptingGranter pick a granter on each, and makes the grant with
 * the firer as its source.
 */
#include "Veltor.Mods.Common/Flags/GrantFlagImpact.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactVictims.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/GranterChoice.h"

namespace Veltor::Common {

const TypeInfo& GrantFlagImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GrantFlagImpact>("GrantFlagWarhead")
                                      .Base<WarheadDefinition>()
                                      .Field("FlagName", &GrantFlagImpact::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Duration", &GrantFlagImpact::Duration)
                                      .Field("Range", &GrantFlagImpact::Range)
                                      .Creatable();
    return info;
}

void GrantFlagImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    if (target.Kind() == TargetKind::None) return;
    // The firer supplies both the world to search and the source identity that the granters' caps
    // count by. A target of kind None returns earlier, so it does not throw even without a firer.
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity& source = *args.firer;
    for (SimEntity* victim : VictimsByKind(source.World(), target, Range)) {
        if (!IsValidAgainst(*victim, source)) continue;
        // A victim with no accepting granter is passed over. The final 0 lies outside 1..Duration,
        // so a Duration of 50 runs all 50 ticks.
        if (ExternalFlagGranter* granter = AcceptingGranter(*victim, FlagName, &source))
            granter->Grant(*victim, &source, Duration, 0);
    }
}

} // namespace Veltor::Common
