#pragma once

// A facing body that follows its entity's appearance override. Whenever the
// shown (kind, participant) pair changes, the body looks up the shown kind's
// sprite body and first enabled body animation settings; with both, it
// shows that kind's image for the participant's faction and follows those
// settings, else its own. It then switches to one of the settings' sequences
// that the image has (a cosmetic random pick) and has the entity's player
// palettes looked up again. While the pair stays, it is a plain facing body.

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBodyConfig.h"

#include <optional>
#include <string>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Common {
class AppearanceOverride;
}

namespace Veltor::Tesk {

class AppearanceOverrideBody : public Common::FacingBodyAnimation {
public:
    AppearanceOverrideBody(EntityInitContext& init, const AppearanceOverrideBodyConfig& config);

    // The shown kind's body settings while they apply, else the own.
    const Common::BodyAnimationConfig& EffectiveConfig() const override;
    const std::optional<std::string>& OverrideImage() const noexcept { return overrideImage_; }

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ShowPair(SimEntity& entity, const EntityDescriptor* descriptor, ParticipantObject* participant);

    const Common::AppearanceOverride* appearance_ = nullptr;
    bool appearanceLooked_ = false;
    const EntityDescriptor* seenDescriptor_ = nullptr;
    ParticipantObject* seenParticipant_ = nullptr;
    const Common::BodyAnimationConfig* overrideConfig_ = nullptr;
    std::optional<std::string> overrideImage_;
};

} // namespace Veltor::Tesk
