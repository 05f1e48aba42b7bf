#pragma once

// The logic of the match screen's self-effect buttons, beside the command
// bar: one sets the effect of the selected entities of the local
// participant off where they stand, the other opens the mode that sends
// them to a picked cell to set it off there (a second click cancels).
// Both are shown only while a selected own entity carries a timed
// self-effect, and disabled while none of those can take the command; the
// mode's button is highlighted while its mode is open. Shift queues.
//
// Every button is optional. A present one without its overlay picture is
// BindViewportOverlay's NullReferenceError.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {
class ClickableControl;
}

namespace Veltor::Tesk {

class TimedSelfEffectCommandsLogic final : public WidgetLogic {
public:
    static constexpr std::string_view InPlaceButtonId = "SELF_EFFECT";
    static constexpr std::string_view TargetedButtonId = "SELF_EFFECT_AT";
    static constexpr std::string_view WorldArgument = "world";

    // NullReferenceError when the world keeps no selection.
    TimedSelfEffectCommandsLogic(WidgetNode& widget, SimulationWorld& world);

    static std::unique_ptr<TimedSelfEffectCommandsLogic> Create(WidgetNode& widget, SimulationWorld& world) {
        return std::make_unique<TimedSelfEffectCommandsLogic>(widget, world);
    }

    // The selected entities of the local participant, alive and in the
    // world, that carry a timed self-effect, in selection order.
    std::vector<SimEntity*> Carriers() const;
    // Whether the entity may take the in-place command now.
    static bool MaySetOffInPlace(const SimEntity& entity);
    // The in-place command for every carrier that may take it.
    void SetOffInPlace(bool queued);
    // Opens the targeted mode for the carriers that may go, or closes it.
    void ToggleTargetMode();
    bool TargetModeOpen() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    template <class F>
    void Unsynced(F&& f);

    SimulationWorld* world_;
};

} // namespace Veltor::Tesk
