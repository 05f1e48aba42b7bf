/*
 * Writes Value into matching settings on the world entity. DoImpact walks its DefaultedIntSetting
 * components and compares type names, so several matches are all set and a name that fits none
 * changes nothing.
 */
#include "Veltor.Mods.Common/Combat/Warheads/WorldSettingImpact.h"

#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/DefaultedIntSetting.h"

namespace Veltor::Common {

const TypeInfo& WorldSettingImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldSettingImpact>("WorldSettingWarhead")
                                      .Base<WarheadDefinition>()
                                      .Field("ComponentType", &WorldSettingImpact::ComponentType)
                                      .Field("Value", &WorldSettingImpact::Value)
                                      .Creatable();
    return info;
}

void WorldSettingImpact::DoImpact(const CommandTarget&, const ImpactArgs& args) {
    // The firer is the way to the world here, so its absence throws; a world without a world
    // entity has no settings to change and simply returns.
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity* worldEntity = args.firer->World().WorldEntity();
    if (worldEntity == nullptr) return;
    for (DefaultedIntSetting& setting : worldEntity->All<DefaultedIntSetting>()) {
        if (setting.SettingTypeName() == ComponentType) setting.Set(Value);
    }
}

} // namespace Veltor::Common
