/*
 * Moves valid victims to the firer's owner, for good or for Duration ticks. For each victim the
 * temporary component, if needed, is set first, then the owner changes, then the current action is
 * cancelled.
 */
#include "Veltor.Mods.Common/Combat/Warheads/OwnerChangeImpact.h"

#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactVictims.h"
#include "Veltor.Mods.Common/Ownership/TemporaryOwnerComponent.h"

namespace Veltor::Common {

const TypeInfo& OwnerChangeImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerChangeImpact>("OwnerChangeWarhead")
                                      .Base<WarheadDefinition>()
                                      .Field("Duration", &OwnerChangeImpact::Duration)
                                      .Field("Range", &OwnerChangeImpact::Range)
                                      .Creatable();
    return info;
}

void OwnerChangeImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity& source = *args.firer;
    ParticipantObject* newOwner = source.Owner();
    // An entity target ignores Range: with the default 1024 its neighbours are still not reached.
    for (SimEntity* victim : VictimsByKind(source.World(), target, Range)) {
        // The owner test also leaves out the firer itself and its owner's other entities, so their
        // actions are not cancelled.
        if (!IsValidAgainst(*victim, source) || victim->Owner() == newOwner) continue;
        if (Duration != 0) {
            auto* temporary = victim->GetOrDefault<TemporaryOwnerComponent>();
            // Skipping before ChangeOwner matters: otherwise a hand-over meant to be temporary
            // would have nothing here to time it.
            if (temporary == nullptr) continue;
            // Called ahead of ChangeOwner, so the hand-over below has not yet happened when the
            // component receives the new owner.
            temporary->SetTemporaryOwner(newOwner, Duration, Duration);
        }
        victim->ChangeOwner(newOwner);
        victim->CancelCurrentAction();
    }
}

} // namespace Veltor::Common
