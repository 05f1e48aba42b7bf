#pragma once

// The logic of the in-game clock: the clock label (ClockLabelId) shows
// GameClockState's clock text, the optional speed label (SpeedLabelId)
// its speed text while the blink is on, and a clock label that is a hint
// label gets a progress tooltip while a replay is watched: the frame
// against the recorded end frame when the recording has one, else the
// network frame against the recording's last frame.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/InGame/GameClockState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class ReplayConnection;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class GameClockPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ClockLabelId = "GAME_TIMER";
    static constexpr std::string_view SpeedLabelId = "GAME_TIMER_STATUS";

    // The clock reads the engine's run-time clock by default. The length
    // is the world's match deadline when it has one. NullReferenceError
    // without a clock label.
    GameClockPanel(WidgetNode& widget, SimulationWorld& world, const MillisecondClock* clock = nullptr);
    ~GameClockPanel() override;

    static std::unique_ptr<GameClockPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<GameClockPanel>(widget, world);
    }

    // The tooltip text source for a watched replay's totals: frame
    // progress for a recorded end frame, else network progress for a last
    // frame, else none (also without a replay).
    static std::function<std::optional<std::string>()> ChooseTooltip(const std::shared_ptr<GameClockState>& state,
                                                                     const ReplayConnection* replay);

    const GameClockState& State() const noexcept { return *state_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<GameClockState> state_;
};

} // namespace Veltor::Common
