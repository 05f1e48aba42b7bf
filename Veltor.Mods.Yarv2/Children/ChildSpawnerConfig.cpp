/*
 * Checks the spawner's settings once the rules are loaded and makes the ChildSpawner for an
 * entity. The base config is handled first, then the initial count, then the child types, and the
 * first check that fails ends the loading step with a ContentError.
 */
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawning.h"

namespace Veltor::Yarv2 {

// With three child types the values -1 to 3 pass and 4 throws; 0 is allowed too.
void ChildSpawnerConfig::Validate(std::string_view entityType) const {
    ChildSpawning::CheckInitialCount(entityType, InitialCount, ChildTypes.size());
}

void ChildSpawnerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate(owner.Name);
    // The predicate decides what counts as a link; the name after it only goes into the error
    // text, so the two must be changed together.
    ChildSpawning::CheckChildTypes(
        rules, owner.Name, ChildTypes, [](const EntityDescriptor& child) { return child.HasConfig<ChildLinkConfig>(); },
        "ChildLinkConfig");
}

std::unique_ptr<Object> ChildSpawnerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ChildSpawner>(this, context.Entity());
}

const TypeInfo& ChildSpawnerConfig::StaticType() {
    // Only ChildTypes is marked as required; the other fields have initial values in the class.
    static const TypeInfo& info =
        TypeInfo::Describe<ChildSpawnerConfig>("ChildSpawnerConfig")
            .Base<ConditionalComponentConfig>()
            .Field("ChildTypes", &ChildSpawnerConfig::ChildTypes, FieldOptions::RequiredField())
            .Field("Armaments", &ChildSpawnerConfig::Armaments)
            .Field("InitialCount", &ChildSpawnerConfig::InitialCount)
            .Field("KilledFate", &ChildSpawnerConfig::KilledFate)
            .Field("OwnerChangeFate", &ChildSpawnerConfig::OwnerChangeFate)
            .Field("ReplenishAll", &ChildSpawnerConfig::ReplenishAll)
            .Field("ReplenishDelay", &ChildSpawnerConfig::ReplenishDelay)
            .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
