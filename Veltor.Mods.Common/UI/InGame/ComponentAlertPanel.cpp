/*
 * The constructor finds the widgets once and hands them callbacks; after that the work happens
 * inside those callbacks, not in the panel object. On each ticker call, Step recomputes the on/off
 * state, plays a sound if it flipped and leaves the result where the indicator's enabled check
 * reads it. Separately, the indicator's animation writes the overlay colour that the overlay's own
 * callbacks read. The callbacks hold the shared State by shared_ptr, so it lives as long as a
 * widget keeps one, while the world is held by plain pointer and must outlive them.
 */
#include "Veltor.Mods.Common/UI/InGame/ComponentAlertPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/WorldView/MinimapControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponent.h"

#include <algorithm>
#include <cstdint>

namespace Veltor::Common {

ComponentAlertPanel::ComponentAlertPanel(WidgetNode& widget, SimulationWorld& world)
    : state_(std::make_shared<State>()) {
    const ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr) throw NullReferenceError("The radar indicator needs a local participant.");
    SimEntity* own = local->ParticipantEntity();
    state_->World = &world;
    // Looked up once, at construction. When it is null, ComputeState goes by the visibility
    // sources alone.
    state_->Developer = own != nullptr ? own->GetOrDefault<DebugPrivilegeComponent>() : nullptr;
    state_->Play = [&world](const std::string& name) { IconGridControl::PlayUiSound(world, name); };

    auto& indicator = RequiredWidget<MinimapControl>(widget, IndicatorId, "The radar indicator");
    state_->OnSound = indicator.OpenSoundName;
    state_->OffSound = indicator.CloseSoundName;
    indicator.EnabledCheck = [state = state_] { return state->Current; };
    RequiredWidget<ActionHookControl>(widget, TickerId, "The radar indicator").HookAction = [state = state_] {
        Step(*state);
    };
    indicator.OnAnimate = [state = state_](float fraction) { state->OverlayColour = OverlayColourFor(fraction); };

    if (auto* overlay = widget.GetById<ColourBlockControl>(OverlayId)) BindOverlay(*overlay, state_);
}

void ComponentAlertPanel::BindOverlay(ColourBlockControl& overlay, const std::shared_ptr<State>& state) {
    // The initial colour has alpha 0, so the overlay stays hidden until an animation call sets a
    // higher alpha.
    overlay.IsVisible = [state] { return state->OverlayColour.A() != 0; };
    overlay.ColourSource = [state] { return state->OverlayColour; };
}

bool ComponentAlertPanel::ComputeState(const State& state) {
    if (state.Developer != nullptr && state.Developer->RevealMap()) return true;
    const ParticipantObject* local = state.World->LocalParticipant();
    bool found = false;
    state.World->Components().ForEach<MapVisibilitySourceComponent>(
        [local, &found](SimEntity& entity, MapVisibilitySourceComponent& source) {
            // The callback cannot end the walk, but once found is true the short circuit skips the
            // owner and enabled tests for the remaining sources.
            found = found || (entity.Owner() == local && IsComponentEnabled(source));
        });
    return found;
}

// Previous must be updated last, since the comparison needs the value of the tick before. Both
// flags start false: a first tick that computes true plays OnSound, a second true tick is silent,
// and a later false plays OffSound.
void ComponentAlertPanel::Step(State& state) {
    state.Current = ComputeState(state);
    if (state.Current != state.Previous && state.Play) state.Play(state.Current ? state.OnSound : state.OffSound);
    state.Previous = state.Current;
}

ArgbColor ComponentAlertPanel::OverlayColourFor(float fraction) noexcept {
    // A fraction outside 0..1 would otherwise leave the byte's range.
    const int32_t alpha = std::clamp(SaturatingCast<int32_t>(fraction * 255.0f), 0, 255);
    // Converted to unsigned before the shift because 255 << 24 does not fit in int32_t. A fraction
    // of 1 gives 0xFF000000; a fraction of 2 is clamped from 510 to 255 and gives the same.
    return ArgbColor(static_cast<uint32_t>(alpha) << 24);
}

const TypeInfo& ComponentAlertPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ComponentAlertPanel>("ComponentAlertPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ComponentAlertPanel::Create);
    return info;
}

} // namespace Veltor::Common
