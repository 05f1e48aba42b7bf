// A launch command through the main menu's dispatcher with a menu that only
// counts, and the text through the address split, the map command split and
// the stored-game name check: nothing may crash or hang, the command is
// always consumed, and the map commands end with the ready command and hold
// no blank or padded piece.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuActions.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuLaunchCommands.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Veltor::Common::MainMenuActions;
using Veltor::Common::MainMenuPage;

// Stands in for the real menu: actions only raise a counter, so a launch command can reach any of
// them without opening a window or starting a game.
class CountingMenu final : public MainMenuActions {
public:
    void SwitchPage(MainMenuPage) override { ++calls; }
    void OpenMissionBrowser(std::optional<std::string>) override { ++calls; }
    void OpenExtraPanel() override { ++calls; }
    void OpenLocalLobby() override { ++calls; }
    void OpenMultiplayerPanel() override { ++calls; }
    void OpenAuxiliaryPanel() override { ++calls; }
    void OpenStoredGamePanel() override { ++calls; }
    void OpenSettingsPanel() override { ++calls; }
    void StartLocalGame() override { ++calls; }
    void DetachMenuWidget() override { ++calls; }
    bool MissionsAvailable() override { return true; }
    // No preferred map is offered for any argument, so callers have to handle the empty answer.
    std::optional<std::string> PreferredMapId(int32_t) override { return std::nullopt; }
    void OpenGameWindow(std::string_view, Callback, std::optional<int32_t>) override { ++calls; }
    void OpenJoinedLobby(Callback, Callback) override { ++calls; }
    void ReinitializeWithContentModule() override { ++calls; }
    void StartReplay(const std::filesystem::path&) override { ++calls; }
    // Both callbacks run at once, connect first and then abort, so the code behind each is
    // exercised within the same RunLaunchCommand call, while the dispatcher and its context still
    // exist.
    void OpenPanelWithCallback(const Veltor::EndpointList&, const std::string&, Callback onConnect,
                               Callback onAbort) override {
        ++calls;
        onConnect();
        onAbort();
    }
    void EngineDisconnect() override { ++calls; }
    void StartMapOnLocalGame(const std::string&, std::vector<Veltor::CommandRecord>) override { ++calls; }

    int64_t calls = 0;
};

// An empty text counts as padded, and that test must come first because front and back need at
// least one character. Blanks inside are fine: "a b" gives false, "a " gives true.
bool Padded(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    return text.empty() || blanks.find(text.front()) != std::string_view::npos ||
           blanks.find(text.back()) != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using Veltor::Common::MainMenuLaunchCommands;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // No map matches and no stored game exists, so nothing is written.
    static Veltor::UserSettings settings("/nonexistent-veltor-fuzz/settings.yaml", Veltor::LaunchArguments());
    static CountingMenu menu;
    // A separate copy, because the dispatcher empties the string it is pointed at while the checks
    // further down still need the original text.
    std::string launch = text;
    // The context holds pointers to settings and launch, so both are declared before the
    // dispatcher that uses them.
    MainMenuLaunchCommands::Context context;
    context.Settings = &settings;
    context.LaunchCommand = &launch;
    context.StoredGames.Folder = "/nonexistent-veltor-fuzz/saves";
    MainMenuLaunchCommands commands(menu, context);
    commands.RunLaunchCommand();
    if (!launch.empty()) std::abort();

    (void)MainMenuLaunchCommands::SplitAddress(text);
    (void)MainMenuLaunchCommands::IsValidStoredName(text);
    const std::vector<Veltor::CommandRecord> list = MainMenuLaunchCommands::MapCommands(text);
    // Must come before the call to back, which is undefined on an empty list.
    if (list.empty()) std::abort();
    const std::string ready = std::string(MainMenuLaunchCommands::ReadyCommandPrefix) + "Ready";
    // The target text is optional, and an absent value compares unequal to the string, so a last
    // command without text aborts too.
    if (list.back().TargetText() != ready) std::abort();
    // Leaves out the ready command at the end. With that command alone, 0 + 1 < 1 is false and
    // nothing is checked.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const std::optional<std::string>& piece = list[i].TargetText();
        // The test for a missing text comes first since the other two dereference it. A piece such
        // as " b" or "a|b" aborts.
        if (!piece || Padded(*piece) || piece->find('|') != std::string::npos) std::abort();
    }
    return 0;
}
