#pragma once

// The main menu over the shell map: a main page, a single-player page and
// a map editor page, one of them shown at a time, and the windows behind
// their buttons. Every window it opens hides the menu (the Hidden page)
// until the window's exit brings a page back. A window that starts a game
// detaches the menu and records itself (UiProcessState's PendingMenu); the
// menu made when the shell map loads again reopens it once.
//
// The menu starts on the Startup page: while the first-run prompt is due it
// is opened and the menu waits for its call back; then the main page shows
// and the start-up completion runs (the news feed, then the engine's
// operation of a ready menu).
//
// With the responsive layout the main page is laid out by code
// (MainMenuLayout) and laid out again whenever the screen, its parent's
// origin or one of its buttons moved; the content button, the quit button
// and the language drop-down are then left out.
//
// Game thread only.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuActions.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentManifest;
class GameSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ClickableControl;
class ContentShortcutSection;
class MainMenuEngineHooks;
class MainMenuLaunchCommands;
class MainMenuNews;
class MapChooserSource;
class WebServicesSection;

class MainMenuPanel final : public WidgetLogic, public MainMenuActions {
public:
    using Action = std::function<void()>;

    // What the menu reads of the loaded content; Of fills it.
    struct Module {
        std::string ModuleId;
        const ContentManifest* Manifest = nullptr;
        // The manifest's mission files.
        std::vector<std::string> MissionFiles;
        // The map cache; none lists no maps.
        std::shared_ptr<MapChooserSource> Maps;
        // The map newly installed with all the visibility bits, once.
        std::function<std::optional<std::string>(uint32_t flags)> PreferredMapId;
        // The languages the drop-down lists.
        std::vector<std::string> Languages;
        // The content the content button sets up; none disables it.
        std::shared_ptr<const ContentShortcutSection> ContentDefinition;
        // That content's title, as its manifest gives it; empty when it is
        // not installed.
        std::string ContentTitle;
        // Never null once Of or the constructor has run.
        std::shared_ptr<WebServicesSection> WebServices;

        static Module Of(ContentContext& content);
    };

    // Ids of the window's children.
    static constexpr std::string_view MainPageId = "MAIN_MENU";
    static constexpr std::string_view SinglePlayerButtonId = "SINGLEPLAYER_BUTTON";
    static constexpr std::string_view MultiplayerButtonId = "MULTIPLAYER_BUTTON";
    // Optional.
    static constexpr std::string_view ContentButtonId = "CONTENT_BUTTON";
    // Argument "title": the content the button sets up.
    static constexpr std::string_view ContentButtonTextKey = "main-menu-content";
    static constexpr std::string_view SettingsButtonId = "SETTINGS_BUTTON";
    // Optional: the replay browser and the editor page, on the main page.
    static constexpr std::string_view ReplaysButtonId = "REPLAYS_BUTTON";
    static constexpr std::string_view MapEditorButtonId = "MAP_EDITOR_BUTTON";
    static constexpr std::string_view QuitButtonId = "QUIT_BUTTON";
    // Optional.
    static constexpr std::string_view LanguageDropDownId = "LANGUAGE_DROPDOWN";

    static constexpr std::string_view SinglePlayerPageId = "SINGLEPLAYER_MENU";
    static constexpr std::string_view MissionsButtonId = "MISSIONS_BUTTON";
    static constexpr std::string_view SkirmishButtonId = "SKIRMISH_BUTTON";
    static constexpr std::string_view LoadGameButtonId = "LOAD_BUTTON";
    // Optional.
    static constexpr std::string_view ExtrasButtonId = "EXTRAS_BUTTON";
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";

    static constexpr std::string_view MapEditorPageId = "MAP_EDITOR_MENU";
    static constexpr std::string_view NewMapButtonId = "NEW_MAP_BUTTON";
    static constexpr std::string_view LoadMapButtonId = "LOAD_MAP_BUTTON";
    // BackButtonId on the editor page too.
    static constexpr std::string_view EditorBackButtonId = "BACK_BUTTON";

    // Optional.
    static constexpr std::string_view NewsBackgroundId = "NEWS_BG";
    static constexpr std::string_view UpdateNoticeId = "UPDATE_NOTICE";

    // The windows the menu opens.
    static constexpr std::string_view MissionBrowserWindowId = "MISSIONBROWSER_PANEL";
    // The multiplayer window (it stands above this folder, so its id and
    // endpoint key are repeated here).
    static constexpr std::string_view MultiplayerWindowId = "MULTIPLAYER_PANEL";
    static constexpr std::string_view ExtrasWindowId = "EXTRAS_PANEL";
    static constexpr std::string_view ReplayBrowserWindowId = "REPLAYBROWSER_PANEL";
    static constexpr std::string_view StoredGameWindowId = "GAMESAVE_BROWSER_PANEL";
    static constexpr std::string_view NewMapWindowId = "NEW_MAP_BG";
    static constexpr std::string_view IntroductionWindowId = "MAINMENU_INTRODUCTION_PROMPT";

    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view OnStartArgument = "onStart";
    static constexpr std::string_view OnSelectArgument = "onSelect";
    static constexpr std::string_view OnCompleteArgument = "onComplete";
    // The menu's second constructor argument, for a window of a launch
    // command that takes it.
    static constexpr std::string_view SecondArgumentKey = "secondArgument";
    // A std::optional<EndpointList>: the server the multiplayer window joins.
    static constexpr std::string_view EndpointArgument = "directEndpoint";

    // The drop-down of languages: its row template and height.
    static constexpr std::string_view LanguageRowTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view LanguageRowLabelId = "LABEL";
    static constexpr int32_t LanguageListHeight = 500;

    // The map cache's visibility bits: shown in the lobby, in the mission
    // browser; and the map chooser's filter and tab of the editor page.
    static constexpr uint32_t LobbyVisibleFlag = 1;
    static constexpr uint32_t MissionVisibleFlag = 4;
    static constexpr int32_t EditorChooserFilter = 7;
    static constexpr int32_t EditorChooserTab = 2;
    // What the version check's status is when an update is available.
    static constexpr int32_t UpdateAvailableStatus = 2;

    // The lookup error for a missing main page, single-player page or
    // editor page, or one of their required buttons.
    MainMenuPanel(WidgetNode& widget, int32_t secondArgument, Module module,
                  std::shared_ptr<MainMenuEngineHooks> hooks);
    ~MainMenuPanel() override;
    MainMenuPanel(const MainMenuPanel&) = delete;
    MainMenuPanel& operator=(const MainMenuPanel&) = delete;

    // With the loaded content and the engine; InvalidOperationError without
    // loaded content.
    static std::unique_ptr<MainMenuPanel> Create(WidgetNode& widget);

    // Stores the page, tells the presence service the player is in the
    // menus, and queues the after-window-change step.
    void SwitchPage(MainMenuPage page) override;
    MainMenuPage Page() const noexcept { return page_; }

    // Takes the window out of its parent.
    void DetachMenuWidget() override;
    // Reopens what PendingMenu records, once; PendingMenu is None after.
    void ReopenPendingPanel();
    // The multiplayer window, joining the endpoint.
    void OnDirectConnect(const EndpointList& endpoint);

    // The windows behind the buttons. Each hides the menu first.
    void OpenMissionBrowser(std::optional<std::string> initialMap) override;
    void OpenExtraPanel() override;
    void OpenLocalLobby() override;
    void OpenMultiplayerPanel() override;
    void OpenAuxiliaryPanel() override;
    void OpenStoredGamePanel() override;
    void OpenSettingsPanel() override;
    // Hosts a game of this device on the preferred (or last) map, saved as
    // the last map, and joins it; its lobby opens once joined.
    void StartLocalGame() override;
    void LoadMapIntoEditor(std::string mapId);

    void ShowLanguageDropDown(ChoiceButtonControl& button);
    std::shared_ptr<WidgetNode> SetupLanguageOption(const std::string& code, const WidgetNode& rowTemplate);
    // Stores the normalised code in the section and saves; when the
    // language shows only after the content is set up again, runs restart.
    // ArgumentNullError without a section, a save or a restart.
    static void ApplyLanguageCode(const std::string& code, GameSettings* game, const Action& save,
                                  const Action& restart);

    // The compact layout of the main page (nothing unless the responsive
    // layout is in force and the page has its content button and language
    // drop-down).
    void ApplyCompactLayout();
    void RefreshCompactLayout();

    const ContentShortcutSection* ContentDefinition() const noexcept { return module_.ContentDefinition.get(); }
    int32_t SecondArgument() const noexcept { return secondArgument_; }
    WidgetNode& Root() const noexcept { return *widget_; }
    const Module& ModuleData() const noexcept { return module_; }
    const std::vector<ClickableControl*>& MainButtons() const noexcept { return mainButtons_; }
    // Set while the news drop-down is open (or set so by hand); the update
    // notice hides then.
    bool NewsOpen() const;
    void SetNewsOpen(bool open) noexcept { newsOpen_ = open; }
    // The news list, when the window has a news background and the engine
    // gave one.
    MainMenuNews* News() const noexcept { return news_.get(); }

    // What the launch commands ask of the menu besides its openers.
    bool MissionsAvailable() override;
    std::optional<std::string> PreferredMapId(int32_t kind) override;
    void OpenGameWindow(std::string_view windowId, Callback onExit,
                        std::optional<int32_t> secondArgument = std::nullopt) override;
    void OpenJoinedLobby(Callback onStart, Callback onExit) override;
    void ReinitializeWithContentModule() override;
    void StartReplay(const std::filesystem::path& path) override;
    void OpenPanelWithCallback(const EndpointList& target, const std::string& password, Callback onConnect,
                               Callback onAbort) override;
    void EngineDisconnect() override;
    void StartMapOnLocalGame(const std::string& mapId, std::vector<CommandRecord> commands) override;

    void Tick() override;

    using WidgetLogic::Dispose;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    // The panel's callbacks hold this instead of the panel: once the panel
    // is gone, what they would do is dropped.
    // It also holds the window while it runs, since what it does (a map
    // start, a detach) can free the window and with it the panel.
    Action Guarded(std::function<void(MainMenuPanel&)> action) const;
    Action SwitchTo(MainMenuPage page) const;
    // The action, dropped once the panel is gone.
    Action WhileAlive(Action action) const;
    Action StartedFrom(PendingMenuPanel pending) const;
    void ApplyCompactLayoutFor(const CurrentScreen& screen);
    void OpenWindowOnTop(std::string_view windowId, WidgetArgs& args, bool gameWindow);

    void SetupMainPage();
    // Hides the button while the content defines none of the windows.
    void ShowWhenDefined(WidgetNode& button, std::vector<std::string_view> windowIds) const;
    void SetupSinglePlayerPage();
    void SetupEditorPage();
    // The news feed's background and its panel.
    void SetupNewsArea();
    void SetupUpdateNotice();
    void BeginStartup();
    void CompleteStartup();
    // Starts the editor on the map when the maps list it as available;
    // false otherwise. Neither needs the panel, which the start frees.
    static bool OpenInEditor(MainMenuEngineHooks& hooks, MapChooserSource* maps, const std::string& mapId);
    static void StartEditor(MainMenuEngineHooks& hooks, const std::string& mapId);
    bool NoLobbyMap() const;
    bool NoMission() const;
    void RestartContent(const std::string& moduleId);

    // The window owns the panel, so the panel only points back at it; a
    // callback that may take the window down holds it while it runs.
    WidgetNode* widget_ = nullptr;
    Module module_;
    std::shared_ptr<MainMenuEngineHooks> hooks_;
    int32_t secondArgument_ = 0;
    WidgetNode* mainPage_ = nullptr;
    std::vector<ClickableControl*> mainButtons_;
    ChoiceButtonControl* languageDropDown_ = nullptr;
    WidgetNode* newsBackground_ = nullptr;
    std::unique_ptr<MainMenuNews> news_;
    MainMenuPage page_ = MainMenuPage::Startup;
    bool layoutApplies_ = false;
    bool newsOpen_ = false;

    // What the compact layout was last applied for.
    bool layoutSaved_ = false;
    std::optional<CurrentScreen> savedScreen_;
    Int2Pair savedParentOrigin_;
    IntRect savedPanelBounds_;
    std::vector<IntRect> savedButtonBounds_;

    EventHandlerId directConnectHandler_ = 0;
    EventHandlerId gameStartHandler_ = 0;
    EventHandlerId shellMapHandler_ = 0;
    bool disposed_ = false;
    std::shared_ptr<MainMenuPanel*> self_;
};

} // namespace Veltor::Common
