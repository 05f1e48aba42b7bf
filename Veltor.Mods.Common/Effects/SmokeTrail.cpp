/*
 * Counts a shot's ticks and queues smoke puffs as frame-end tasks. Both Tick forms end in the one
 * that takes a facing function. The task carries copies of the settings and palette name, so it
 * does not need the trail object when it runs.
 */
#include "Veltor.Mods.Common/Effects/SmokeTrail.h"

#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

namespace Veltor::Common {

SmokeTrail::SmokeTrail(SmokeTrailSettings settings, const SequenceCache& sequences, int32_t firstDelay)
    : SmokeTrail(std::move(settings), &sequences, firstDelay) {}

SmokeTrail::SmokeTrail(SmokeTrailSettings settings, const SequenceCache* sequences, int32_t firstDelay)
    : settings_(std::move(settings)), sequences_(sequences), countdown_(firstDelay) {}

bool SmokeTrail::Tick(SimulationWorld& world, const SimEntity* source, Int3Position point, TurnAngle facing,
                      bool mayPuff) {
    return Tick(
        world, source, point, [facing] { return facing; }, mayPuff);
}

bool SmokeTrail::Tick(SimulationWorld& world, const SimEntity* source, Int3Position point,
                      std::function<TurnAngle()> facing, bool mayPuff) {
    if (settings_.Image.empty()) return false;
    --countdown_;
    // With a first delay of 0 and an interval of 2, puffs come on ticks 1, 4 and 7, so the spacing
    // is the interval plus one. While puffs are not allowed the count keeps falling, and the first
    // allowed tick then puffs at once.
    if (countdown_ >= 0 || !mayPuff) return false;
    countdown_ = settings_.Interval;
    // Resolved now, while the source pointer is in use; the task captures only the finished name.
    std::string palette = ShotPaletteName(settings_.Palette, settings_.PlayerPalette, source);
    world.AddFrameEndTask([settings = settings_, sequences = sequences_, palette = std::move(palette), point,
                           facing = std::move(facing)](SimulationWorld& w) {
        std::optional<std::string> sequence = RandomElementOrDefault(settings.Sequences, w.SharedRandom());
        if (!sequence || sequences == nullptr) return;
        w.AddEffect(PositionedSpriteEffect::AtPositionFacing(point, facing(), w, *sequences, settings.Image,
                                                             std::move(*sequence), palette, false, 0));
    });
    return true;
}

} // namespace Veltor::Common
