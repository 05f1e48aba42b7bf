#pragma once

// Plays the entity's phrases from its speech set through the sound player,
// heard alike everywhere or at the entity's centre. Nothing plays, and every
// answer is false, while the component is disabled, for no phrase, or
// without a set; the set name is looked up in lower case.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/PhraseSpeakerComponent.h"
#include "Veltor.Mods.Common/Notifiers/SpeechSetComponentConfig.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class SpeechSetComponent final : public ConditionalComponentOf<SpeechSetComponentConfig>,
                                 public PhraseSpeakerComponent {
public:
    explicit SpeechSetComponent(const SpeechSetComponentConfig* config);

    // The configured name as written; empty without one.
    const std::string& SpeechSetName() const noexcept { return setName_; }

    // Whether a sound was started.
    bool PlayPhrase(SimEntity& entity, std::string_view phrase, std::string_view variant);
    bool PlayPhraseAt(SimEntity& entity, std::string_view phrase, std::string_view variant, float volume);

    // PhraseSpeakerComponent.
    std::string_view PhraseSetName() const override { return setName_; }
    bool Play(SimEntity& entity, std::string_view phrase, std::string_view variant) override {
        return PlayPhrase(entity, phrase, variant);
    }
    void PlayWithVolume(SimEntity& entity, std::string_view phrase, std::string_view variant, float volume) override {
        PlayPhraseAt(entity, phrase, variant, volume);
    }
    // Whether the set defines the phrase (exact name).
    bool HasPhrase(SimEntity& entity, std::string_view phrase) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool PlayFromSet(SimEntity& entity, std::string_view phrase, std::string_view variant, bool relative,
                     Int3Position position, float volume) const;

    std::string setName_;
    std::string setKey_;
};

} // namespace Veltor::Common
