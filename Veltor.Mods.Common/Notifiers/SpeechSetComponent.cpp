/*
 * Both ways of playing end in PlayFromSet, which asks the current sound player to find the phrase
 * in the sound tables of the entity's map. They differ in position, in volume and in whether the
 * sound is relative. The set name is folded to lower case once, at construction, and lookups use
 * that key while the name as written stays available. HasPhrase reads the same tables but never
 * asks for a player, so it can be true where playing returns false.
 */
#include "Veltor.Mods.Common/Notifiers/SpeechSetComponent.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sound/SoundSet.h"
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

namespace Veltor::Common {

namespace {

// Null when the world has no map or the map has no rules, so callers test the result before use.
const SoundSetTables* TablesOf(const SimEntity& entity) {
    const GridMap* map = entity.World().Map();
    if (map == nullptr || map->Rules() == nullptr) return nullptr;
    return map->Rules()->SoundTables();
}

} // namespace

std::unique_ptr<Object> SpeechSetComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<SpeechSetComponent>(this);
}

const TypeInfo& SpeechSetComponentConfig::StaticType() {
    using C = SpeechSetComponentConfig;
    // Described once, on the first call; later calls return the same object.
    static const TypeInfo& info = TypeInfo::Describe<C>("SpeechSetComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SpeechSet", &C::SpeechSet)
                                      .Field("Volume", &C::Volume)
                                      .Creatable();
    return info;
}

// setKey_ is built from setName_, so setName_ must stay declared first in the class. "Infantry"
// gives the key "infantry"; an unset SpeechSet leaves both empty.
SpeechSetComponent::SpeechSetComponent(const SpeechSetComponentConfig* config)
    : ConditionalComponentOf(config), setName_(config->SpeechSet.value_or(std::string())),
      setKey_(ToLowerInvariant(setName_)) {}

bool SpeechSetComponent::PlayFromSet(SimEntity& entity, std::string_view phrase, std::string_view variant,
                                     bool relative, Int3Position position, float volume) const {
    if (IsDisabled() || phrase.empty() || setKey_.empty()) return false;
    SoundPlayer* player = SoundPlayer::Current();
    const SoundSetTables* tables = TablesOf(entity);
    if (player == nullptr || tables == nullptr) return false;
    return player->PlayFromSoundSet(false, tables, nullptr, &entity, setKey_, phrase, variant, volume, relative,
                                    position, true);
}

bool SpeechSetComponent::PlayPhrase(SimEntity& entity, std::string_view phrase, std::string_view variant) {
    // The position is only a placeholder here, since the sound is relative.
    return PlayFromSet(entity, phrase, variant, true, Int3Position(), Config().Volume);
}

bool SpeechSetComponent::PlayPhraseAt(SimEntity& entity, std::string_view phrase, std::string_view variant,
                                      float volume) {
    // The caller's volume replaces the configured Volume; the two are not multiplied.
    return PlayFromSet(entity, phrase, variant, false, entity.CenterPosition(), volume);
}

bool SpeechSetComponent::HasPhrase(SimEntity& entity, std::string_view phrase) {
    if (IsDisabled() || setKey_.empty()) return false;
    const SoundSetTables* tables = TablesOf(entity);
    if (tables == nullptr || tables->Speech == nullptr) return false;
    // Find returns a pointer to the stored shared pointer, so an unknown key and an entry holding
    // no set are separate cases, and both are ruled out before the set is read.
    const std::shared_ptr<SoundSet>* set = tables->Speech->Find(setKey_);
    if (set == nullptr || *set == nullptr) return false;
    return (*set)->SpeechDefinitions().Find(std::string(phrase)) != nullptr;
}

const TypeInfo& SpeechSetComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpeechSetComponent>("SpeechSetComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<PhraseSpeakerComponent>();
    return info;
}

} // namespace Veltor::Common
