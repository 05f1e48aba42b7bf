#pragma once

// Plays one of the entity's sounds Delay ticks after its start (see
// DelayedSoundConfig); a new start restarts the wait. The starts come
// whether or not the component is enabled; the countdown runs only while
// it is. A cosmetic countdown: not world state.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSoundConfig.h"

#include <cstdint>

namespace Veltor::Common {

class DelayedSound final : public ConditionalComponentOf<DelayedSoundConfig>,
                           public TickingComponent,
                           public AddedToWorldListener {
public:
    // The configuration must outlive the component.
    explicit DelayedSound(const DelayedSoundConfig* config) : ConditionalComponentOf(config) {}

    int32_t Countdown() const noexcept { return countdown_; }

    // The creation start; acts only when StartOn is 1.
    void StartFirst(SimEntity& entity);
    // The entry start; acts only when StartOn is 0.
    void StartSecond(SimEntity& entity);
    void Tick(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override { StartSecond(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void Start(SimEntity& entity);
    void Play(SimEntity& entity) const;

    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
