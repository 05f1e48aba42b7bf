// What the menu's launch commands ask of it besides its own openers: the
// game windows of a command, the joined lobby, the content restart and the
// engine's starts. Callbacks handed on are dropped once the panel is gone.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentShortcutSection.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuEngineHooks.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPanel.h"

#include <any>
#include <utility>

namespace Veltor::Common {

bool MainMenuPanel::MissionsAvailable() { return !NoMission(); }

// The module's hook is optional: without it there is no preferred map, the same answer a hook may
// give itself. The kind is converted to unsigned only for the call.
std::optional<std::string> MainMenuPanel::PreferredMapId(int32_t kind) {
    if (!module_.PreferredMapId) return std::nullopt;
    return module_.PreferredMapId(static_cast<uint32_t>(kind));
}

// Hands the window its arguments by key, each wrapped in a std::any. The second argument's key is
// set only when the caller gave a value, so an absent key and a value of 0 stay different for the
// window that reads them.
void MainMenuPanel::OpenGameWindow(std::string_view windowId, Callback onExit, std::optional<int32_t> secondArgument) {
    WidgetArgs args;
    args.Set(std::string(OnExitArgument), std::any(WhileAlive(std::move(onExit))));
    if (secondArgument) args.Set(std::string(SecondArgumentKey), std::any(*secondArgument));
    OpenWindowOnTop(windowId, args, true);
}

void MainMenuPanel::OpenJoinedLobby(Callback onStart, Callback onExit) {
    WidgetArgs args;
    args.Set(std::string(LobbyPanel::StartArgument), std::any(WhileAlive(std::move(onStart))));
    args.Set(std::string(LobbyPanel::ExitArgument), std::any(WhileAlive(std::move(onExit))));
    // Stored as a plain bool, because a std::any gives its value back only for the exact type put
    // in.
    args.Set(std::string(LobbyPanel::SkirmishArgument), std::any(false));
    OpenWindowOnTop(LobbyPanel::WindowId, args, true);
}

// Restarts into the module that the current content definition names. Without a definition there
// is nothing to restart and the call does nothing.
void MainMenuPanel::ReinitializeWithContentModule() {
    if (module_.ContentDefinition != nullptr) RestartContent(module_.ContentDefinition->Module);
}

void MainMenuPanel::StartReplay(const std::filesystem::path& path) { hooks_->StartReplay(path); }

// The work goes straight to the engine hook. Both callbacks are wrapped separately, so whichever
// outcome arrives late is dropped on its own.
void MainMenuPanel::OpenPanelWithCallback(const EndpointList& target, const std::string& password, Callback onConnect,
                                          Callback onAbort) {
    hooks_->Connect(target, password, WhileAlive(std::move(onConnect)), WhileAlive(std::move(onAbort)));
}

void MainMenuPanel::EngineDisconnect() { hooks_->EngineDisconnect(); }

// The commands are taken by value and moved on, so a caller that moves its list in pays for no
// copy.
void MainMenuPanel::StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) {
    hooks_->StartMapOnLocalGame(mapId, std::move(commands));
}

} // namespace Veltor::Common
