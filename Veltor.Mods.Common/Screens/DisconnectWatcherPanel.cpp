/*
 * Polls the match's connection on each tick and, when a network connection is found closed, queues
 * the connection-failed window once. The state that callbacks need sits in a shared capture, so
 * the quit action can outlive the panel. A second shared flag tells the queued step whether the
 * panel still exists. The quit action then chooses how to leave by whether the world is still
 * alive.
 */
#include "Veltor.Mods.Common/Screens/DisconnectWatcherPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Network/ConnectionState.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Network/NetworkConnection.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Screens/MatchMenuPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPage.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include <string>
#include <typeinfo>

namespace Veltor::Common {

// Shared by the panel and its queued step. The raw pointers are good only as long as the match is;
// the token is what tells the quit action whether World may still be used.
struct DisconnectWatcherPanel::Capture {
    SimulationWorld* World;
    FrameCommandManager* Manager;
    // The world's own entity: the quit leaves a world that is gone no more.
    std::weak_ptr<SimEntity> WorldToken;
    // Set as soon as the window is queued, not when it opens, so ticks in between cannot queue
    // another.
    bool Handled = false;
    JoinAction Quit;

    // Built on first use and then reused. It captures the world and token by value, not the
    // capture itself, which would otherwise own a function that owns it.
    JoinAction QuitAction() {
        if (!Quit)
            Quit = [world = World, token = WorldToken] {
                // The game is over: Quit goes to the main menu, not back to
                // the server list the match was started from.
                UiProcessState::Current().PendingMenu = PendingMenuPanel::None;
                if (token.expired())
                    ApplicationCore::LeaveMatchSequence();
                else
                    MatchMenuPanel::LeaveMatch(*world);
            };
        return Quit;
    }
};

DisconnectWatcherPanel::DisconnectWatcherPanel(WidgetNode&, SimulationWorld& world, FrameCommandManager& manager)
    : capture_(std::make_shared<Capture>()) {
    capture_->World = &world;
    capture_->Manager = &manager;
    // Without a world entity the token stays empty and reads as expired, so quitting takes the
    // plain leave sequence.
    if (SimEntity* worldEntity = world.WorldEntity()) capture_->WorldToken = worldEntity->weak_from_this();
}

// A step already queued holds a copy of this flag and does nothing once it is false.
DisconnectWatcherPanel::~DisconnectWatcherPanel() { *live_ = false; }

bool DisconnectWatcherPanel::Handled() const noexcept { return capture_->Handled; }

void DisconnectWatcherPanel::Tick() {
    FrameConnection& connection = capture_->Manager->Connection();
    // Exactly the network kind: a local game or a replay never drops.
    if (typeid(connection) != typeid(NetworkConnection)) return;
    const auto& network = static_cast<const NetworkConnection&>(connection);
    if (capture_->Handled || network.State() != ConnectionState::NotConnected) return;
    QueueForNextTick([capture = capture_, live = live_, connection = &connection] {
        // The manager and its connection go with the match screen.
        if (!*live) return;
        WidgetArgs args;
        args.Set(std::string(ServerJoinIds::Manager), capture->Manager);
        args.Set(std::string(ServerJoinIds::Password), CoreState().LastPassword.value_or(std::string()));
        args.Set(std::string(ServerJoinIds::Connection), connection);
        // The empty abort and retry actions leave quit as the one action supplied to the window.
        args.Set(std::string(ServerJoinIds::OnAbort), JoinAction());
        args.Set(std::string(ServerJoinIds::OnQuit), capture->QuitAction());
        args.Set(std::string(ServerJoinIds::OnRetry), JoinRetryAction());
        WidgetRoot::Instance().OpenWindow(ServerJoinIds::ConnectionFailedWindow, args);
    });
    capture_->Handled = true;
}

const TypeInfo& DisconnectWatcherPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DisconnectWatcherPanel>("DisconnectWatcherPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, ManagerArgument}, &DisconnectWatcherPanel::Create);
    return info;
}

} // namespace Veltor::Common
