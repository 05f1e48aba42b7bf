#pragma once

// The replay controls of the in-game screen: pause, play and four speeds,
// which set the world's replay timestep (ms per frame; 0 holds the
// replay). A speed chosen while paused is only selected, and the next play
// applies it. Outside a replay the panel stays as the layout made it.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ReplayControlPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view ManagerArgument = "orderManager";
    static constexpr std::string_view ContainerId = "REPLAY_PLAYER";
    // Beside the panel in its parent; it grows by the controls' height.
    static constexpr std::string_view CompanionId = "REPLAY_PLAYER_BACKGROUND";
    static constexpr std::string_view PauseId = "BUTTON_PAUSE";
    static constexpr std::string_view PlayId = "BUTTON_PLAY";
    // The four speed buttons in layout order and the speed each selects.
    static constexpr std::array<std::string_view, 4> SpeedIds = {"BUTTON_SLOW", "BUTTON_REGULAR", "BUTTON_FAST",
                                                                 "BUTTON_MAXIMUM"};
    static constexpr std::array<int32_t, 4> SpeedOfButton = {1, 0, 2, 3};
    // Timestep factors by speed: regular, half, double, as fast as frames go.
    static constexpr std::array<float, 4> SpeedFactors = {1.0f, 2.0f, 0.5f, 0.001f};

    // What the buttons share.
    struct Playback {
        SimulationWorld* World = nullptr;
        const FrameCommandManager* Manager = nullptr;
        int32_t LastFrame = 0;
        int32_t BaseTimestep = 0;
        int32_t SpeedIndex = 0;

        // The replay timestep of a speed: ceil(factor x base).
        int32_t TimestepFor(int32_t speed) const;
        bool IsFinished() const;
        void Select(int32_t speed);
    };

    // NullReferenceError for a missing container or button of a replay.
    ReplayControlPanel(WidgetNode& widget, SimulationWorld& world, const FrameCommandManager& manager);
    ~ReplayControlPanel() override;

    static std::unique_ptr<ReplayControlPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                      FrameCommandManager& manager) {
        return std::make_unique<ReplayControlPanel>(widget, world, manager);
    }

    // Null outside a replay.
    const std::shared_ptr<Playback>& Shared() const noexcept { return playback_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<Playback> playback_;
};

} // namespace Veltor::Common
