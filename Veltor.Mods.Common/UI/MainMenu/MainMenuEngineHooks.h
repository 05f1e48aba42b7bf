#pragma once

// What the main menu asks of the engine, behind one narrow interface:
// EngineMainMenuHooks does it with the application core, tests record it.
// Game thread only.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class LaunchArguments;
class MtRandom;
class UserSettings;
} // namespace Veltor

namespace Veltor::Common {

class MainMenuNews;
class MainMenuPanel;
class WebServicesSection;

class MainMenuEngineHooks {
public:
    using Action = std::function<void()>;

    virtual ~MainMenuEngineHooks() = default;

    // The responsive (compact-capable) layout is in force.
    virtual bool IsResponsiveLayoutEnabled() = 0;
    // The screen the responsive layout lays out for.
    virtual CurrentScreen ReadScreen() = 0;
    // Runs the action on the game thread at the next logic step.
    virtual void QueueForNextTick(Action action) = 0;
    // What follows a window opening or a page switch: the pointer's hover
    // state is found again for what now lies under it.
    virtual void AfterWindowChange() = 0;

    // Whether the content defines the window: a button whose window is
    // missing is hidden rather than failing when pressed.
    virtual bool DefinesWindow(std::string_view /*windowId*/) { return true; }
    // A window on top of the window stack.
    virtual void OpenWindow(std::string_view windowId, WidgetArgs& args) = 0;
    // The same with the shown world and the current command manager added.
    virtual void OpenGameWindow(std::string_view windowId, WidgetArgs& args) = 0;

    // Sets the content of that id up again with the arguments.
    virtual void ReinitializeWithModule(const std::string& moduleId, const LaunchArguments& arguments) = 0;
    // Leaves the current game or server connection.
    virtual void EngineDisconnect() = 0;
    // Hosts a game of this device on the map; where it listens.
    virtual EndpointList StartLocalHostedServer(const std::string& mapId) = 0;
    // Tells a running local server to stop; nothing without one.
    virtual void StopLocalHostedServer() = 0;
    // Joins the target and opens the connecting window: on-connect, on-abort.
    virtual void Connect(const EndpointList& target, const std::string& password, Action onConnect, Action onAbort) = 0;
    virtual void StartMapEditor(const std::string& mapId) = 0;
    // Nothing without a presence service.
    virtual void ReportPresence(PresenceState state) = 0;
    // The main page's quit button.
    virtual void QuitGame() = 0;
    // Runs once the menu has left its start-up page (at once, or when the
    // start-up prompt calls back): the one-shot launch command.
    virtual void StartupCompleted(MainMenuPanel& panel) = 0;
    // The news list of the content's web services (its panel not loaded
    // yet); none shows no news.
    virtual std::unique_ptr<MainMenuNews> MakeNews(const WebServicesSection& webServices) = 0;
    // Plays the replay file.
    virtual void StartReplay(const std::filesystem::path& path) = 0;
    // A game of this device on the map, started with the commands.
    virtual void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) = 0;
    // Whether the content has saved games the player can load.
    virtual bool StoredGamesSupported() = 0;
    // Asks the content's version service in the background; its answer
    // lands in the section's status.
    virtual void StartVersionCheck(WebServicesSection& webServices) = 0;

    // The shared random of choices that do not touch the simulation.
    virtual MtRandom& CosmeticRandom() = 0;
    virtual UserSettings& Settings() = 0;
    virtual void SaveSettings() = 0;
};

} // namespace Veltor::Common
