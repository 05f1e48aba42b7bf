#pragma once

// What the main menu's helpers (its launch commands) ask of the menu: its
// page switch, its window openers and starts, and the engine operations it
// reaches them through. The menu panel implements it; tests record it.

#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class EndpointList;
} // namespace Veltor

namespace Veltor::Common {

class MainMenuActions {
public:
    using Callback = std::function<void()>;

    virtual ~MainMenuActions() = default;

    // The menu's own operations.
    virtual void SwitchPage(MainMenuPage page) = 0;
    virtual void OpenMissionBrowser(std::optional<std::string> initialMap) = 0;
    virtual void OpenExtraPanel() = 0;
    virtual void OpenLocalLobby() = 0;
    virtual void OpenMultiplayerPanel() = 0;
    virtual void OpenAuxiliaryPanel() = 0;
    virtual void OpenStoredGamePanel() = 0;
    virtual void OpenSettingsPanel() = 0;
    virtual void StartLocalGame() = 0;
    virtual void DetachMenuWidget() = 0;

    // Whether the mission browser has anything to show (the rule that
    // enables the single-player page's mission button), and the map the
    // map cache prefers for a kind of screen.
    virtual bool MissionsAvailable() = 0;
    virtual std::optional<std::string> PreferredMapId(int32_t kind) = 0;
    // The game window of the id, with the exit callback and, when given,
    // the menu's second argument.
    virtual void OpenGameWindow(std::string_view windowId, Callback onExit,
                                std::optional<int32_t> secondArgument = std::nullopt) = 0;
    // The lobby of a joined game (the local lobby's window, not hosting).
    virtual void OpenJoinedLobby(Callback onStart, Callback onExit) = 0;
    // Queues setting the engine up again with the module that the content's
    // definition names (the content button's action); nothing without one.
    virtual void ReinitializeWithContentModule() = 0;

    // Engine operations.
    virtual void StartReplay(const std::filesystem::path& path) = 0;
    virtual void OpenPanelWithCallback(const EndpointList& target, const std::string& password, Callback onConnect,
                                       Callback onAbort) = 0;
    virtual void EngineDisconnect() = 0;
    virtual void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) = 0;

protected:
    MainMenuActions() = default;
    MainMenuActions(const MainMenuActions&) = default;
    MainMenuActions& operator=(const MainMenuActions&) = default;
};

} // namespace Veltor::Common
