/*
 * Turns an impact into one effect on the world's ScreenShaker. DoImpact reaches the shaker through
 * the firer's world and hands it the four rule fields together with the target's centre.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"

#include "Veltor.Game/Presentation/ScreenShaker.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

const TypeInfo& ScreenShakeImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScreenShakeImpact>("ScreenShakeWarhead")
                                      .Base<WarheadDefinition>()
                                      .Field("Duration", &ScreenShakeImpact::Duration)
                                      .Field("Intensity", &ScreenShakeImpact::Intensity)
                                      .Field("MultiplierX", &ScreenShakeImpact::MultiplierX)
                                      .Field("MultiplierY", &ScreenShakeImpact::MultiplierY)
                                      .Creatable();
    return info;
}

void ScreenShakeImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    // The world is reached through the firer, so its absence throws, while a missing world entity
    // or shaker just ends the call.
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity* worldEntity = args.firer->World().WorldEntity();
    ScreenShaker* shaker = worldEntity != nullptr ? worldEntity->GetOrDefault<ScreenShaker>() : nullptr;
    if (shaker == nullptr) return;
    // Nothing filters the values: a rule that sets none of the fields still adds an effect, with 0
    // for duration, intensity and both multipliers.
    shaker->AddEffect(Duration, target.CenterPosition(), Intensity, MultiplierX, MultiplierY);
}

} // namespace Veltor::Common
