#pragma once

// The radar indicator of the match screen: the minimap control
// (IndicatorId) is on while the local participant's developer options
// reveal the map, or while it owns an entity with an enabled whole-map
// visibility source. A change of that state plays the indicator's opening
// or closing sound (none for the first state when it is off); the
// indicator's animation sets the alpha of an optional black overlay
// (OverlayId), which shows only while that alpha is above 0. The state is
// worked out on every tick of the ticker (TickerId).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class DebugPrivilegeComponent;
class ColourBlockControl;

class ComponentAlertPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view IndicatorId = "RADAR_MINIMAP";
    static constexpr std::string_view TickerId = "RADAR_TICKER";
    static constexpr std::string_view OverlayId = "RADAR_OVERLAY";

    using SoundPlayback = std::function<void(const std::string& name)>;

    // What the callbacks share.
    struct State {
        SimulationWorld* World = nullptr;
        DebugPrivilegeComponent* Developer = nullptr;
        // The indicator's sounds for on and off.
        std::string OnSound;
        std::string OffSound;
        bool Current = false;
        bool Previous = false;
        ArgbColor OverlayColour{0x00FFFFFFu};
        // Plays a sound of the interface with the map's rules.
        SoundPlayback Play;
    };

    // NullReferenceError without a local participant, the indicator or the
    // ticker.
    ComponentAlertPanel(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<ComponentAlertPanel> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<ComponentAlertPanel>(widget, world);
    }

    // The state as it is now.
    static bool ComputeState(const State& state);
    // One tick: the new state, and its sound when it changed.
    static void Step(State& state);
    // Black with the alpha of the fraction (0..1, held in that range).
    static ArgbColor OverlayColourFor(float fraction) noexcept;
    // The overlay shows the state's colour while its alpha is above 0.
    static void BindOverlay(ColourBlockControl& overlay, const std::shared_ptr<State>& state);

    State& Shared() const noexcept { return *state_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
