/*
 * Wires the replay buttons to the world's replay timestep. The constructor first checks that the
 * world is watching a replay, then fills one Playback that the button callbacks share. Pausing
 * writes a timestep of 0, while play and the speed buttons derive theirs from the selected speed
 * and the base timestep. No separate paused flag exists: the callbacks read the state back from
 * the world's timestep.
 */
#include "Veltor.Mods.Common/UI/InGame/ReplayControlPanel.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include <fmt/format.h>

#include <cmath>
#include <typeinfo>

namespace Veltor::Common {

namespace {

bool WorldWatchesReplay(const SimulationWorld& world) {
    // The cast also yields null when the world has no command manager, so that case counts as no
    // replay.
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world.CommandManager());
    if (manager == nullptr) return false;
    const FrameConnection& connection = manager->Connection();
    // Compares the exact dynamic type, so a class derived from ReplayConnection would not count.
    return typeid(connection) == typeid(ReplayConnection);
}

template <class T>
T& RequireReplayChild(WidgetNode& widget, std::string_view id) {
    auto* child = widget.GetById<T>(id);
    if (child == nullptr) throw NullReferenceError(fmt::format("The replay controls have no '{}'.", id));
    return *child;
}

} // namespace

// The speed must be 0 to 3, as it indexes the factors unchecked. With a base of 40 the speeds give
// 40, 80, 20 and 1. Rounding up matters for the last: 0.04 would otherwise become 0, which means
// paused.
int32_t ReplayControlPanel::Playback::TimestepFor(int32_t speed) const {
    const float factor = SpeedFactors[static_cast<std::size_t>(speed)];
    return SaturatingCast<int32_t>(std::ceil(factor * static_cast<float>(BaseTimestep)));
}

bool ReplayControlPanel::Playback::IsFinished() const {
    // Disposal is tested first, so the frame of a disposed manager is not asked for.
    return Manager->Disposed() || Manager->NetworkFrame() >= LastFrame;
}

void ReplayControlPanel::Playback::Select(int32_t speed) {
    SpeedIndex = speed;
    // Writing a timestep while it is 0 would resume the replay, so a paused one only remembers the
    // speed.
    if (World->ReplayTimestep() != 0) World->SetReplayTimestep(TimestepFor(speed));
}

ReplayControlPanel::ReplayControlPanel(WidgetNode& widget, SimulationWorld& world, const FrameCommandManager& manager) {
    // Returns before any child is looked up, so a layout without the replay widgets is fine here,
    // and the playback stays null.
    if (!WorldWatchesReplay(world)) return;
    const auto* replay = dynamic_cast<const ReplayConnection*>(&manager.Connection());
    // The check above looked at the world's own manager; this one catches a caller passing a
    // different manager.
    if (replay == nullptr) throw InvalidCastError("The replay controls need the manager of the watched replay.");

    playback_ = std::make_shared<Playback>();
    playback_->World = &world;
    playback_->Manager = &manager;
    playback_->LastFrame = replay->LastFrame();

    WidgetNode& container = RequireReplayChild<WidgetNode>(widget, ContainerId);
    if (const std::shared_ptr<WidgetNode> parent = widget.Parent()) {
        // Unlike the buttons, the companion is optional: without a parent or a match nothing
        // grows.
        if (WidgetNode* companion = parent->GetById(CompanionId)) companion->Bounds.Height += container.Bounds.Height;
    }
    // Shown from now on, whatever the layout's own test said; a widget
    // always has a visibility test, which every draw consults.
    container.Visible = true;
    container.IsVisible = [&container] { return container.Visible; };
    playback_->SpeedIndex = 0;
    // Taken once, so later speed changes scale from this value and do not build on one another.
    playback_->BaseTimestep = world.Timestep();

    // Each callback holds its own reference, so the state outlives the panel if the widgets do.
    // The world and manager inside are plain pointers and are not kept alive by it.
    const std::shared_ptr<Playback> shared = playback_;
    auto& pause = RequireReplayChild<ClickableControl>(widget, PauseId);
    pause.IsVisible = [shared] { return shared->World->ReplayTimestep() != 0 && !shared->IsFinished(); };
    pause.SetClickAction([shared] { shared->World->SetReplayTimestep(0); });

    auto& play = RequireReplayChild<ClickableControl>(widget, PlayId);
    // The exact opposite of the pause test, so one of the two buttons shows at a time. At the end
    // of the replay that is play, which is then disabled.
    play.IsVisible = [shared] { return shared->World->ReplayTimestep() == 0 || shared->IsFinished(); };
    play.IsDisabled = [shared] { return shared->IsFinished(); };
    play.SetClickAction([shared] { shared->World->SetReplayTimestep(shared->TimestepFor(shared->SpeedIndex)); });

    for (std::size_t i = 0; i < SpeedIds.size(); ++i) {
        auto& button = RequireReplayChild<ClickableControl>(widget, SpeedIds[i]);
        // Button order and speed numbers differ: the first button, slow, selects speed 1 with
        // factor 2, and the second selects speed 0.
        const int32_t speed = SpeedOfButton[i];
        button.IsDisabled = [shared] { return shared->IsFinished(); };
        // Follows the selected speed and not the timestep, so the choice stays highlighted while
        // paused.
        button.EmphasisCheck = [shared, speed] { return shared->SpeedIndex == speed; };
        button.SetClickAction([shared, speed] { shared->Select(speed); });
    }
}

ReplayControlPanel::~ReplayControlPanel() = default;

const TypeInfo& ReplayControlPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReplayControlPanel>("ReplayControlPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, ManagerArgument}, &ReplayControlPanel::Create);
    return info;
}

} // namespace Veltor::Common
