/*
 * Waits a configured number of ticks after a start and then plays one random sound. Creation leads
 * to StartFirst and entry into the world to StartSecond; StartOn lets one of them through to
 * Start, which plays at once or sets the countdown that Tick runs down.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSound.h"

#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/EntitySound.h"

namespace Veltor::Common {

void DelayedSound::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    StartFirst(entity);
}

void DelayedSound::StartFirst(SimEntity& entity) {
    if (Config().StartOn == DelayedSoundConfig::StartOnCreation) Start(entity);
}

void DelayedSound::StartSecond(SimEntity& entity) {
    if (Config().StartOn == DelayedSoundConfig::StartOnEntry) Start(entity);
}

void DelayedSound::Start(SimEntity& entity) {
    if (Config().Delay > 0)
        countdown_ = Config().Delay;
    else
        Play(entity);
}

// With Delay 3 the countdown reads 3, 2 and 1 on the next enabled ticks, and the third one plays.
void DelayedSound::Tick(SimEntity& entity) {
    if (IsDisabled() || Config().Delay < 1) return;
    // Keeps counting below 0 without playing until the next start.
    if (countdown_-- == 1) Play(entity);
}

void DelayedSound::Play(SimEntity& entity) const {
    // RandomElement needs something to pick from, so an empty list ends here.
    if (Config().SoundNames.empty()) return;
    PlayEntitySound(entity, RandomElement(Config().SoundNames, ProcessRandom()));
}

const TypeInfo& DelayedSound::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedSound>("DelayedSound")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
