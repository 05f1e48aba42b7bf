/*
 * Plays a configured list of sounds at an entity's centre, all in one call rather than one per
 * call. The configuration creates the component and hands itself over by reference, so it must
 * outlive the component. Play reads the list from there each time it is called.
 */
#include "Veltor.Mods.Common/Markers/SoundCycleComponent.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

std::unique_ptr<Object> SoundCycleComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<SoundCycleComponent>(*this);
}

const TypeInfo& SoundCycleComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SoundCycleComponentConfig>("SoundCycleComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Sounds", &SoundCycleComponentConfig::Sounds)
                                      .Creatable();
    return info;
}

// A disabled component or an absent player ends the call before the entity is touched. With sounds
// a and b, both are started in list order by the same call; an empty list plays nothing.
void SoundCycleComponent::Play(SimEntity& entity) const {
    if (IsDisabled()) return;
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr) return;
    for (const std::string& sound : config_.Sounds) player->PlayAt(false, sound, entity.CenterPosition());
}

const TypeInfo& SoundCycleComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SoundCycleComponent>("SoundCycleComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
