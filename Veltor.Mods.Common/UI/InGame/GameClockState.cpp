/*
 * Turns the world's frame counters and timesteps into the clock's texts each time they are asked
 * for. ClockText works out the time directly, while the speed and progress methods reduce their
 * input to a whole percentage and pass it through a small cache, so text is localised again only
 * when that number changes.
 */
#include "Veltor.Mods.Common/UI/InGame/GameClockState.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// Products of frames and 100 stay exact whatever the frame count.
int32_t PercentOf(int64_t part, int32_t total) {
    // Integer division drops the fraction, so 2 of 3 gives 66. The total must not be 0.
    return SaturatingCast<int32_t>(part * 100 / static_cast<int64_t>(total));
}

} // namespace

GameClockState::GameClockState(const SimulationWorld& world, const WorldCommandManager* manager, bool hasSpeedLabel,
                               FrameTotal length, const MillisecondClock& clock)
    : world_(&world), manager_(manager), length_(std::move(length)), clock_(&clock), hasSpeedLabel_(hasSpeedLabel),
      holdText_(LocalizeText(HoldTextKey)), samePaceText_(LocalizeText(SamePaceTextKey)),
      startTime_(clock.NowMilliseconds()) {}

bool GameClockState::PaceIsPlain() const { return world_->Paused() || world_->ReplayTimestep() == 0; }

// Even seconds since construction are on, so the blink starts visible: 1500 ms gives second 1,
// off, and 2000 ms gives second 2, on.
bool GameClockState::BlinkOn() const {
    if (!world_->Paused() && world_->ReplayTimestep() == world_->Timestep()) return false;
    const int64_t seconds = (clock_->NowMilliseconds() - startTime_) / 1000;
    return seconds % 2 == 0;
}

std::string GameClockState::ClockText() const {
    if (!hasSpeedLabel_ && PaceIsPlain() && BlinkOn()) return holdText_;
    int64_t frames = world_->FrameNumber();
    if (length_) {
        // A total below 1 counts as no known length, and the clock shows elapsed time.
        if (const int64_t total = length_(); total >= 1) frames = total - world_->FrameNumber();
    }
    // Past the limit the remainder is negative and is held at 0. With a limit of 1500, frame 500
    // and a 40 ms timestep, 1000 frames make 40 seconds. Rounding up keeps a countdown from
    // showing 0 while a frame remains.
    const float milliseconds =
        static_cast<float>(std::max<int64_t>(frames, 0)) * static_cast<float>(world_->Timestep());
    const int32_t seconds = SaturatingCast<int32_t>(std::ceil(milliseconds / 1000.0f));
    return FormatClockText(seconds, true);
}

std::string GameClockState::SpeedText() {
    // Must come first: it also catches a replay timestep of 0, which would otherwise be the
    // divisor below. Timestep 40 against 20 gives 200.
    if (PaceIsPlain()) return holdText_;
    if (world_->ReplayTimestep() == 1) return samePaceText_;
    return SpeedTextOf(PercentOf(world_->Timestep(), world_->ReplayTimestep()));
}

std::string GameClockState::FrameProgress(int32_t total) {
    return ProgressTextOf(PercentOf(world_->FrameNumber(), total));
}

std::string GameClockState::NetworkProgress(int32_t total) {
    // Without a manager the progress is 0 percent.
    return ProgressTextOf(PercentOf(manager_ != nullptr ? manager_->NetworkFrame() : 0, total));
}

std::string GameClockState::SpeedTextOf(int32_t value) { return Cached(speed_, SpeedTextKey, value); }

std::string GameClockState::ProgressTextOf(int32_t value) { return Cached(progress_, ProgressTextKey, value); }

const std::string& GameClockState::Cached(CachedText& cache, std::string_view key, int32_t value) {
    // Value starts empty, so even a first value of 0 builds the text. Value is set after the text,
    // so if localising throws, the next call tries again.
    if (cache.Value != value) {
        cache.Text = LocalizeText(key, {PercentArgument, value});
        cache.Value = value;
    }
    return cache.Text;
}

} // namespace Veltor::Common
