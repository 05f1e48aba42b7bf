/*
 * Holds the checks, the creation and the field list of the offset spawner's settings. When the
 * rules are loaded, the values are first checked against one another and then the child types
 * against the rules, so that the spawner can build its entries from ChildTypes and SpawnOffsets
 * without checking again.
 */
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawning.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

// The empty list is tested first, so that it is reported as such and not as too many offsets. With
// three child types, two offsets pass and four are refused; fewer offsets are fine because the
// spawner's constructor leaves the remaining entries at their default.
void OffsetChildSpawnerConfig::Validate(std::string_view entityType) const {
    if (ChildTypes.empty())
        throw ContentError(fmt::format("The child spawner of '{}' lists no ChildTypes.", entityType));
    if (SpawnOffsets.size() > ChildTypes.size())
        throw ContentError(fmt::format("The child spawner of '{}' gives {} SpawnOffsets for {} ChildTypes.", entityType,
                                       SpawnOffsets.size(), ChildTypes.size()));
    ChildSpawning::CheckInitialCount(entityType, InitialCount, ChildTypes.size());
}

// Validate is virtual and is called from here, so a derived config that extends it has its own
// checks run at the same point. The child types must carry an OffsetChildLinkConfig, since
// InitEntry looks for an OffsetChildLink on the new child.
void OffsetChildSpawnerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    Validate(owner.Name);
    ChildSpawning::CheckChildTypes(
        rules, owner.Name, ChildTypes,
        [](const EntityDescriptor& child) { return child.HasConfig<OffsetChildLinkConfig>(); },
        "OffsetChildLinkConfig");
}

std::unique_ptr<Object> OffsetChildSpawnerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OffsetChildSpawner>(this, context.Entity());
}

// A setting missing from this list keeps the default given in the class, as content has no name to
// set it by.
const TypeInfo& OffsetChildSpawnerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OffsetChildSpawnerConfig>("OffsetChildSpawnerConfig")
                                      .Base<Common::TwoConditionComponentConfig>()
                                      .Field("ChildTypes", &OffsetChildSpawnerConfig::ChildTypes)
                                      .Field("SpawnOffsets", &OffsetChildSpawnerConfig::SpawnOffsets)
                                      .Field("Armaments", &OffsetChildSpawnerConfig::Armaments)
                                      .Field("AttachParent", &OffsetChildSpawnerConfig::AttachParent)
                                      .Field("InitialCount", &OffsetChildSpawnerConfig::InitialCount)
                                      .Field("KilledFate", &OffsetChildSpawnerConfig::KilledFate)
                                      .Field("OwnerChangeFate", &OffsetChildSpawnerConfig::OwnerChangeFate)
                                      .Field("ReplenishAll", &OffsetChildSpawnerConfig::ReplenishAll)
                                      .Field("ReplenishDelay", &OffsetChildSpawnerConfig::ReplenishDelay)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
