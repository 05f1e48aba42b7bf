#pragma once

// What the game clock panel shows: the match time (or the time left when
// the match's length is known), a speed text while the match is held or
// does not run at its recorded pace, and replay progress percentages. The
// speed text blinks: it shows in alternate whole seconds counted from the
// clock's creation, read from the engine's run-time clock.
//
// The pace is plain while the match is held or has no recorded timestep;
// then the speed text is the hold text, and a clock without a speed label
// shows the hold text in place of the time while the blink is on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class MillisecondClock;
class SimulationWorld;
class WorldCommandManager;
} // namespace Veltor

namespace Veltor::Common {

class GameClockState {
public:
    static constexpr std::string_view HoldTextKey = "label-clock-held";
    static constexpr std::string_view SamePaceTextKey = "label-clock-recorded-pace";
    // Argument PercentArgument: the speed against the recorded pace.
    static constexpr std::string_view SpeedTextKey = "label-clock-speed";
    // Argument PercentArgument: how far a replay has come.
    static constexpr std::string_view ProgressTextKey = "label-clock-progress";
    static constexpr std::string_view PercentArgument = "percentage";

    // The match's length in frames; none without a known length.
    using FrameTotal = std::function<int64_t()>;

    // The world, the manager and the clock must outlive the state; the
    // manager may be null.
    GameClockState(const SimulationWorld& world, const WorldCommandManager* manager, bool hasSpeedLabel,
                   FrameTotal length, const MillisecondClock& clock);

    bool PaceIsPlain() const;
    bool BlinkOn() const;
    std::string ClockText() const;
    std::string SpeedText();
    // current frame x 100 / total (not 0).
    std::string FrameProgress(int32_t total);
    // The manager's network frame x 100 / total (not 0).
    std::string NetworkProgress(int32_t total);
    // The localised texts, made again only when the value changes.
    std::string SpeedTextOf(int32_t value);
    std::string ProgressTextOf(int32_t value);

    const std::string& HoldText() const noexcept { return holdText_; }
    const std::string& SamePaceText() const noexcept { return samePaceText_; }

private:
    struct CachedText {
        std::optional<int32_t> Value;
        std::string Text;
    };
    static const std::string& Cached(CachedText& cache, std::string_view key, int32_t value);

    const SimulationWorld* world_;
    const WorldCommandManager* manager_;
    FrameTotal length_;
    const MillisecondClock* clock_;
    bool hasSpeedLabel_;
    std::string holdText_;
    std::string samePaceText_;
    CachedText speed_;
    CachedText progress_;
    int64_t startTime_;
};

} // namespace Veltor::Common
