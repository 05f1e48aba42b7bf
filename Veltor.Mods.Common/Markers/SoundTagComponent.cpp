/*
 * Ties a set of names and a list of sounds to an entity and hands the sounds to PlayOneOf on
 * request. The component keeps a reference to its configuration, which must therefore live longer
 * than the component does.
 */
#include "Veltor.Mods.Common/Markers/SoundTagComponent.h"

#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"

namespace Veltor::Common {

std::unique_ptr<Object> SoundTagComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<SoundTagComponent>(*this);
}

const TypeInfo& SoundTagComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SoundTagComponentConfig>("SoundTagComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Names", &SoundTagComponentConfig::Names)
                                      .Field("Sounds", &SoundTagComponentConfig::Sounds)
                                      .Field("Count", &SoundTagComponentConfig::Count)
                                      .Creatable();
    return info;
}

const TypeInfo& SoundTagComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SoundTagComponent>("SoundTagComponent");
    return info;
}

// Only Sounds is read here; Names and Count have no effect on what is played and reach other code
// through Config().
void SoundTagComponent::PlaySoundAt(SimEntity& entity) const { PlayOneOf(entity, config_.Sounds); }

} // namespace Veltor::Common
