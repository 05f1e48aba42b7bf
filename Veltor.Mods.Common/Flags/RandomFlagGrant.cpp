/*
 * Turns a list of flag names into one lasting grant, made in Created from a single random draw.
 */
#include "Veltor.Mods.Common/Flags/RandomFlagGrant.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

// The component keeps a pointer to this configuration, which therefore has to outlive it.
std::unique_ptr<Object> RandomFlagGrantConfig::Create(EntityInitContext&) const {
    return std::make_unique<RandomFlagGrant>(*this);
}

const TypeInfo& RandomFlagGrantConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomFlagGrantConfig>("RandomFlagGrantConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagNames", &RandomFlagGrantConfig::FlagNames)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

void RandomFlagGrant::Created(SimEntity& entity) {
    const std::vector<std::string>& names = config_->FlagNames;
    // Returning here leaves the shared generator untouched and keeps it from being asked for a
    // range of zero.
    if (names.empty()) return;
    // The upper bound is excluded, so three names give 0, 1 or 2. A name listed twice is twice as
    // likely.
    const int32_t pick = entity.World().SharedRandom().Next(static_cast<int32_t>(names.size()));
    // The token is not kept: the flag stays for the entity's life.
    entity.GrantFlag(names[static_cast<std::size_t>(pick)]);
}

const TypeInfo& RandomFlagGrant::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RandomFlagGrant>("RandomFlagGrant").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
