#pragma once

// The main menu's engine operations as the running program does them: the
// application core, the interface root, the presence service and the user
// settings.

#include "Veltor.Mods.Common/UI/MainMenu/MainMenuEngineHooks.h"

namespace Veltor::Common {

class MainMenuLaunchCommands;

class EngineMainMenuHooks final : public MainMenuEngineHooks {
public:
    EngineMainMenuHooks();
    ~EngineMainMenuHooks() override;

    bool IsResponsiveLayoutEnabled() override;
    // NullReferenceError without a renderer.
    CurrentScreen ReadScreen() override;
    void QueueForNextTick(Action action) override;
    void AfterWindowChange() override;
    // What the interface's layout registry defines.
    bool DefinesWindow(std::string_view windowId) override;
    void OpenWindow(std::string_view windowId, WidgetArgs& args) override;
    void OpenGameWindow(std::string_view windowId, WidgetArgs& args) override;
    // On the set-up's own terms: the previous content is torn down first.
    void ReinitializeWithModule(const std::string& moduleId, const LaunchArguments& arguments) override;
    void EngineDisconnect() override;
    // InvalidOperationError when the new server listens nowhere.
    EndpointList StartLocalHostedServer(const std::string& mapId) override;
    void StopLocalHostedServer() override;
    void Connect(const EndpointList& target, const std::string& password, Action onConnect, Action onAbort) override;
    void StartMapEditor(const std::string& mapId) override;
    void ReportPresence(PresenceState state) override;
    void QuitGame() override;
    // Runs the settings' launch command once, with the loaded content.
    void StartupCompleted(MainMenuPanel& panel) override;
    // The news of the section's address and cache file, for the content's
    // id and version.
    std::unique_ptr<MainMenuNews> MakeNews(const WebServicesSection& webServices) override;
    void StartReplay(const std::filesystem::path& path) override;
    void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) override;
    // The loaded content's saved-game folder exists.
    bool StoredGamesSupported() override;
    void StartVersionCheck(WebServicesSection& webServices) override;
    MtRandom& CosmeticRandom() override;
    // InvalidOperationError before the settings are made.
    UserSettings& Settings() override;
    void SaveSettings() override;

private:
    // Kept with the menu: its joins call back after the command ran.
    std::unique_ptr<MainMenuLaunchCommands> launch_;
};

} // namespace Veltor::Common
