#pragma once

// Plays the entity's ambient sounds (see AmbientSoundEmitterConfig). The
// countdowns draw from the world's shared generator, as they are part of
// the match; which sound plays is a cosmetic pick. The sounds it started
// follow the entity while it is in the world, finished ones are dropped,
// and all of them stop when the component is disabled or the entity is
// disposed; enabling it again draws a new first countdown.

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitterConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class AmbientSoundEmitter final : public ConditionalComponent, public TickingComponent, public EntityDisposingListener {
public:
    // Draws the first countdown from the entity's world. The configuration
    // must outlive the component.
    AmbientSoundEmitter(SimEntity& entity, const AmbientSoundEmitterConfig& config);

    const AmbientSoundEmitterConfig& Config() const noexcept { return *config_; }
    const std::vector<SoundPlayer::Instance>& Playing() const noexcept { return playing_; }
    bool Looping() const noexcept { return looping_; }
    int32_t Countdown() const noexcept { return countdown_; }

    void Tick(SimEntity& entity) override;
    // Draws the first countdown again.
    void Restart(SimEntity& entity);
    // Stops every sound it started and forgets them.
    void StopAll();

    void Disposing(SimEntity&) override { StopAll(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void Play(SimEntity& entity);

    const AmbientSoundEmitterConfig* config_;
    std::vector<SoundPlayer::Instance> playing_;
    bool looping_;
    Int3Position lastPosition_{};
    int32_t countdown_;
};

} // namespace Veltor::Common
