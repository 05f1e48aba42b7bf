/*
 * Builds the server list window's logic: gathers what it needs from the loaded content and the
 * settings, binds it to its widgets, and subscribes to the sources that find games. ServicesOf
 * packs the engine behind a struct of callbacks, Create hands that to the constructor, and the
 * constructor looks up texts, colours and widgets before it starts the LAN probe, listens to the
 * registry and requests the first refresh. The widgets get closures that read the panel's fields
 * when asked, so a changed selection or search status shows without a push. Sources on other
 * threads post to the game thread and check the shared request generation first. Dispose stops
 * that generation before it detaches the sources.
 */
#include "Veltor.Mods.Common/ServerList/ServerBrowserPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Discovery/DiscoveryRegistry.h"
#include "Veltor.Game/Network/Sockets/IpEndPoint.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/BuildVersion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/InstanceSessionId.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/RequestGeneration.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/ServerList/ServerListSources.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ContentLobbyContent.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Layout/TextFitting.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/MainMenu/WebServicesSection.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Common {

namespace ServerBrowserPanelDetail {

// Names this panel in the errors for missing widgets; the client list error in BindDetails starts
// with the same words.
constexpr std::string_view Owner = "The server list";

// Binds the owner name once, so that callers pass just the widget type and id. It suits required
// widgets; optional ones go through GetById and a null check.
template <class T>
T& Child(WidgetNode& below, std::string_view id) {
    return RequiredWidget<T>(below, id, Owner);
}

// A template's copy; the template leaves the list.
std::shared_ptr<WidgetNode> TakeTemplate(WidgetNode& list, std::string_view id) {
    // A missing template ends in the lookup error, so the caller gets a usable copy or an
    // exception.
    WidgetNode& found = Child<WidgetNode>(list, id);
    // The copy comes before the removal, since the parent may hold the last reference to the
    // template and found could dangle afterwards.
    std::shared_ptr<WidgetNode> copy = found.Clone();
    if (std::shared_ptr<WidgetNode> parent = found.Parent()) parent->RemoveChild(&found);
    return copy;
}

// The map entry's status, classification and title as they stand: its
// map's own when it has one.
int32_t ServerBrowserMapStatus(const MapCacheEntry& map) {
    // The map object wins over the remote details, and an entry with neither counts as unknown.
    // The two lookups below fall back in the same order, so the three answers describe one source.
    if (const MapEntry* record = map.MapObject()) return static_cast<int32_t>(record->Status());
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    return details != nullptr ? details->Status : MapEntryDetails::UnknownStatus;
}

// 0 is also the answer for an entry with neither map object nor details; the title label in
// BindDetails reads it as a map this program does not know.
int32_t ServerBrowserMapClass(const MapCacheEntry& map) {
    if (const MapEntry* record = map.MapObject()) return record->Classification();
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    return details != nullptr ? details->Classification : 0;
}

// An entry with neither source gives an empty title. The title label tests the classification
// first and shows its unknown-map text for such an entry instead.
std::string ServerBrowserMapTitle(const MapCacheEntry& map) {
    if (const MapEntry* record = map.MapObject()) return record->Title();
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    return details != nullptr ? details->Title : std::string();
}

// Created on the first query and shared by all panels, so closing and reopening the window keeps
// the same runner.
WebTaskRunner& QueryRunner() {
    static WebTaskRunner runner(1);
    return runner;
}

// The LAN search's own targets from the settings, in place of the
// networks' broadcast addresses and hosts; none when the settings name none.
// A target that is no address and port is logged and left out: a search
// the user pointed somewhere never widens to the whole network.
std::optional<LanProbeEndpoints> ProbeTargetsOf(const GameSettings& settings) {
    // No value and an empty list mean different things here. Without configured targets the result
    // is none and the probe keeps its own endpoints. With two targets of which one parses,
    // Broadcast holds one entry; if neither parses, the result is still present, with Broadcast
    // empty.
    if (settings.LanProbeTargets.empty()) return std::nullopt;
    LanProbeEndpoints endpoints;
    for (const std::string& target : settings.LanProbeTargets) {
        if (std::optional<IpEndPoint> endpoint = IpEndPoint::TryParse(target))
            endpoints.Broadcast.push_back(*endpoint);
        else
            WriteLogLine(LanDiscoveryProbe::LogChannel,
                         fmt::format("The LAN search target '{}' is not an address and port; it is left out.", target));
    }
    return endpoints;
}

} // namespace ServerBrowserPanelDetail

// Collects the panel's services for the given content. The result keeps a pointer into the
// content's storage and one to the live game settings, so both must outlive the panel that
// receives it.
ServerBrowserPanel::Services ServerBrowserPanel::ServicesOf(ContentContext& content) {
    Services services;
    if (const ContentManifest* manifest = content.Manifest()) {
        services.Local.ContentId = content.PackageId();
        services.Local.ContentVersion = manifest->Metadata().Version();
        // Games of the content this program runs carry its title, not the
        // unknown-content one. Taken here, once: the listings may be read
        // on a worker.
        // So do games of any other content installed here: the join
        // switches to it.
        struct Installed {
            std::string Id;
            std::string Version;
            std::string Title;
        };
        // The running content goes in first with its localized title; the loop skips its id, so it
        // is not added a second time.
        std::vector<Installed> installed = {{*services.Local.ContentId, *services.Local.ContentVersion,
                                             LocalizeText(manifest->Metadata().PrimaryText())}};
        if (const InstalledPackages* packages = ApplicationCore::Packages())
            for (const std::string& id : packages->Ids()) {
                // An id whose manifest cannot be had is passed over, and a package with an empty
                // title is listed under its id.
                const ContentManifest* other = packages->TryGet(id);
                if (other == nullptr || id == *services.Local.ContentId) continue;
                std::string title = other->Metadata().PrimaryText();
                installed.push_back({id, other->Metadata().Version(), title.empty() ? id : std::move(title)});
            }
        // The closure owns the finished list, so a lookup on the worker touches neither the
        // packages nor the localization. Id and version must both match: with version 1.0
        // installed, a listing of the same id at 1.1 gets no title from here.
        services.Local.InstalledTitle =
            [installed = std::move(installed)](std::string_view listedId,
                                               std::string_view listedVersion) -> std::optional<std::string> {
            for (const Installed& package : installed)
                if (package.Id == listedId && package.Version == listedVersion) return package.Title;
            return std::nullopt;
        };
    }
    services.Local.Key = &content.Storage();
    services.EngineVersion = BuildVersion::Text();
    // The content names its master server (WebServicesSection); without
    // one the list asks the default on this machine.
    services.ServerListAddress = WebServicesSection::Of(content.Manifest())->ServerListAddress;
    services.Clients =
        CurlHttpClient::Factory(CurlHttpOptions{.ConnectTimeoutMilliseconds = QueryConnectTimeoutMilliseconds,
                                                .TimeoutMilliseconds = QueryTimeoutMilliseconds});
    services.RunOnWorker = [](std::function<void()> job) {
        (void)ServerBrowserPanelDetail::QueryRunner().Start(std::move(job));
    };
    // One object serves both as the panel's map source and inside MapReady below; the closure
    // shares ownership, so it stays valid wherever Local is copied.
    auto maps = std::make_shared<ContentLobbyContent>(content);
    services.Maps = maps;
    // Only status 0 counts as ready; an unknown map or one still being searched for does not.
    services.Local.MapReady = [maps](std::string_view mapId) {
        return ServerBrowserPanelDetail::ServerBrowserMapStatus(maps->MapEntryOf(std::string(mapId))) == 0;
    };
    services.Registry = DiscoveryRegistry::Current();
    // The probe is asked for even without settings; settings merely narrow its endpoints. The
    // constructor still drops it in the responsive layout.
    services.Probe = LanDiscoveryProbe::Options{};
    services.VersionCheckStatus = [] { return 0; };
    if (HasSettings()) {
        services.Probe->Endpoints = ServerBrowserPanelDetail::ProbeTargetsOf(CurrentSettings().Game);
        // Points at the live settings rather than a copy, so a toggled filter changes the same
        // object that SaveSettings writes out.
        services.Settings = &CurrentSettings().Game;
        services.SaveSettings = [] { CurrentSettings().Save(); };
    }
    services.LoadWidget = [](std::string_view id, WidgetNode* parent) {
        WidgetArgs none;
        return WidgetRoot::Instance().LoadWidget(id, parent, none);
    };
    // Turns the table's success flag into an optional, so that ColourOf can tell a missing colour
    // from a defined one and choose its fallback.
    services.Colour = [](std::string_view name) -> std::optional<ArgbColor> {
        ArgbColor colour;
        if (UiValueTable::TryGet(name, colour)) return colour;
        return std::nullopt;
    };
    services.Responsive = CompactLayoutSwitch::InUse();
    // Asks for the size at each call, so a window resized while the list is open is measured as it
    // is now.
    services.ScreenSize = [] {
        const Int2Pair size = WidgetRoot::Instance().LayoutWindowSize();
        return std::pair<int32_t, int32_t>(size.X, size.Y);
    };
    return services;
}

// The entry point named in StaticType. The content check comes first because ServicesOf needs a
// content to refer to.
std::unique_ptr<ServerBrowserPanel> ServerBrowserPanel::Create(WidgetNode& widget, const JoinAction& onJoin) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The server list needs loaded content.");
    return std::make_unique<ServerBrowserPanel>(widget, ServicesOf(*content), onJoin);
}

// Runs in a fixed order: texts and colours, then widgets and their bindings, then the sources, and
// last the first refresh. The sources and the refresh come last because their results are shown
// through the widgets bound before them.
ServerBrowserPanel::ServerBrowserPanel(WidgetNode& widget, Services services, JoinAction onJoin)
    : services_(std::move(services)), entries_(std::make_shared<KeyedMergeList<Entry>>(
                                          [](const Entry& entry) { return ServerListSources::EntryKey(*entry); })),
      requestGeneration_(RequestGeneration::Create()), onJoin_(std::move(onJoin)) {
    using namespace ServerBrowserPanelDetail;
    // A set OwnId replaces the session's id.
    ownId_ = services_.OwnId.value_or(InstanceSessionId());
    startedStateText_ = LocalizeText(StartedStateKey);
    waitingStateText_ = LocalizeText(WaitingStateKey);
    noServerSelectedText_ = LocalizeText(NoServerSelectedKey);
    mapStatusText_ = LocalizeText(MapSearchingKey);
    mapClassText_ = LocalizeText(MapUnknownKey);
    waitingProtectedText_ = LocalizeText(WaitingProtectedKey);
    waitingOpenText_ = LocalizeText(WaitingOpenKey);
    stateThreeText_ = LocalizeText(StateThreeKey);
    otherStateText_ = LocalizeText(OtherStateKey);

    // The indexes follow ColourNames, not the order of these lines: 7 is the incompatible-game
    // colour and 1 the incompatible-protected one. Reordering that array would swap colours
    // without any error.
    incompatibleVersionColour_ = ColourOf(ColourNames[0]);
    incompatibleGameColour_ = ColourOf(ColourNames[7]);
    incompatibleProtectedColour_ = ColourOf(ColourNames[1]);
    protectedColour_ = ColourOf(ColourNames[2]);
    waitingColour_ = ColourOf(ColourNames[4]);
    incompatibleWaitingColour_ = ColourOf(ColourNames[3]);
    startedColour_ = ColourOf(ColourNames[6]);
    incompatibleStartedColour_ = ColourOf(ColourNames[5]);

    serverList_ = &Child<ScrollAreaControl>(widget, ServerListId);
    // The templates leave the list here so that they do not appear as rows themselves; the panel
    // keeps the copies for the rows to be made from.
    headerRowTemplate_ = TakeTemplate(*serverList_, HeaderTemplateId);
    serverRowTemplate_ = TakeTemplate(*serverList_, ServerTemplateId);

    // Both may be absent. Once the notice container is present, however, its three notices are
    // required.
    detailsPanel_ = widget.GetById(DetailsPanelId);
    noticeContainer_ = widget.GetById(NoticeContainerId);
    if (noticeContainer_ != nullptr) {
        noticeContainer_->IsVisible = [this] { return showNotices_; };
        for (int32_t i = 0; i < 3; ++i)
            Child<WidgetNode>(*noticeContainer_, NoticeIds[i]).IsVisible = [this, i] {
                // The index maps to the status by adding 2: index 0 shows for status 2, index 2
                // for status 4. At most one notice is therefore visible at a time.
                return services_.VersionCheckStatus && services_.VersionCheckStatus() == i + 2;
            };
    }
    auto* watcher = widget.GetById<ActionHookControl>(NoticeWatcherId);
    progressLabel_ = &Child<TextLabelControl>(widget, ProgressLabelId);
    // NoticeStep uses the notice container, the list and the progress label without checking them,
    // so it is hooked up only when the container exists and after the other two are found.
    if (watcher != nullptr && noticeContainer_ != nullptr) watcher->HookAction = [this] { NoticeStep(); };

    joinButton_ = widget.GetById<ClickableControl>(JoinButtonId);
    if (joinButton_ != nullptr) {
        joinButton_->IsVisible = [this] { return currentServer_ != nullptr; };
        // Tests for a missing server itself, so it does not depend on the visibility source being
        // asked first.
        joinButton_->IsDisabled = [this] { return currentServer_ == nullptr || !currentServer_->IsJoinable; };
        joinButton_->SetClickAction([this] {
            if (currentServer_ && onJoin_) onJoin_(currentServer_);
        });
        // Keeps the position the layout file gave, read before this panel changes any bounds.
        joinButtonY_ = joinButton_->Bounds.Y;
    }

    progressLabel_->IsVisible = [this] { return searchStatus_ != Shown; };
    progressLabel_->TextSource = [this]() -> std::optional<std::string> { return ProgressText(); };

    BindFilters(widget);
    BindReload(widget);
    BindDetails(widget);

    // ServicesOf fills in the probe options for either layout, so the responsive case is ruled out
    // here.
    if (!services_.Responsive && services_.Probe) {
        try {
            lanProbe_ = std::make_unique<LanDiscoveryProbe>(*services_.Probe);
        } catch (const Error& error) {
            // The list works without the LAN.
            WriteLogLine(LogChannel, fmt::format("The LAN probe could not start: {}", error.what()));
        }
    }
    if (lanProbe_) {
        // The probe's thread only copies and posts.
        lanProbe_->AddRepliesChanged([generation = requestGeneration_, this](const LanDiscoveryProbe::ReplyList& list) {
            // Runs on the probe's thread, where the captured panel pointer must not be followed.
            // The generation object is shared and so outlives the panel; its number goes along
            // with the post.
            const int32_t g = generation->Generation();
            // A null list becomes an empty one, so the update then runs with no LAN games instead
            // of being skipped.
            std::vector<LanGameReply> copy = list ? *list : std::vector<LanGameReply>();
            // The check repeats on the game thread because the panel may have been disposed
            // between the post and the next tick.
            QueueForNextTick([generation, g, this, copy = std::move(copy)] {
                if (generation->IsCurrent(g)) UpdateLanEntries(copy);
            });
        });
        // Started after the handler is in place, so the first replies already find a listener.
        lanProbe_->Start();
    }

    if (services_.Registry) {
        // Any thread: reads the registry and posts; the panel is reached
        // only on the game thread, while the request is current.
        registryHandler_ = services_.Registry->AddChanged(
            [registry = std::weak_ptr<DiscoveryRegistry>(services_.Registry), generation = requestGeneration_, this] {
                const int32_t g = generation->Generation();
                // The handler holds the registry weakly; a strong reference would sit inside the
                // registry's own handler list and keep the registry alive through itself.
                const std::shared_ptr<DiscoveryRegistry> source = registry.lock();
                if (source == nullptr || !generation->IsCurrent(g)) return;
                // The records are copied when the change is reported, so the queued step works on
                // a fixed snapshot and not on a registry that may be changing.
                QueueForNextTick([generation, g, this, snapshot = source->Records()] {
                    if (generation->IsCurrent(g)) UpdateRegistryEntries(snapshot);
                });
            });
        registrySubscribed_ = true;
    }

    // Reading after subscribing leaves no gap: a record that arrives between the two steps is
    // still reported through the handler.
    ReadRegistry();
    RequestRefresh();
}

// Covers a panel that was not disposed explicitly; after an earlier Dispose the guard there makes
// the cleanup a no-op.
ServerBrowserPanel::~ServerBrowserPanel() { Dispose(true); }

void ServerBrowserPanel::Dispose(bool disposing) {
    if (disposing && !disposed_) {
        disposed_ = true;
        // Comes first, so steps already queued by the probe or the registry find their number out
        // of date and leave the panel alone while the sources are being detached.
        requestGeneration_->Stop();
        if (lanProbe_) lanProbe_->Stop();
        if (registrySubscribed_ && services_.Registry) services_.Registry->RemoveChanged(registryHandler_);
        registrySubscribed_ = false;
    }
    // The base is called on repeated calls as well; the guard above covers just this class's own
    // cleanup.
    WidgetLogic::Dispose(disposing);
}

bool ServerBrowserPanel::IsCurrent(int32_t generation) const { return requestGeneration_->IsCurrent(generation); }

// White stands in both for a missing lookup and for a name the lookup does not know, so a theme
// without these colours still gives readable values.
ArgbColor ServerBrowserPanel::ColourOf(std::string_view name) const {
    if (services_.Colour)
        if (std::optional<ArgbColor> colour = services_.Colour(name)) return *colour;
    return ArgbColor::White;
}

// Without settings the flags come from a default-constructed GameSettings, so the list filters as
// it would with untouched settings.
int32_t ServerBrowserPanel::FilterFlags() const {
    return services_.Settings != nullptr ? services_.Settings->GameFilterFlags : GameSettings().GameFilterFlags;
}

// Flips one bit and leaves the others: flags 3 with bit 2 become 1, and a second click brings back
// 3. Without settings there is nowhere to keep the change, so nothing happens and no refresh
// starts.
void ServerBrowserPanel::ToggleFilter(int32_t bit) {
    if (services_.Settings == nullptr) return;
    services_.Settings->GameFilterFlags ^= bit;
    if (services_.SaveSettings) services_.SaveSettings();
    RequestRefresh();
}

// Fetching falls to the default and gives an empty text: the label counts as visible then but
// shows nothing. Shown hides the label altogether.
std::string ServerBrowserPanel::ProgressText() const {
    switch (searchStatus_) {
    case Failed: return LocalizeText(FailedKey);
    case NoGames: return LocalizeText(NoGamesKey);
    default: return std::string();
    }
}

// Without the button, the loader or the panel template the list simply has no filter menu; the
// flags still apply.
void ServerBrowserPanel::BindFilters(WidgetNode& widget) {
    auto* button = widget.GetById<ChoiceButtonControl>(FilterButtonId);
    if (button == nullptr || !services_.LoadWidget) return;
    std::shared_ptr<WidgetNode> panel = services_.LoadWidget(FilterPanelTemplateId, button);
    if (panel == nullptr) return;
    // Loading placed the panel below the button. It is taken out again so that it shows only as a
    // drop-down; from here the PressStarted closure keeps it alive.
    button->RemoveChild(panel.get());
    for (int32_t i = 0; i < 5; ++i) {
        auto* box = panel->GetById<ToggleBoxControl>(FilterBoxIds[i]);
        if (box == nullptr) continue;
        // Box and bit are paired by index, and the bits are not in rising order: index 2, the
        // started games, has bit 8 and index 3, the protected ones, has bit 4.
        const int32_t bit = FilterBits[i];
        box->CheckedSource = [this, bit] { return (FilterFlags() & bit) != 0; };
        box->SetClickAction([this, bit] { ToggleFilter(bit); });
    }
    // A toggle requests a refresh, so the menu is closed off while a search is still running.
    button->IsDisabled = [this] { return searchStatus_ == Fetching; };
    button->PressStarted = [button, panel](const PointerInput&) {
        // Clears a panel still attached from an earlier press before the same one is attached
        // again.
        button->RemovePanel();
        button->AttachPanel(panel);
    };
}

void ServerBrowserPanel::BindReload(WidgetNode& widget) {
    auto* button = widget.GetById<ClickableControl>(ReloadButtonId);
    if (button == nullptr) return;
    button->IsDisabled = [this] { return searchStatus_ == Fetching; };
    button->SetClickAction([this] { RequestRefresh(); });
    auto* icon = button->GetById<PictureControl>(ReloadIconId);
    if (icon == nullptr) return;
    // State shared by the image source and the ticker. Both closures hold it, so it lives as long
    // as either does.
    struct Animation {
        int32_t Frame = 0;
        std::string FrameImage;
        std::string OwnImage;
    };
    auto animation = std::make_shared<Animation>();
    animation->FrameImage = fmt::format("{}{}", ReloadFramePrefix, 0);
    // Saved before the source takes over the image, so the icon can return to it when no search
    // runs.
    animation->OwnImage = icon->ImageName;
    icon->ImageNameSource = [this, animation]() -> std::optional<std::string> {
        return searchStatus_ == Fetching ? animation->FrameImage : animation->OwnImage;
    };
    if (auto* ticker = icon->GetById<ActionHookControl>(ReloadTickerId))
        ticker->HookAction = [this, animation] {
            // Wraps from frame 11 to 0 during a search. Outside one the frame is held at 0, so the
            // next animation begins at the start and not where the last one stopped.
            animation->Frame = searchStatus_ == Fetching ? (animation->Frame + 1) % ReloadFrameCount : 0;
            animation->FrameImage = fmt::format("{}{}", ReloadFramePrefix, animation->Frame);
        };
}

// Makes room for the notices or takes it back, once per change. With a container 40 high, showing
// moves the list down by 40 and shortens it by 40, so its lower edge stays put; hiding reverses
// both. That returns the list exactly only if the container's height is the same both times.
void ServerBrowserPanel::NoticeStep() {
    const bool show = services_.VersionCheckStatus && services_.VersionCheckStatus() > 1;
    if (show == showNotices_) return;
    const int32_t height = noticeContainer_->Bounds.Height;
    const int32_t d = show ? height : -height;
    serverList_->Bounds.Y += d;
    serverList_->Bounds.Height -= d;
    if (services_.Responsive) {
        progressLabel_->Bounds.Y += d;
        progressLabel_->Bounds.Height -= d;
    }
    showNotices_ = show;
}

void ServerBrowserPanel::BindDetails(WidgetNode& widget) {
    using namespace ServerBrowserPanelDetail;
    if (auto* label = widget.GetById<TextLabelControl>(PlayerCountId)) {
        label->IsVisible = [this] { return playerCount_ != 0; };
        // Starts at -1, which differs from the initial count of 0, so the first call fills the
        // cache; later calls localize again only when the count has changed.
        auto cache = std::make_shared<std::pair<int32_t, std::string>>(-1, std::string());
        label->TextSource = [this, cache]() -> std::optional<std::string> {
            if (cache->first != playerCount_)
                *cache = {playerCount_, LocalizeText(TotalPlayersKey, {"count", playerCount_})};
            return cache->second;
        };
    }

    mapPreview_ = widget.GetById<MapPreviewControl>(MapPreviewId);
    // Created even without a preview, so code that fills them needs no check. The preview's
    // closures hold these same objects, so they must be changed in place: a new map or set
    // assigned to the field would not reach the preview.
    occupants_ = std::make_shared<std::map<int32_t, ArgbColor>>();
    disabledSpawns_ = std::make_shared<std::set<int32_t>>();
    if (mapPreview_ != nullptr) {
        mapPreview_->GetMap = [this]() -> const MapCacheEntry* { return currentMap_; };
        mapPreview_->GetOccupants = [occupants = occupants_] {
            MapPreviewControl::OccupantTable table;
            for (const auto& [spawn, colour] : *occupants) {
                MapPreviewControl::Occupant occupant;
                occupant.Colour = colour;
                occupant.SpawnPoint = spawn;
                table[spawn] = occupant;
            }
            return table;
        };
        mapPreview_->GetDisabledSpawns = [spawns = disabledSpawns_]() -> const MapPreviewControl::SpawnSet& {
            return *spawns;
        };
    }

    if (auto* title = widget.GetById<HintLabelControl>(MapTitleId)) {
        title->TextSource = [this]() -> std::optional<std::string> {
            // The order decides the text: no map first, then the host's title for an unknown map,
            // even while that map is being searched for, then the searching text, the unknown text
            // and finally the map's own title.
            if (currentMap_ == nullptr) return noServerSelectedText_;
            // A map this program does not have (one of other content
            // installed here) goes by the title its host gave.
            if (ServerBrowserMapClass(*currentMap_) == 0 && currentServer_ && currentServer_->MapTitle)
                return *currentServer_->MapTitle;
            if (ServerBrowserMapStatus(*currentMap_) == 2) return mapStatusText_;
            if (ServerBrowserMapClass(*currentMap_) == 0) return mapClassText_;
            return ServerBrowserMapTitle(*currentMap_);
        };
        EnableLabelFitting(*title, false);
    }
    if (auto* address = widget.GetById<TextLabelControl>(AddressLabelId)) {
        address->IsVisible = [this] { return currentServer_ != nullptr; };
        address->TextSource = [this]() -> std::optional<std::string> {
            return currentServer_ ? currentServer_->Address.value_or(std::string()) : std::string();
        };
    }
    if (auto* status = widget.GetById<TextLabelControl>(StatusLabelId)) {
        status->IsVisible = [this] { return currentServer_ != nullptr; };
        status->TextSource = [this]() -> std::optional<std::string> { return StateText(currentServer_.get()); };
        // Without a selected server the label keeps its own colour, as the version label below
        // does.
        status->TextColourSource = [this, status] {
            return currentServer_ ? StateColour(*currentServer_, *status, false) : status->TextColour;
        };
    }
    if (auto* version = widget.GetById<TextLabelControl>(VersionLabelId)) {
        version->IsVisible = [this] { return currentServer_ != nullptr; };
        version->TextColourSource = [this, version] {
            return currentServer_ && currentServer_->CompatibilityStatus != 0 ? incompatibleVersionColour_
                                                                              : version->TextColour;
        };
        version->TextSource = [this]() -> std::optional<std::string> {
            return currentServer_ ? currentServer_->ContentLabel() : std::string();
        };
        EnableLabelFitting(*version, false);
    }
    clientContainer_ = widget.GetById(ClientContainerId);
    if (auto* players = widget.GetById<TextLabelControl>(PlayersLabelId)) {
        // The plain players text and the client list exclude each other: the text shows when there
        // is no container or the game names no clients, the list when it names some.
        players->IsVisible = [this] {
            return currentServer_ != nullptr && (clientContainer_ == nullptr || currentServer_->Clients.empty());
        };
        auto cache = std::make_shared<std::pair<Entry, std::string>>();
        players->TextSource = [this, cache]() -> std::optional<std::string> {
            // Comparing pointers is enough because a listing is not changed in place. The cache
            // also holds the entry, so its address cannot be reused by another listing while it is
            // remembered.
            if (cache->first != currentServer_)
                *cache = {currentServer_, currentServer_ ? PlayersText(*currentServer_) : std::string()};
            return cache->second;
        };
    }
    if (clientContainer_ != nullptr && services_.LoadWidget) {
        std::shared_ptr<WidgetNode> loaded = services_.LoadWidget(ClientListTemplateId, clientContainer_);
        // The type must be exactly the scroll area, since the type objects are compared by
        // address; a class derived from it is refused too. The panel keeps a plain pointer and
        // relies on the container to own the widget.
        clientList_ = loaded != nullptr && &loaded->Type() == &ScrollAreaControl::StaticType()
                          ? static_cast<ScrollAreaControl*>(loaded.get())
                          : nullptr;
        if (clientList_ == nullptr)
            throw NullReferenceError(fmt::format("{}'s client list '{}' is no {}.", Owner, ClientListTemplateId,
                                                 ScrollAreaControl::StaticType().Name()));
        clientList_->IsVisible = [this] { return currentServer_ != nullptr && !currentServer_->Clients.empty(); };
        // Both rows are cloned before the list is emptied, which removes the templates along with
        // everything else in it.
        clientHeaderTemplate_ = Child<WidgetNode>(*clientList_, ClientHeaderTemplateId).Clone();
        clientRowTemplate_ = Child<WidgetNode>(*clientList_, ClientRowTemplateId).Clone();
        clientList_->RemoveChildren();
    }
}

// Describes the type once, on the first call. The constructor entry ties the widget and the join
// argument to Create's two parameters in that order, so the two must be changed together.
const TypeInfo& ServerBrowserPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServerBrowserPanel>("ServerBrowserPanelLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget, JoinArgument}, &ServerBrowserPanel::Create);
    return info;
}

} // namespace Veltor::Common
