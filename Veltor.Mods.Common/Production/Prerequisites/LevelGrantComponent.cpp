/*
 * Raises a new entity's experience levels once, when its creation is announced. The config makes
 * the component, which keeps a pointer back to it, so the config must outlive the component.
 * Control runs from the entity to its owner, to the owner's own entity and the registry there, and
 * only then to the entity's ExperienceLevels.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/LevelGrantComponent.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

namespace Veltor::Common {

std::unique_ptr<Object> LevelGrantComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<LevelGrantComponent>(this);
}

const TypeInfo& LevelGrantComponentConfig::StaticType() {
    // Without the order marker the levels might not exist yet when the grant runs, and the null
    // test in OnCreated would then drop it without a word.
    static const TypeInfo& info = TypeInfo::Describe<LevelGrantComponentConfig>("LevelGrantComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(OrderAfterConfig::Of<ExperienceLevelsConfig>())
                                      .Field("Prerequisites", &LevelGrantComponentConfig::Prerequisites)
                                      .Field("Levels", &LevelGrantComponentConfig::Levels)
                                      .Field("Silent", &LevelGrantComponentConfig::Silent)
                                      .Creatable();
    return info;
}

void LevelGrantComponent::OnCreated(SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    const SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    // A missing link on the way here ends in a null registry, and that stops the grant even for an
    // empty prerequisite list.
    const PrerequisiteRegistry* registry = own != nullptr ? own->GetOrDefault<PrerequisiteRegistry>() : nullptr;
    if (registry == nullptr || !registry->HasPrerequisites(config_->Prerequisites)) return;
    ExperienceLevels* levels = entity.GetOrDefault<ExperienceLevels>();
    // With 3 levels in all, an entity at level 3 stops here, while one at level 2 goes on and
    // GainLevels gets the full configured number.
    if (levels == nullptr || levels->Level() >= levels->LevelCount()) return;
    levels->GainLevels(config_->Levels, config_->Silent);
}

const TypeInfo& LevelGrantComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LevelGrantComponent>("LevelGrantComponent").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
