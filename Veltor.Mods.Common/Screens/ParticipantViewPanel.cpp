/*
 * Fills the participant area on construction, then waits for two separate signals. Tick polls the
 * local participant's outcome and queues one delayed swap of the view container to the observer
 * view. The world's game-over callback runs MatchEnded, which clears what covers the match screen,
 * may start a video and queues the menu button's action. Queued work can outlive the panel, so it
 * carries a copy of the live_ flag, and the delayed swap carries a weak token of the world as
 * well.
 */
#include "Veltor.Mods.Common/Screens/ParticipantViewPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Match/MatchExitConfig.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/Screens/FramePartLoading.h"
#include "Veltor.Mods.Common/Scripting/Globals/VideoPlayback.h"
#include "Veltor.Mods.Common/UI/InGame/MenuButtonControl.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <functional>
#include <string>

namespace Veltor::Common {

namespace ParticipantViewPanelDetail {

void LoadViewPart(SimulationWorld& world, std::string_view id, WidgetNode& parent) {
    WidgetArgs args;
    LoadFramePart(world, id, parent, args);
}

// Whether the node lies in the top window (or is it).
bool InTopWindow(WidgetNode& node) {
    const std::shared_ptr<WidgetNode> top = WidgetRoot::Instance().TopWindow();
    // With no top window the answer is false, so MatchEnded still goes on to CloseWindow.
    if (top == nullptr) return false;
    if (top.get() == &node) return true;
    for (std::shared_ptr<WidgetNode> at = node.Parent(); at != nullptr; at = at->Parent())
        if (at == top) return true;
    return false;
}

// The view's tooltip hosts move to the end of the area, over the notices
// loaded after the view: a tooltip is never drawn under a notice. Their
// place on the screen stays; the tooltips find their hosts by id.
void RaiseTooltipHosts(WidgetNode& view, WidgetNode& area) {
    // Hosts are gathered first and moved afterwards, because moving one changes the child lists
    // the walk iterates over. The shared pointers also keep each host alive between leaving its
    // old parent and joining the area.
    std::vector<std::shared_ptr<WidgetNode>> hosts;
    const std::function<void(WidgetNode&)> collect = [&](WidgetNode& node) {
        for (const std::shared_ptr<WidgetNode>& child : node.Children()) {
            // The walk stops at a host, so whatever lies inside it moves along with it.
            if (TypeCast<TooltipHostControl>(child.get()) != nullptr)
                hosts.push_back(child);
            else
                collect(*child);
        }
    };
    collect(view);
    for (const std::shared_ptr<WidgetNode>& host : hosts) {
        // Read before the host is detached, while its position still follows from its old parent.
        // A host at screen X 300 in an area whose child origin is at X 100 gets Bounds.X 200,
        // which is screen X 300 again.
        const Int2Pair screen = host->RenderOrigin();
        const Int2Pair origin = area.ChildOrigin();
        host->Parent()->HideChild(host.get());
        host->Bounds.X = screen.X - origin.X;
        host->Bounds.Y = screen.Y - origin.Y;
        area.AddChild(host);
    }
}

} // namespace ParticipantViewPanelDetail

ParticipantViewPanel::ParticipantViewPanel(WidgetNode& widget, SimulationWorld& world)
    : widget_(&widget), world_(world) {
    // All lookups come before the first load and before the handler is added, so a missing child
    // throws with neither done.
    WidgetNode& frame = RequireJoinChild<WidgetNode>(widget, FrameId);
    WidgetNode& area = RequireJoinChild<WidgetNode>(frame, ParticipantAreaId);
    secondArea_ = &RequireJoinChild<WidgetNode>(frame, SecondAreaId);
    viewContainer_ = &RequireJoinChild<WidgetNode>(area, ViewContainerId);

    if (world.LocalParticipant() == nullptr) {
        ParticipantViewPanelDetail::LoadViewPart(world, ObserverWidgetId, *viewContainer_);
    } else {
        ParticipantViewPanelDetail::LoadViewPart(world, ParticipantWidgetId, *viewContainer_);
        watchesOutcome_ = true;
    }
    ParticipantViewPanelDetail::LoadViewPart(world, FirstCommonWidgetId, area);
    ParticipantViewPanelDetail::LoadViewPart(world, SecondCommonWidgetId, area);
    ParticipantViewPanelDetail::RaiseTooltipHosts(*viewContainer_, area);

    if (SimEntity* worldEntity = world.WorldEntity()) worldToken_ = worldEntity->weak_from_this();
    endHandler_ = world.GameOverCallback().Add([this] { MatchEnded(); });
}

ParticipantViewPanel::~ParticipantViewPanel() {
    *live_ = false;
    WidgetLogic::Dispose();
}

void ParticipantViewPanel::Dispose(bool) {
    // An expired token means world_ may no longer be touched. The reset below makes a second call
    // do nothing.
    if (endHandler_ && !worldToken_.expired()) world_.GameOverCallback().Remove(*endHandler_);
    endHandler_.reset();
}

void ParticipantViewPanel::Tick() {
    const ParticipantObject* local = world_.LocalParticipant();
    // Outcome 0 counts as undecided. done_ is set before queuing, so later ticks cannot queue a
    // second switch.
    if (!watchesOutcome_ || done_ || local == nullptr || local->Outcome() == 0) return;
    done_ = true;
    // The delay stays 0 when the participant has no entity, the entity no descriptor, or the
    // descriptor no IndexedEntryListConfig.
    int32_t delay = 0;
    const SimEntity* own = local->ParticipantEntity();
    if (own != nullptr && own->Descriptor() != nullptr)
        if (const auto* config = own->Descriptor()->Configs().Get<IndexedEntryListConfig>())
            delay = config->GameOverDelay;
    QueueAfterDelay(delay, [this, live = live_, token = worldToken_] {
        // The order matters: world_ is a member, so it is read only after the flag shows that the
        // panel lives and the token that the world does.
        if (!*live || token.expired() || !ApplicationCore::IsCurrentManagerWorld(world_)) return;
        viewContainer_->RemoveChildren();
        ParticipantViewPanelDetail::LoadViewPart(world_, ObserverWidgetId, *viewContainer_);
    });
}

void ParticipantViewPanel::MatchEnded() {
    // The match screen itself stays; a menu or dialog over it goes.
    if (!ParticipantViewPanelDetail::InTopWindow(*widget_)) WidgetRoot::Instance().CloseWindow();
    secondArea_->RemoveChildren();
    const ParticipantObject* local = world_.LocalParticipant();
    const SimEntity* worldEntity = world_.WorldEntity();
    const MatchExitConfig* config = worldEntity != nullptr && worldEntity->Descriptor() != nullptr
                                        ? worldEntity->Descriptor()->Configs().Get<MatchExitConfig>()
                                        : nullptr;
    if (local != nullptr && config != nullptr && !config->SkipOutcomeVideo) {
        // Outcome 1 picks WonVideo and any other value LostVideo; an empty name plays nothing.
        const std::string& video = local->Outcome() == 1 ? config->WonVideo : config->LostVideo;
        if (!video.empty()) PlayFullScreenVideo(world_, video, [] {});
    }
    // The press goes to the button the view container holds when it runs:
    // the observer view may have taken the participant's view (and its
    // button) away in between, since both wait the same game-over delay.
    if (viewContainer_->GetById<MenuButtonControl>(MenuButtonId) != nullptr)
        QueueForNextTick([this, live = live_] {
            if (!*live) return;
            auto* button = viewContainer_->GetById<MenuButtonControl>(MenuButtonId);
            if (button == nullptr || !button->Activated) return;
            // The action is copied because running it may remove the button, and with it the
            // function being called.
            const auto action = button->Activated;
            action();
        });
}

const TypeInfo& ParticipantViewPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ParticipantViewPanel>("ParticipantViewPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument}, &ParticipantViewPanel::Create);
    return info;
}

} // namespace Veltor::Common
