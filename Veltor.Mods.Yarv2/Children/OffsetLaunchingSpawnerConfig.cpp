/*
 * Builds a launching spawner for an entity and describes its settings to the type system, on top
 * of those that OffsetChildSpawnerConfig describes. Each setting is tied to its member by the name
 * given here.
 */
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> OffsetLaunchingSpawnerConfig::Create(EntityInitContext& context) const {
    // The spawner holds on to this pointer, so the configuration must outlive every spawner built
    // from it.
    return std::make_unique<OffsetLaunchingSpawner>(this, context.Entity());
}

const TypeInfo& OffsetLaunchingSpawnerConfig::StaticType() {
    // A FieldMarker comes right after the Field it marks, so a new field must not be put between
    // the two. The settings that name flags carry the marker; LaunchArmament does not.
    static const TypeInfo& info = TypeInfo::Describe<OffsetLaunchingSpawnerConfig>("OffsetLaunchingSpawnerConfig")
                                      .Base<OffsetChildSpawnerConfig>()
                                      .Field("LaunchArmament", &OffsetLaunchingSpawnerConfig::LaunchArmament)
                                      .Field("LaunchingFlag", &OffsetLaunchingSpawnerConfig::LaunchingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LoadedFlag", &OffsetLaunchingSpawnerConfig::LoadedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LoadedFlagsByKey", &OffsetLaunchingSpawnerConfig::LoadedFlagsByKey)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LaunchingFlagTicks", &OffsetLaunchingSpawnerConfig::LaunchingFlagTicks)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
