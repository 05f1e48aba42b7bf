#pragma once

// Plays an opening and a closing sequence on a named body and keeps where
// it stands: idle (closed), waiting to open (asked while disabled; it opens
// at the first tick it is enabled), playing, or open (looping the open
// sequence). Requests that do not fit the state are ignored: opening only
// from idle, closing only from open.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AnimatedStateComponentConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {
class BodyAnimation;
}

namespace Veltor::Tesk {

class AnimatedStateComponent : public ConditionalComponentOf<AnimatedStateComponentConfig>, public TickingComponent {
public:
    static constexpr int32_t Idle = 0;
    static constexpr int32_t Waiting = 1;
    static constexpr int32_t Playing = 2;
    static constexpr int32_t Open = 3;
    // The line the entity's voice speaks once it is open.
    static constexpr std::string_view OpenedVoice = "Opened";

    // ArgumentError when the entity has no body of that name before it.
    AnimatedStateComponent(EntityInitContext& init, const AnimatedStateComponentConfig& config);

    int32_t AnimationState() const noexcept { return state_; }
    void SetAnimationState(int32_t state) noexcept { state_ = state; }
    Common::BodyAnimation& Body() const noexcept { return *body_; }

    void RequestOpen(SimEntity& entity);
    void RequestClose(SimEntity& entity);
    // Speaks the line through the entity's voice, when it has one that
    // knows it.
    void NotifyVoice(SimEntity& entity, std::string_view line) const;

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void StartOpening(SimEntity& entity);

    Common::BodyAnimation* body_;
    int32_t state_ = Idle;
};

} // namespace Veltor::Tesk
