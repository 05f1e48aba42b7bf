/*
 * Runs the main menu window: finds its pages and buttons, binds their actions, and opens further
 * windows with callbacks that bring a page back. What shows is decided by page_, which visibility
 * callbacks read at each evaluation, so changing page means storing a value through SwitchPage.
 * Callbacks that need the panel reach it through a weak pointer to the cell self_, which the
 * destructor nulls, because the window can be freed while callbacks are still held elsewhere.
 * Engine work goes through the shared hooks_ object, which closures copy so that they can finish
 * without the panel. The constructor has a fixed order: main page, button list, other pages, news,
 * then start-up, which may complete before the constructor returns.
 */
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/ContentShortcutSection.h"
#include "Veltor.Mods.Common/UI/MainMenu/EngineMainMenuHooks.h"
#include "Veltor.Mods.Common/UI/MainMenu/LanguageServices.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapCacheChooserSource.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/MainMenu/MainMenuNews.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionGrouping.h"
#include "Veltor.Mods.Common/UI/Browsers/SavedGameBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace Veltor::Common {

namespace MainMenuPanelDetail {

// What a content set-up from the menu is launched with: nothing beyond the
// settings, so the new content starts the way a plain launch would.
LaunchArguments RestartArguments() { return LaunchArguments(std::vector<std::string>{}); }

constexpr std::string_view MenuLogChannel = "debug";

// The mask test asks for every bit in flags, not just one of them. An entry with Flags 5 passes
// for 4, since 5 & 4 is 4, while an entry with Flags 1 fails, since 1 & 4 is 0. A null entry, or
// one without details, counts as not carrying the flags. The status is looked at only when
// mustBeAvailable is set.
bool CarriesFlags(const MapCacheEntry* map, uint32_t flags, bool mustBeAvailable) {
    if (map == nullptr) return false;
    const std::shared_ptr<const MapEntryDetails> details = map->Details();
    if (details == nullptr || (details->Flags & flags) != flags) return false;
    return !mustBeAvailable || details->Status == MapEntryDetails::AvailableStatus;
}

} // namespace MainMenuPanelDetail

// Collects the content's data once, so the panel itself does not go back to the ContentContext.
// Fields whose source is absent keep their defaults, and the panel's methods test for that: a null
// Maps, an empty PreferredMapId or a null ContentDefinition each switches something off instead of
// failing.
MainMenuPanel::Module MainMenuPanel::Module::Of(ContentContext& content) {
    Module module;
    module.ModuleId = content.PackageId();
    module.Manifest = content.Manifest();
    if (module.Manifest != nullptr) module.MissionFiles = MissionGrouping::MissionFilesOf(*module.Manifest);
    // Both the map list and the preferred-map lookup need a concrete MapCache and loaded settings;
    // without either, both stay empty together. They refer to the cache without owning it, so the
    // cache has to outlive this Module and its copies.
    if (auto* cache = dynamic_cast<MapCache*>(content.MapCache()); cache != nullptr && HasSettings()) {
        module.Maps = std::make_shared<MapCacheChooserSource>(*cache, CurrentSettings().Game);
        module.PreferredMapId = [cache](uint32_t flags) { return cache->TakeNewInstalledMap(flags); };
    }
    module.Languages = LanguageServices::AvailableCodes(module.Manifest);
    module.ContentDefinition = ContentShortcutSection::FirstOf(module.Manifest);
    // The title comes from the other package's metadata, so it can be read only when that package
    // is installed. Contains is asked before Get for that reason, and an empty title makes
    // SetupMainPage keep the button's own caption.
    if (module.ContentDefinition != nullptr)
        if (InstalledPackages* packages = ApplicationCore::Packages();
            packages != nullptr && packages->Contains(module.ContentDefinition->Module))
            module.ContentTitle = packages->Get(module.ContentDefinition->Module).Metadata().PrimaryText();
    module.WebServices = WebServicesSection::Of(module.Manifest);
    return module;
}

MainMenuPanel::MainMenuPanel(WidgetNode& widget, int32_t secondArgument, Module module,
                             std::shared_ptr<MainMenuEngineHooks> hooks)
    : widget_(&widget), module_(std::move(module)), hooks_(std::move(hooks)),
      self_(std::make_shared<MainMenuPanel*>(this)) {
    // Checked before anything else in the body, since every set-up step below uses the hooks.
    if (hooks_ == nullptr) throw ArgumentNullError("hooks");
    // An empty section stands in for a missing one, so the version check, the news and the update
    // notice can dereference WebServices without a test.
    if (module_.WebServices == nullptr) module_.WebServices = std::make_shared<WebServicesSection>();

    mainPage_ = &widget.GetByIdOrFail(MainPageId);
    // Has to run before the button list is built, because it is what finds languageDropDown_. Were
    // the order reversed, the drop-down would be missing from mainButtons_ and layoutApplies_
    // would be false.
    SetupMainPage();
    secondArgument_ = secondArgument;

    const bool responsive = hooks_->IsResponsiveLayoutEnabled();
    auto& first = mainPage_->GetByIdOrFail<ClickableControl>(SinglePlayerButtonId);
    auto& second = mainPage_->GetByIdOrFail<ClickableControl>(MultiplayerButtonId);
    auto& fourth = mainPage_->GetByIdOrFail<ClickableControl>(SettingsButtonId);
    auto& fifth = mainPage_->GetByIdOrFail<ClickableControl>(QuitButtonId);
    auto* content = mainPage_->GetById<ClickableControl>(ContentButtonId);
    // The list keeps the order in which buttons are added. In the full layout with both optional
    // controls present it holds six: single player, multiplayer, settings, language, content,
    // quit. In the responsive layout it stops after the first three. It is built once, so a later
    // change of the layout setting does not alter it.
    mainButtons_ = {&first, &second, &fourth};
    if (!responsive) {
        if (languageDropDown_ != nullptr) mainButtons_.push_back(languageDropDown_);
        if (content != nullptr) mainButtons_.push_back(content);
        mainButtons_.push_back(&fifth);
    }
    layoutApplies_ = content != nullptr && languageDropDown_ != nullptr;
    ApplyCompactLayout();

    SetupSinglePlayerPage();
    SetupEditorPage();
    SetupNewsArea();
    // Repeats the steps of Guarded by hand, because Guarded makes an action without parameters and
    // this event passes an endpoint. The window is held for the length of the call for the same
    // reason as there.
    directConnectHandler_ =
        DirectConnectRequestEvent().Add([self = std::weak_ptr<MainMenuPanel*>(self_)](const EndpointList& endpoint) {
            const std::shared_ptr<MainMenuPanel*> panel = self.lock();
            if (panel == nullptr || *panel == nullptr) return;
            const std::shared_ptr<WidgetNode> window = (*panel)->widget_->shared_from_this();
            (*panel)->OnDirectConnect(endpoint);
        });
    if (hooks_->Settings().Debug.CheckContentVersion) hooks_->StartVersionCheck(*module_.WebServices);
    SetupUpdateNotice();
    // Comes after the news area and the update notice because start-up can complete inside this
    // call, and CompleteStartup uses news_ and hands the panel to the hooks. At that moment the
    // shell map handler below is not yet subscribed.
    BeginStartup();
    shellMapHandler_ = ShellMapLoadedEvent().Add(Guarded([](MainMenuPanel& p) { p.ReopenPendingPanel(); }));
    // While the first-run prompt is waiting, no SwitchPage has happened yet, so this is what
    // reports the player as being in the menu. When start-up has already completed it repeats the
    // report made by SwitchPage.
    hooks_->ReportPresence(PresenceState::MainMenu);
}

// The cell is nulled before the handlers are removed, so a callback that still manages to lock it
// sees a null panel and stops. An id of 0 means not subscribed, and the exchange resets each id as
// it is removed, so a handler that Dispose already took out is not removed twice.
MainMenuPanel::~MainMenuPanel() {
    *self_ = nullptr;
    // Whatever Dispose left subscribed goes now; the handlers do nothing
    // once the panel is gone, so this only keeps the events' lists short.
    if (directConnectHandler_ != 0) DirectConnectRequestEvent().Remove(std::exchange(directConnectHandler_, 0));
    if (gameStartHandler_ != 0) ApplicationCore::MapStarting().Remove(std::exchange(gameStartHandler_, 0));
    if (shellMapHandler_ != 0) ShellMapLoadedEvent().Remove(std::exchange(shellMapHandler_, 0));
}

std::unique_ptr<MainMenuPanel> MainMenuPanel::Create(WidgetNode& widget) {
    // The window is loaded with no value of its own for the second argument.
    constexpr int32_t secondArgument = 0;
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The main menu needs loaded content.");
    return std::make_unique<MainMenuPanel>(widget, secondArgument, Module::Of(*content),
                                           std::make_shared<EngineMainMenuHooks>());
}

// Callbacks --------------------------------------------------------------------

MainMenuPanel::Action MainMenuPanel::Guarded(std::function<void(MainMenuPanel&)> action) const {
    // Two tests are needed: the lock fails once the cell itself is gone, and the pointer inside is
    // null when the panel has been destroyed but another callback still holds the cell. The local
    // window pointer keeps the window, and through it the panel, alive until the action has
    // returned. shared_from_this requires that the window is owned by a shared_ptr.
    return [self = std::weak_ptr<MainMenuPanel*>(self_), action = std::move(action)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        if (panel == nullptr || *panel == nullptr) return;
        const std::shared_ptr<WidgetNode> window = (*panel)->widget_->shared_from_this();
        action(**panel);
    };
}

MainMenuPanel::Action MainMenuPanel::WhileAlive(Action action) const {
    // An empty action is accepted and does nothing, so callers may pass on an optional callback
    // without testing it.
    return Guarded([action = std::move(action)](MainMenuPanel&) {
        if (action) action();
    });
}

MainMenuPanel::Action MainMenuPanel::SwitchTo(MainMenuPage page) const {
    return Guarded([page](MainMenuPanel& p) { p.SwitchPage(page); });
}

MainMenuPanel::Action MainMenuPanel::StartedFrom(PendingMenuPanel pending) const {
    // Detaching is dropped when the panel is gone, but the pending panel is recorded regardless,
    // since it lives in process state and not in the panel. Nothing after detach() touches the
    // panel, which may have been freed by then. ReopenPendingPanel of a later menu reads the
    // record.
    return [detach = Guarded([](MainMenuPanel& p) { p.DetachMenuWidget(); }), pending] {
        detach();
        UiProcessState::Current().PendingMenu = pending;
    };
}

void MainMenuPanel::SwitchPage(MainMenuPage page) {
    page_ = page;
    hooks_->ReportPresence(PresenceState::MainMenu);
    // The queued step holds the hooks and not the panel, so it still runs if the menu is freed
    // before the next tick.
    hooks_->QueueForNextTick([hooks = hooks_] { hooks->AfterWindowChange(); });
}

void MainMenuPanel::DetachMenuWidget() {
    // Both a window's start callback and the MapStarting event lead here, so a window without a
    // parent is simply left alone. Removing it can drop the last owner of the window and so
    // destroy this panel; callers must not use the panel afterwards unless they hold the window,
    // as Guarded does.
    if (const std::shared_ptr<WidgetNode> parent = widget_->Parent()) parent->RemoveChild(widget_);
}

void MainMenuPanel::ReopenPendingPanel() {
    PendingMenuPanel& recorded = UiProcessState::Current().PendingMenu;
    // The record is cleared before the panel is opened, so a panel that records itself again while
    // opening is not wiped afterwards.
    const PendingMenuPanel pending = std::exchange(recorded, PendingMenuPanel::None);
    switch (pending) {
    // No preferred map is looked up here, unlike a click on the missions button, so the browser
    // opens without an initial map.
    case PendingMenuPanel::MapSelection: OpenMissionBrowser(std::nullopt); break;
    // Goes through hosting and connecting again instead of opening the lobby directly, because the
    // lobby is opened from the callback of a made connection.
    case PendingMenuPanel::LocalGame: StartLocalGame(); break;
    case PendingMenuPanel::Multiplayer: OpenMultiplayerPanel(); break;
    case PendingMenuPanel::EditorPage: SwitchPage(MainMenuPage::MapEditor); break;
    case PendingMenuPanel::Auxiliary: OpenAuxiliaryPanel(); break;
    case PendingMenuPanel::SinglePlayerPage: SwitchPage(MainMenuPage::SinglePlayer); break;
    case PendingMenuPanel::None: break;
    }
}

// Pages --------------------------------------------------------------------------

void MainMenuPanel::SetupMainPage() {
    // Written out instead of using Guarded because it has to return a value. A panel that is gone
    // counts as not visible.
    mainPage_->IsVisible = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        return panel != nullptr && *panel != nullptr && (*panel)->page_ == MainMenuPage::Main;
    };
    const std::shared_ptr<MainMenuEngineHooks> hooks = hooks_;
    // Asks the hooks at each evaluation, so the content button, quit button and language drop-down
    // follow a change of the layout setting without being set up again.
    const auto fullLayoutOnly = [hooks] { return !hooks->IsResponsiveLayoutEnabled(); };

    mainPage_->GetByIdOrFail<ClickableControl>(SinglePlayerButtonId)
        .SetClickAction(SwitchTo(MainMenuPage::SinglePlayer));
    mainPage_->GetByIdOrFail<ClickableControl>(MultiplayerButtonId).SetClickAction(Guarded([](MainMenuPanel& p) {
        p.OpenMultiplayerPanel();
    }));
    if (auto* content = mainPage_->GetById<ClickableControl>(ContentButtonId)) {
        content->IsVisible = fullLayoutOnly;
        content->Disabled = module_.ContentDefinition == nullptr;
        // The button names where it leads.
        if (!module_.ContentTitle.empty())
            content->LabelTextSource = [text = LocalizeText(ContentButtonTextKey, {"title", module_.ContentTitle})] {
                // The text was localised when this source was made; each evaluation returns a copy
                // of it.
                return std::optional<std::string>(text);
            };
        content->SetClickAction(Guarded([](MainMenuPanel& p) {
            // Tested here as well as through Disabled, so that running the action by any other
            // route does nothing when there is no content to set up.
            if (p.module_.ContentDefinition == nullptr) return;
            p.RestartContent(p.module_.ContentDefinition->Module);
        }));
    }
    mainPage_->GetByIdOrFail<ClickableControl>(SettingsButtonId).SetClickAction(Guarded([](MainMenuPanel& p) {
        p.OpenSettingsPanel();
    }));
    ShowWhenDefined(mainPage_->GetByIdOrFail(MultiplayerButtonId), {MultiplayerWindowId});
    ShowWhenDefined(mainPage_->GetByIdOrFail(SettingsButtonId), {LobbyPanel::SettingsWindowId});
    // One defined window is enough to keep the button. Content that defines just the mission
    // browser still gets a single-player button, and the page behind it then hides its skirmish
    // and load buttons.
    ShowWhenDefined(mainPage_->GetByIdOrFail(SinglePlayerButtonId),
                    {LobbyPanel::WindowId, MissionBrowserWindowId, StoredGameWindowId, ExtrasWindowId});
    if (auto* replays = mainPage_->GetById<ClickableControl>(ReplaysButtonId)) {
        replays->SetClickAction(Guarded([](MainMenuPanel& p) { p.OpenAuxiliaryPanel(); }));
        ShowWhenDefined(*replays, {ReplayBrowserWindowId});
    }
    if (auto* editor = mainPage_->GetById<ClickableControl>(MapEditorButtonId)) {
        editor->SetClickAction(SwitchTo(MainMenuPage::MapEditor));
        ShowWhenDefined(*editor, {NewMapWindowId, LobbyPanel::MapChooserWindowId});
    }
    auto& quit = mainPage_->GetByIdOrFail<ClickableControl>(QuitButtonId);
    // Captures the hooks alone, so quitting does not depend on the panel still existing.
    quit.SetClickAction([hooks] { hooks->QuitGame(); });
    quit.IsVisible = fullLayoutOnly;
    languageDropDown_ = mainPage_->GetById<ChoiceButtonControl>(LanguageDropDownId);
    if (languageDropDown_ != nullptr) {
        languageDropDown_->IsVisible = fullLayoutOnly;
        // Reads the setting at each evaluation, so the caption changes as soon as another language
        // is stored.
        languageDropDown_->LabelTextSource = [hooks]() -> std::optional<std::string> {
            return LanguageServices::DisplayName(hooks->Settings().Game.Language);
        };
        languageDropDown_->SetClickAction(Guarded([](MainMenuPanel& p) {
            if (p.languageDropDown_ != nullptr) p.ShowLanguageDropDown(*p.languageDropDown_);
        }));
    }
}

void MainMenuPanel::SetupSinglePlayerPage() {
    WidgetNode& page = widget_->GetByIdOrFail(SinglePlayerPageId);
    page.IsVisible = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        return panel != nullptr && *panel != nullptr && (*panel)->page_ == MainMenuPage::SinglePlayer;
    };
    const std::shared_ptr<MainMenuEngineHooks> hooks = hooks_;

    auto& missions = page.GetByIdOrFail<ClickableControl>(MissionsButtonId);
    missions.SetClickAction(Guarded([](MainMenuPanel& p) {
        // The lookup runs at the click and not at set-up, so a map installed while the menu is
        // open can still be preselected. Without a map cache the function is empty and the browser
        // gets no initial map.
        p.OpenMissionBrowser(p.module_.PreferredMapId ? p.module_.PreferredMapId(MissionVisibleFlag) : std::nullopt);
    }));
    // Evaluated anew each time, so the button becomes usable when a mission map turns up in the
    // cache. A panel that is gone counts as disabled.
    missions.IsDisabled = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        return panel == nullptr || *panel == nullptr || (*panel)->NoMission();
    };
    auto& skirmish = page.GetByIdOrFail<ClickableControl>(SkirmishButtonId);
    skirmish.SetClickAction(Guarded([](MainMenuPanel& p) { p.StartLocalGame(); }));
    skirmish.IsDisabled = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        return panel == nullptr || *panel == nullptr || (*panel)->NoLobbyMap();
    };
    auto& load = page.GetByIdOrFail<ClickableControl>(LoadGameButtonId);
    load.IsDisabled = [hooks] { return !hooks->StoredGamesSupported(); };
    load.SetClickAction(Guarded([](MainMenuPanel& p) { p.OpenStoredGamePanel(); }));
    if (auto* extras = page.GetById<ClickableControl>(ExtrasButtonId))
        extras->SetClickAction(Guarded([](MainMenuPanel& p) { p.OpenExtraPanel(); }));
    page.GetByIdOrFail<ClickableControl>(BackButtonId).SetClickAction(SwitchTo(MainMenuPage::Main));
    ShowWhenDefined(missions, {MissionBrowserWindowId});
    ShowWhenDefined(skirmish, {LobbyPanel::WindowId});
    ShowWhenDefined(load, {StoredGameWindowId});
    if (auto* extras = page.GetById(ExtrasButtonId)) ShowWhenDefined(*extras, {ExtrasWindowId});
}

void MainMenuPanel::ShowWhenDefined(WidgetNode& button, std::vector<std::string_view> windowIds) const {
    // The windows are asked for once, at set-up, and an empty list hides the button. When at least
    // one is defined, the button's existing IsVisible is left untouched; otherwise it is replaced
    // for good.
    bool defined = false;
    for (std::string_view id : windowIds) defined = defined || hooks_->DefinesWindow(id);
    if (!defined) button.IsVisible = [] { return false; };
}

void MainMenuPanel::SetupEditorPage() {
    WidgetNode& page = widget_->GetByIdOrFail(MapEditorPageId);
    page.IsVisible = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        return panel != nullptr && *panel != nullptr && (*panel)->page_ == MainMenuPage::MapEditor;
    };
    // Covers map starts that no window's start callback announces, so the menu does not stay over
    // a running game.
    gameStartHandler_ = ApplicationCore::MapStarting().Add(Guarded([](MainMenuPanel& p) { p.DetachMenuWidget(); }));

    const std::weak_ptr<MainMenuPanel*> self = self_;
    // The new map dialog starts the editor, which takes the menu down, before
    // it hands the map on: what a pick does cannot rest on the panel.
    const auto selected = [self, hooks = hooks_, maps = module_.Maps](const std::string& mapId) {
        // The closure shares ownership of the hooks and the map list, so opening works after the
        // panel is gone. On success nothing more is done. When the map is unknown or unavailable,
        // the main page is brought back, provided the panel still exists, because the menu was
        // hidden before the dialog opened.
        if (OpenInEditor(*hooks, maps.get(), mapId)) return;
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        if (panel != nullptr && *panel != nullptr) (*panel)->SwitchPage(MainMenuPage::Main);
    };

    page.GetByIdOrFail<ClickableControl>(NewMapButtonId).SetClickAction(Guarded([selected](MainMenuPanel& p) {
        p.SwitchPage(MainMenuPage::Hidden);
        WidgetArgs args;
        // std::any gives a value back only under the exact type it was stored as, so the lambda is
        // first wrapped in the std::function type; stored bare it would have a type no reader can
        // name. The other arguments in these methods are wrapped for the same reason.
        args.Set(std::string(OnSelectArgument), std::any(std::function<void(const std::string&)>(selected)));
        args.Set(std::string(OnExitArgument), std::any(p.SwitchTo(MainMenuPage::MapEditor)));
        p.OpenWindowOnTop(NewMapWindowId, args, true);
    }));
    auto& load = page.GetByIdOrFail<ClickableControl>(LoadMapButtonId);
    load.SetClickAction(Guarded([selected](MainMenuPanel& p) {
        p.SwitchPage(MainMenuPage::Hidden);
        WidgetArgs args;
        args.Set(std::string(MapChooserPanel::InitialMapArgument), std::any(std::optional<std::string>()));
        args.Set(std::string(MapChooserPanel::PoolArgument), std::any(MapChooserPanel::Pool()));
        args.Set(std::string(MapChooserPanel::InitialTabArgument), std::any(EditorChooserTab));
        args.Set(std::string(MapChooserPanel::ExitArgument),
                 std::any(MapChooserPanel::ExitAction(p.SwitchTo(MainMenuPage::MapEditor))));
        args.Set(std::string(MapChooserPanel::SelectArgument),
                 std::any(MapChooserPanel::SelectAction([selected](const std::optional<std::string>& mapId) {
                     // Choosing no map becomes an empty id, which then takes the same path through
                     // OpenInEditor as any other id.
                     selected(mapId.value_or(std::string()));
                 })));
        args.Set(std::string(MapChooserPanel::FilterArgument), std::any(EditorChooserFilter));
        // The argument carries a bare pointer. The copy of Maps held inside the select callback
        // keeps the source alive as long as that callback exists. Without a map list the argument
        // is left out altogether.
        if (p.module_.Maps != nullptr)
            args.Set(std::string(MapChooserPanel::SourceArgument), std::any(p.module_.Maps.get()));
        p.OpenWindowOnTop(LobbyPanel::MapChooserWindowId, args, true);
    }));
    load.IsDisabled = [self] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        return panel == nullptr || *panel == nullptr || (*panel)->NoLobbyMap();
    };
    page.GetByIdOrFail<ClickableControl>(EditorBackButtonId).SetClickAction(SwitchTo(MainMenuPage::Main));
}

void MainMenuPanel::SetupNewsArea() {
    newsBackground_ = widget_->GetById(NewsBackgroundId);
    // A window without a news background gets no news object either, so a set news_ implies a set
    // newsBackground_. CompleteStartup relies on this when it passes both on.
    if (newsBackground_ == nullptr) return;
    newsBackground_->IsVisible = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        if (panel == nullptr || *panel == nullptr) return false;
        const MainMenuPanel& p = **panel;
        // The setting is read at each evaluation, so turning news off hides the background without
        // a restart.
        return p.hooks_->Settings().Game.FetchNews && p.page_ != MainMenuPage::Startup &&
               p.page_ != MainMenuPage::Hidden;
    };
    // The news list's panel, loaded now so that its loading status shows
    // while the start-up runs.
    news_ = hooks_->MakeNews(*module_.WebServices);
    if (news_ != nullptr) news_->LoadNewsPanel();
}

bool MainMenuPanel::NewsOpen() const { return newsOpen_ || (news_ != nullptr && news_->NewsOpen()); }

void MainMenuPanel::SetupUpdateNotice() {
    WidgetNode* notice = widget_->GetById(UpdateNoticeId);
    if (notice == nullptr) return;
    notice->IsVisible = [self = std::weak_ptr<MainMenuPanel*>(self_)] {
        const std::shared_ptr<MainMenuPanel*> panel = self.lock();
        if (panel == nullptr || *panel == nullptr) return false;
        const MainMenuPanel& p = **panel;
        // The status is read at each evaluation, so an answer to the version check that arrives
        // after construction still brings the notice up. An open news list takes precedence over
        // it.
        return !p.NewsOpen() && p.page_ != MainMenuPage::Startup && p.page_ != MainMenuPage::Hidden &&
               p.module_.WebServices->VersionCheckStatus() == UpdateAvailableStatus;
    };
}

void MainMenuPanel::BeginStartup() {
    // Stored directly instead of through SwitchPage, so no after-window-change step is queued for
    // a page that shows nothing yet.
    page_ = MainMenuPage::Startup;
    // Content without the first-run prompt has nothing to ask first.
    if (hooks_->Settings().Game.PromptVersion >= 1 || !hooks_->DefinesWindow(IntroductionWindowId)) {
        CompleteStartup();
        return;
    }
    WidgetArgs args;
    // With PromptVersion 0 and the prompt window defined, the menu stays on the Startup page until
    // this callback runs; with PromptVersion 1 the branch above has already completed start-up.
    // The callback is guarded, so answering the prompt after the menu is gone does nothing.
    args.Set(std::string(OnCompleteArgument),
             std::any(std::function<void()>(Guarded([](MainMenuPanel& p) { p.CompleteStartup(); }))));
    hooks_->OpenGameWindow(IntroductionWindowId, args);
}

void MainMenuPanel::CompleteStartup() {
    if (news_ != nullptr) news_->SetupNews(newsBackground_, hooks_->Settings().Game.FetchNews);
    SwitchPage(MainMenuPage::Main);
    // Comes last because the hooks may use the panel to open a window, which sets the Hidden page.
    // Run before the switch to the main page, that choice would be overwritten and the menu would
    // show behind the window.
    hooks_->StartupCompleted(*this);
}

// Static so that it can run after the panel has been freed. The lookup happens only with a map
// list, and a false result means that nothing was started, so the caller still has to bring a page
// back. The editor is given the entry's own Uid, not the id passed in.
bool MainMenuPanel::OpenInEditor(MainMenuEngineHooks& hooks, MapChooserSource* maps, const std::string& mapId) {
    MapCacheEntry* map = maps != nullptr ? &maps->Get(mapId) : nullptr;
    const std::shared_ptr<const MapEntryDetails> details = map != nullptr ? map->Details() : nullptr;
    if (details == nullptr || details->Status != MapEntryDetails::AvailableStatus) return false;
    StartEditor(hooks, map->Uid());
    return true;
}

// Asks for the lobby bit without requiring the map to be available, unlike NoMission. A cache
// whose single entry has Flags 1 enables both the skirmish button and the editor's load button,
// whatever that entry's status. Without a map list both are disabled.
bool MainMenuPanel::NoLobbyMap() const {
    if (module_.Maps == nullptr) return true;
    for (const MapCacheEntry* map : module_.Maps->Entries())
        if (MainMenuPanelDetail::CarriesFlags(map, LobbyVisibleFlag, false)) return false;
    return true;
}

bool MainMenuPanel::NoMission() const {
    // Mission files named by the manifest are enough on their own, so the maps are scanned only
    // when there are none, and there an entry must also be available.
    if (!module_.MissionFiles.empty()) return false;
    if (module_.Maps == nullptr) return true;
    for (const MapCacheEntry* map : module_.Maps->Entries())
        if (MainMenuPanelDetail::CarriesFlags(map, MissionVisibleFlag, true)) return false;
    return true;
}

void MainMenuPanel::RestartContent(const std::string& moduleId) {
    // Deferred to the next tick so that the click that asked for it has returned before the
    // content is set up again. The id is copied into the closure because the reference passed in
    // points into module_, which may be gone by then.
    hooks_->QueueForNextTick([hooks = hooks_, moduleId] {
        hooks->ReinitializeWithModule(moduleId, MainMenuPanelDetail::RestartArguments());
    });
}

// Windows ------------------------------------------------------------------------

void MainMenuPanel::OpenWindowOnTop(std::string_view windowId, WidgetArgs& args, bool gameWindow) {
    if (gameWindow)
        hooks_->OpenGameWindow(windowId, args);
    else
        hooks_->OpenWindow(windowId, args);
}

void MainMenuPanel::OnDirectConnect(const EndpointList& endpoint) {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    // Starting from here detaches the menu without recording a pending panel, unlike
    // OpenMultiplayerPanel, so this path does not cause the multiplayer window to be reopened
    // later.
    args.Set(std::string(OnStartArgument), std::any(Action(Guarded([](MainMenuPanel& p) { p.DetachMenuWidget(); }))));
    args.Set(std::string(OnExitArgument), std::any(SwitchTo(MainMenuPage::Main)));
    args.Set(std::string(EndpointArgument), std::any(std::optional<EndpointList>(endpoint)));
    OpenWindowOnTop(MultiplayerWindowId, args, false);
}

void MainMenuPanel::OpenMissionBrowser(std::optional<std::string> initialMap) {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    // Leaving the browser drops the engine's connection first and then shows the single-player
    // page. The hooks are captured separately, so the disconnect happens even when the panel is
    // gone and just the page change is dropped.
    args.Set(std::string(MissionBrowserPanel::OnExitArgument),
             std::any(Action([hooks = hooks_, back = SwitchTo(MainMenuPage::SinglePlayer)] {
                 hooks->EngineDisconnect();
                 back();
             })));
    args.Set(std::string(MissionBrowserPanel::OnStartArgument), std::any(StartedFrom(PendingMenuPanel::MapSelection)));
    args.Set(std::string(MissionBrowserPanel::InitialMapArgument), std::any(std::move(initialMap)));
    OpenWindowOnTop(MissionBrowserWindowId, args, true);
}

void MainMenuPanel::OpenExtraPanel() {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    args.Set(std::string(OnExitArgument), std::any(SwitchTo(MainMenuPage::SinglePlayer)));
    OpenWindowOnTop(ExtrasWindowId, args, true);
}

void MainMenuPanel::OpenLocalLobby() {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    args.Set(std::string(LobbyPanel::ExitArgument),
             std::any(Action([hooks = hooks_, back = SwitchTo(MainMenuPage::SinglePlayer)] {
                 hooks->EngineDisconnect();
                 back();
             })));
    // Records LocalGame, so the next menu hosts a new game and ends up in the lobby again through
    // StartLocalGame.
    args.Set(std::string(LobbyPanel::StartArgument), std::any(StartedFrom(PendingMenuPanel::LocalGame)));
    args.Set(std::string(LobbyPanel::SkirmishArgument), std::any(true));
    OpenWindowOnTop(LobbyPanel::WindowId, args, true);
}

void MainMenuPanel::OpenMultiplayerPanel() {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    args.Set(std::string(OnStartArgument), std::any(StartedFrom(PendingMenuPanel::Multiplayer)));
    args.Set(std::string(OnExitArgument), std::any(SwitchTo(MainMenuPage::Main)));
    // The endpoint is passed even when there is none, as an empty optional of the same type that
    // OnDirectConnect uses, so the window can read the argument in one way.
    args.Set(std::string(EndpointArgument), std::any(std::optional<EndpointList>()));
    OpenWindowOnTop(MultiplayerWindowId, args, false);
}

void MainMenuPanel::OpenAuxiliaryPanel() {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    args.Set(std::string(OnExitArgument), std::any(SwitchTo(MainMenuPage::Main)));
    args.Set(std::string(OnStartArgument), std::any(StartedFrom(PendingMenuPanel::Auxiliary)));
    OpenWindowOnTop(ReplayBrowserWindowId, args, false);
}

void MainMenuPanel::OpenStoredGamePanel() {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    args.Set(std::string(SavedGameBrowserPanel::OnExitArgument), std::any(SwitchTo(MainMenuPage::SinglePlayer)));
    args.Set(std::string(SavedGameBrowserPanel::OnStartArgument),
             std::any(StartedFrom(PendingMenuPanel::SinglePlayerPage)));
    args.Set(std::string(SavedGameBrowserPanel::SaveModeArgument), std::any(false));
    // The cast gives the stored null the type SimulationWorld*; a plain nullptr would be stored as
    // std::nullptr_t and could not be read back as a world pointer.
    args.Set(std::string(SavedGameBrowserPanel::WorldArgument), std::any(static_cast<SimulationWorld*>(nullptr)));
    OpenWindowOnTop(StoredGameWindowId, args, false);
}

void MainMenuPanel::OpenSettingsPanel() {
    SwitchPage(MainMenuPage::Hidden);
    WidgetArgs args;
    args.Set(std::string(OnExitArgument), std::any(SwitchTo(MainMenuPage::Main)));
    OpenWindowOnTop(LobbyPanel::SettingsWindowId, args, true);
}

// Settles on a map, saves it, hosts, then connects. The menu is hidden at the start, so every way
// out has to show something again: the lobby after joining, or the main page when hosting or
// connecting fails.
void MainMenuPanel::StartLocalGame() {
    SwitchPage(MainMenuPage::Hidden);
    UserSettings& settings = hooks_->Settings();
    std::optional<std::string> preferred =
        module_.PreferredMapId ? module_.PreferredMapId(LobbyVisibleFlag) : std::nullopt;
    // A newly installed lobby map wins over the last one played. With no new map and Server.Map
    // holding "a", "a" is handed to the map list, which makes the final choice; without a map list
    // "a" is used as it stands.
    if (!preferred) preferred = settings.Server.Map;
    const std::optional<std::string> chosen =
        module_.Maps != nullptr ? module_.Maps->ChooseInitialMap(preferred, hooks_->CosmeticRandom()) : preferred;
    // Stored and saved before hosting is tried, so the choice is remembered even if the server
    // cannot be started.
    settings.Server.Map = chosen;
    hooks_->SaveSettings();
    EndpointList target;
    try {
        target = hooks_->StartLocalHostedServer(chosen.value_or(std::string()));
    } catch (const std::exception& error) {
        // Nothing was opened: the menu comes back instead of staying hidden.
        WriteLogLine(MainMenuPanelDetail::MenuLogChannel,
                     fmt::format("The local game could not be hosted: {}", error.what()));
        // The main page is shown here, not the single-player page the player came from. The return
        // matters: target is still empty and must not reach Connect.
        SwitchPage(MainMenuPage::Main);
        return;
    }
    // The first callback opens the lobby, the second undoes the hosting. Stopping the server goes
    // through the captured hooks, so it happens even if the panel is gone, while the return to the
    // main page is dropped in that case.
    hooks_->Connect(target, std::string(), Guarded([](MainMenuPanel& p) { p.OpenLocalLobby(); }),
                    [hooks = hooks_, back = SwitchTo(MainMenuPage::Main)] {
                        hooks->StopLocalHostedServer();
                        back();
                    });
}

void MainMenuPanel::LoadMapIntoEditor(std::string mapId) {
    // The editor's start frees the window, and the panel with it.
    const std::shared_ptr<MainMenuEngineHooks> hooks = hooks_;
    StartEditor(*hooks, mapId);
}

// Uses nothing but its arguments and process state, since the start can free the panel. The
// presence report follows the start, so it replaces the menu's. The pending page is recorded last,
// so a start that throws leaves no record, and after a successful one the next menu opens on the
// editor page.
void MainMenuPanel::StartEditor(MainMenuEngineHooks& hooks, const std::string& mapId) {
    hooks.StartMapEditor(mapId);
    hooks.ReportPresence(PresenceState::InMissionEditor);
    UiProcessState::Current().PendingMenu = PendingMenuPanel::EditorPage;
}

// Languages ----------------------------------------------------------------------

void MainMenuPanel::ShowLanguageDropDown(ChoiceButtonControl& button) {
    const std::weak_ptr<MainMenuPanel*> self = self_;
    // Rows are made through a weak reference, as the control may ask for them after the panel is
    // gone; it then gets a null row.
    button.ShowOptions<std::string>(
        LanguageRowTemplateId, LanguageListHeight, module_.Languages,
        [self](const std::string& code, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
            const std::shared_ptr<MainMenuPanel*> panel = self.lock();
            if (panel == nullptr || *panel == nullptr) return nullptr;
            return (*panel)->SetupLanguageOption(code, rowTemplate);
        });
}

std::shared_ptr<WidgetNode> MainMenuPanel::SetupLanguageOption(const std::string& code, const WidgetNode& rowTemplate) {
    // Codes are compared and stored in normalised form, so two spellings of one language mark the
    // same row as selected.
    const std::string normalised = LanguageServices::NormalizeCode(code);
    const std::shared_ptr<MainMenuEngineHooks> hooks = hooks_;
    // The row's callbacks capture the hooks, the code and the module id but not the panel, so a
    // row still in use does not depend on it.
    auto row = ListRowControl::FromTemplate(
        &rowTemplate,
        [hooks, normalised] { return LanguageServices::NormalizeCode(hooks->Settings().Game.Language) == normalised; },
        [hooks, normalised, moduleId = module_.ModuleId] {
            ApplyLanguageCode(
                normalised, &hooks->Settings().Game, [hooks] { hooks->SaveSettings(); },
                [hooks, moduleId] {
                    // The same module is set up again, one tick later, so the click on the row has
                    // finished before the widgets it belongs to are replaced.
                    hooks->QueueForNextTick([hooks, moduleId] {
                        hooks->ReinitializeWithModule(moduleId, MainMenuPanelDetail::RestartArguments());
                    });
                });
        });
    // A template without this label still gives a working row. The caption is worked out once per
    // row, since a row's language does not change.
    if (auto* label = row->GetById<TextLabelControl>(LanguageRowLabelId))
        label->TextSource = [caption = LanguageServices::DisplayName(normalised)]() -> std::optional<std::string> {
            return caption;
        };
    return row;
}

void MainMenuPanel::ApplyLanguageCode(const std::string& code, GameSettings* game, const Action& save,
                                      const Action& restart) {
    // All three arguments are checked before the setting is touched, so a call that throws leaves
    // the stored language as it was.
    if (game == nullptr) throw ArgumentNullError("game");
    if (!save) throw ArgumentNullError("save");
    if (!restart) throw ArgumentNullError("restart");
    const std::string normalised = LanguageServices::NormalizeCode(code);
    game->Language = normalised;
    save();
    // The new language is stored and saved before the restart is requested. When the current
    // culture already suits the new code, the change ends with the save.
    if (LanguageServices::NeedsRestart(LanguageServices::CurrentCulture(), normalised, *game)) restart();
}

// Life ---------------------------------------------------------------------------

void MainMenuPanel::Tick() { RefreshCompactLayout(); }

void MainMenuPanel::Dispose(bool disposing) {
    // The first disposing call removes the two handlers that act on a live menu; later calls skip
    // them. The shell map handler is taken out on every path, even when disposing is false, and
    // its id of 0 afterwards makes a repeated call harmless.
    if (disposing && !disposed_) {
        disposed_ = true;
        if (directConnectHandler_ != 0) DirectConnectRequestEvent().Remove(std::exchange(directConnectHandler_, 0));
        if (gameStartHandler_ != 0) ApplicationCore::MapStarting().Remove(std::exchange(gameStartHandler_, 0));
    }
    if (shellMapHandler_ != 0) ShellMapLoadedEvent().Remove(std::exchange(shellMapHandler_, 0));
}

const TypeInfo& MainMenuPanel::StaticType() {
    // Described once, on first use, through a function-local static. The type is registered under
    // a name that differs from the class name, so lookups by name must use the registered one.
    // Create is bound to the widget argument alone, which is why it fetches the content and makes
    // the hooks itself.
    static const TypeInfo& info = TypeInfo::Describe<MainMenuPanel>("MainMenuPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &MainMenuPanel::Create);
    return info;
}

} // namespace Veltor::Common
