/*
 * Connects the clock's labels to one shared GameClockState, which computes the texts whenever a
 * label asks for them. The constructor gathers what that state needs (match length, command
 * manager, clock, whether a speed label exists) and then installs the text callbacks. Each
 * callback holds the state by shared_ptr, so the labels can go on using it after the panel is
 * gone.
 */
#include "Veltor.Mods.Common/UI/InGame/GameClockPanel.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MatchDeadline.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

namespace Veltor::Common {

GameClockPanel::GameClockPanel(WidgetNode& widget, SimulationWorld& world, const MillisecondClock* clock) {
    auto* label = widget.GetById<TextLabelControl>(ClockLabelId);
    if (label == nullptr) throw NullReferenceError(fmt::format("The game clock has no label '{}'.", ClockLabelId));
    auto* speed = widget.GetById<TextLabelControl>(SpeedLabelId);
    GameClockState::FrameTotal length;
    // The callback reads Limit() on each call, so a changed limit shows at once; it holds a plain
    // pointer, so the deadline must outlive the labels' use of it. Without a deadline, length
    // stays empty and the clock counts up.
    if (const MatchDeadline* deadline =
            world.WorldEntity() != nullptr ? world.WorldEntity()->GetOrDefault<MatchDeadline>() : nullptr)
        length = [deadline] { return deadline->Limit(); };
    // The state keeps the clock's address, so a clock passed in must outlive the state and the
    // callbacks.
    state_ = std::make_shared<GameClockState>(world, world.CommandManager(), speed != nullptr, std::move(length),
                                              clock != nullptr ? *clock : MillisecondClock::Steady());

    std::shared_ptr<GameClockState> state = state_;
    label->TextSource = [state]() -> std::optional<std::string> { return state->ClockText(); };
    if (speed != nullptr) {
        speed->IsVisible = [state] { return state->BlinkOn(); };
        speed->TextSource = [state]() -> std::optional<std::string> { return state->SpeedText(); };
    }
    if (auto* hint = TypeCast<HintLabelControl>(label)) {
        // dynamic_cast of a null pointer gives null, so a world without a command manager, or with
        // one of another type, ends up with no replay and no tooltip.
        const auto* manager = dynamic_cast<const FrameCommandManager*>(world.CommandManager());
        const auto* replay =
            manager != nullptr ? dynamic_cast<const ReplayConnection*>(&manager->Connection()) : nullptr;
        // An empty result leaves the label's existing hint source in place.
        if (auto tooltip = ChooseTooltip(state, replay)) hint->HintTextSource = std::move(tooltip);
    }
}

GameClockPanel::~GameClockPanel() = default;

// The totals are read once, here, and captured by value. The tests against 0 also protect the
// division in the progress methods. With InfoValue 0 and LastFrame 3000, network frame 1500 shows
// as 50 percent.
std::function<std::optional<std::string>()> GameClockPanel::ChooseTooltip(const std::shared_ptr<GameClockState>& state,
                                                                          const ReplayConnection* replay) {
    if (replay == nullptr) return {};
    if (const int32_t total = replay->InfoValue(); total != 0)
        return [state, total]() -> std::optional<std::string> { return state->FrameProgress(total); };
    if (const int32_t total = replay->LastFrame(); total != 0)
        return [state, total]() -> std::optional<std::string> { return state->NetworkProgress(total); };
    return {};
}

const TypeInfo& GameClockPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GameClockPanel>("GameClockPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, WorldArgument}, &GameClockPanel::Create);
    return info;
}

} // namespace Veltor::Common
