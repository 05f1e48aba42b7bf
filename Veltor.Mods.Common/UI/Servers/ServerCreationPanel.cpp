/*
 * Runs the window for hosting a game: the constructor fills the inputs from the stored server
 * settings and wires the buttons, and CreateAndJoin reads the inputs back, saves them, starts the
 * host and connects to the addresses it returns. Calls beyond the widgets go mostly through the
 * Services struct, which the static Create fills from the map cache, the engine and the connecting
 * window. The preview, the map chooser and CreateAndJoin share selectedMap_; the toggle, the
 * notices and the saved settings share advertiseOnline_. Closing the window destroys the panel, so
 * code that runs afterwards works on copies or checks alive_ first.
 */
#include "Veltor.Mods.Common/UI/Servers/ServerCreationPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/ServerSettingsSection.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Servers/ConnectingPanel.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Layout/PanelKindLayouts.h"
#include "Veltor.Mods.Common/UI/Maps/MapCacheChooserSource.h"
#include "Veltor.Mods.Common/UI/Maps/MapCachePreviewServices.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace Veltor::Common {

// What Create makes for the window and the panel keeps alive.
struct ServerCreationPanel::Owned {
    // Services refers to both objects by raw pointer, so they have to live as long as the panel's
    // services_ is used.
    std::unique_ptr<MapCacheChooserSource> Maps;
    std::unique_ptr<MapCachePreviewServices> Preview;
};

namespace ServerCreationPanelDetail {

// A callable that does nothing, for the failure dialogs' cancel action. Unlike an empty
// std::function it can be called without throwing, and being static it stays valid after the
// dialog call returns.
const std::function<void()>& DoNothing() {
    static const std::function<void()> nothing = [] {};
    return nothing;
}

// The result indexes both ForwardingKeys and ForwardingColourNames, so the three must keep the
// same order. NotRunning and any status not named here share the last entry.
std::size_t ForwardingIndex(PortMappingStatus status) {
    if (status == PortMappingStatus::DeviceFound) return 0;
    if (status == PortMappingStatus::Searching) return 1;
    return 2;
}

// Measures in the label's own font. Without loaded fonts the width is 0, so UpdateNotices can
// still run and simply places the parts at the same spot.
int32_t LabelWidth(const TextLabelControl& label, const std::string& text) {
    if (!LabelFonts::HasFonts()) return 0;
    return LabelFonts::Get(label.FontName).Measure(text).X;
}

// The addresses the host listens on, as one list to try in order.
EndpointList EndpointsOf(const std::vector<std::string>& addresses) {
    // An address that does not parse is skipped, and the endpoints of the others keep their order.
    // Two addresses of which only the second parses give a list with just the second one's
    // endpoints.
    std::vector<NetworkEndpoint> endpoints;
    for (const std::string& address : addresses) {
        std::optional<EndpointList> parsed;
        if (EndpointList::TryParse(address, parsed) && parsed)
            for (const NetworkEndpoint& endpoint : parsed->Endpoints()) endpoints.push_back(endpoint);
    }
    if (endpoints.empty()) throw InvalidOperationError("The game host listens on no address that can be joined.");
    return EndpointList(std::move(endpoints));
}

} // namespace ServerCreationPanelDetail

ServerCreationPanel::ServerCreationPanel(WidgetNode& widget, Services services, Action onExit, Action onCreate)
    : widget_(&widget), services_(std::move(services)), onCreate_(std::move(onCreate)), onExit_(std::move(onExit)) {
    // Both pointers are dereferenced a few lines below, so a null one is reported here by name.
    if (services_.Settings == nullptr)
        throw ArgumentNullError("The server window needs the user settings.", "settings");
    if (services_.Maps == nullptr) throw ArgumentNullError("The server window needs the map cache.", "maps");
    ServerSettingsSection& server = services_.Settings->Server;

    // The content's preferred map kind is not known here: the stored map.
    std::optional<std::string> initial = services_.Maps->ChooseInitialMap(server.Map, ProcessRandom());
    // Without a chosen map the lookup is made with an empty uid, and CreateAndJoin later refuses
    // an entry that is not available. The pointer has to be set before the preview is loaded,
    // because the preview's map source dereferences nothing else.
    selectedMap_ = &services_.Maps->Get(initial.value_or(std::string()));

    WidgetNode& previewContainer = widget.GetByIdOrFail(PreviewContainerId);
    {
        WidgetArgs args;
        args.Set(std::string(MapPreviewPanel::ServicesArgument), services_.Preview);
        // The source is a callback that reads selectedMap_ on each call, so SelectMap only has to
        // change the pointer for the preview to get the new map.
        args.Set(std::string(MapPreviewPanel::MapSourceArgument), MapPreviewPanel::MapSource([this] {
                     return MapPreviewPanel::MapAndFlags{selectedMap_, PreviewFlags};
                 }));
        // These three are left empty: the window handles no clicks on the preview and supplies no
        // occupants or disabled spawns.
        args.Set(std::string(MapPreviewPanel::MouseDownArgument), MapPreviewPanel::MouseDownHandler());
        args.Set(std::string(MapPreviewPanel::OccupantsArgument), MapPreviewPanel::OccupantSource());
        args.Set(std::string(MapPreviewPanel::DisabledSpawnsArgument), MapPreviewPanel::DisabledSpawnSource());
        args.Set(std::string(MapPreviewPanel::ShowPlayersArgument), false);
        args.Set(std::string(MapPreviewPanel::ShowUnoccupiedArgument), true);
        args.Set(std::string(MapPreviewPanel::MapUpdatedArgument),
                 MapPreviewPanel::MapUpdated([this](const std::string& uid) { SelectMap(uid); }));
        WidgetRoot::Instance().LoadWidget(PreviewTemplateId, &previewContainer, args);
    }

    // The action captures a copy of onExit_ and not the panel. It runs after CloseWindow, so a
    // window it opens comes after this one is gone.
    widget.GetByIdOrFail<ClickableControl>(BackButtonId).SetClickAction([exit = onExit_] {
        // Closing the window destroys this button and the action with it.
        Action leave = exit;
        WidgetRoot::Instance().CloseWindow();
        if (leave) leave();
    });
    widget.GetByIdOrFail<ClickableControl>(CreateButtonId).SetClickAction([this] { CreateAndJoin(); });
    if (auto* mapButton = widget.GetById<ClickableControl>(MapButtonId))
        mapButton->SetClickAction([this] { OpenMapChooser(); });

    nameInput_ = &widget.GetByIdOrFail<TextInputControl>(NameInputId);
    nameInput_->SetText(services_.Settings->SanitizeServerName(server.Name));
    // Enter only gives up the focus; the name is tidied in OnFocusLost.
    nameInput_->OnEnterKey = [input = nameInput_](const KeyboardInput&) {
        input->YieldKeyboardFocus();
        return true;
    };
    // Holds the input and the settings but not the panel. CreateAndJoin sanitizes the text again
    // by itself, so it does not rely on this handler having run.
    nameInput_->OnFocusLost = [input = nameInput_, settings = services_.Settings] {
        const std::string name = settings->SanitizeServerName(input->Text());
        input->SetText(name);
        // Kept even when the window is left; written with the next save.
        settings->Server.Name = name;
    };

    // The text is not checked while it is typed; ParsePort judges it when the game is created.
    portInput_ = &widget.GetByIdOrFail<TextInputControl>(PortInputId);
    portInput_->SetText(std::to_string(server.Port));
    // This is the panel's own copy. Unlike the name, a changed toggle reaches the settings only in
    // CreateAndJoin, so leaving through the back button drops it.
    advertiseOnline_ = server.AdvertiseOnline;

    auto& advertise = widget.GetByIdOrFail<ToggleBoxControl>(AdvertiseToggleId);
    advertise.CheckedSource = [this] { return advertiseOnline_; };
    advertise.SetClickAction([this] {
        advertiseOnline_ = !advertiseOnline_;
        UpdateNotices();
    });

    // The password box is optional. In a layout without it, CreateAndJoin stores and uses an empty
    // password.
    passwordInput_ = widget.GetById<TextInputControl>(PasswordInputId);
    if (passwordInput_ != nullptr) passwordInput_->SetText(server.Password);

    for (std::size_t i = 0; i < 3; ++i) noticeLabels_[i] = widget.GetById<TextLabelControl>(NoticeLabelIds[i]);

    // The panels ask for the status at each visibility check, whereas the label texts follow it
    // only when UpdateNotices runs.
    const auto status = [this] { return Status(); };
    // The three conditions exclude each other, so at most one panel shows. Advertising with a
    // status that neither of the first two names shows none of them.
    if (auto* panel = widget.GetById(NoticePanelIds[0]))
        panel->IsVisible = [this, status] {
            return advertiseOnline_ &&
                   (status() == PortMappingStatus::NotRunning || status() == PortMappingStatus::Searching);
        };
    if (auto* panel = widget.GetById(NoticePanelIds[1]))
        panel->IsVisible = [this, status] { return advertiseOnline_ && status() == PortMappingStatus::DeviceFound; };
    if (auto* panel = widget.GetById(NoticePanelIds[2])) {
        panel->IsVisible = [this] { return !advertiseOnline_; };
        for (std::string_view id : LocalNoticeChildIds)
            if (auto* child = panel->GetById(id))
                child->IsVisible = [status] { return status() == PortMappingStatus::NotRunning; };
    }

    // Has to come after the labels and advertiseOnline_ are set, since it reads both.
    UpdateNotices();
}

// Chooser actions may outlive the panel. The flag makes them ignore a choice, and once alive_
// itself is released their weak pointer no longer locks.
ServerCreationPanel::~ServerCreationPanel() { *alive_ = false; }

std::unique_ptr<ServerCreationPanel> ServerCreationPanel::Create(WidgetNode& widget, const Action& onExit,
                                                                 const Action& onCreate) {
    // Missing content, a missing cache and a cache of another type all end up as null here and
    // raise the same error.
    ContentContext* content = ApplicationCore::Content();
    MapCache* cache = content != nullptr ? dynamic_cast<MapCache*>(content->MapCache()) : nullptr;
    if (cache == nullptr) throw InvalidOperationError("The server window needs loaded content with a map cache.");
    UserSettings& settings = CurrentSettings();
    auto owned = std::make_shared<Owned>();
    owned->Maps = std::make_unique<MapCacheChooserSource>(*cache, settings.Game);
    owned->Preview = std::make_unique<MapCachePreviewServices>(*cache);
    Services services;
    services.Settings = &settings;
    services.Maps = owned->Maps.get();
    services.Preview = owned->Preview.get();
    // The folders are read again: a map the chooser installed shows up.
    services.RefreshMaps = [cache] { cache->ScanMapFolders(); };
    services.StartHost = [](const ServerSettingsSection& server) { return ApplicationCore::StartHostedServer(server); };
    services.Connect = [](const EndpointList& target, const std::string& password, Action onConnected, Action onAbort) {
        ConnectingPanel::OpenPanelWithCallback(target, password, std::move(onConnected), std::move(onAbort));
    };
    services.PortStatus = [] { return PortMapping::Status(); };
    auto panel = std::make_unique<ServerCreationPanel>(widget, std::move(services), onExit, onCreate);
    // The panel's constructor already uses the raw pointers in services, and the local shared
    // pointer keeps their targets alive until the panel takes it over. Moving it does not move the
    // objects, so the pointers stay valid.
    panel->owned_ = std::move(owned);
    return panel;
}

// Falls back to the engine's own status when the services supply no callback.
PortMappingStatus ServerCreationPanel::Status() const {
    return services_.PortStatus ? services_.PortStatus() : PortMapping::Status();
}

// Keeps a pointer to the entry the map source returns, so that entry has to stay in place while it
// is selected.
void ServerCreationPanel::SelectMap(const std::string& uid) { selectedMap_ = &services_.Maps->Get(uid); }

void ServerCreationPanel::OpenMapChooser() {
    // The two actions are built on the first opening and reused afterwards. The exit action
    // captures only the refresh callback, so it does not need the panel.
    if (!chooserExit_) {
        chooserExit_ = [refresh = services_.RefreshMaps] {
            if (refresh) refresh();
        };
        // The panel is touched only after the weak pointer locks and the flag is still true. A
        // choice without a uid leaves the selected map as it was.
        chooserSelect_ = [this, alive = std::weak_ptr<bool>(alive_)](const std::optional<std::string>& uid) {
            const std::shared_ptr<bool> live = alive.lock();
            if (live != nullptr && *live && uid) SelectMap(*uid);
        };
    }
    WidgetArgs args;
    args.Set(std::string(MapChooserPanel::SourceArgument), services_.Maps);
    args.Set(std::string(MapChooserPanel::InitialMapArgument), std::optional<std::string>(selectedMap_->Uid()));
    args.Set(std::string(MapChooserPanel::PoolArgument), MapChooserPanel::Pool());
    args.Set(std::string(MapChooserPanel::InitialTabArgument), ShippedMapClass);
    args.Set(std::string(MapChooserPanel::ExitArgument), MapChooserPanel::ExitAction(chooserExit_));
    args.Set(std::string(MapChooserPanel::SelectArgument), MapChooserPanel::SelectAction(chooserSelect_));
    args.Set(std::string(MapChooserPanel::FilterArgument), int32_t{1});
    WidgetRoot::Instance().OpenWindow(ChooserWindowId, args);
}

void ServerCreationPanel::UpdateNotices() {
    // The parts are placed relative to each other, so with any label missing neither texts nor
    // layout are touched.
    if (noticeLabels_[0] == nullptr || noticeLabels_[1] == nullptr || noticeLabels_[2] == nullptr) return;
    TextLabelControl& first = *noticeLabels_[0];
    TextLabelControl& second = *noticeLabels_[1];
    TextLabelControl& third = *noticeLabels_[2];
    // Taken once, because the code below moves the third label. With the edge at 600 and a second
    // label ending at 640, the third gets X 640 and width 0; measuring again would then wrongly
    // give 640 as the edge.
    if (!noticeRight_) noticeRight_ = third.Bounds.X + third.Bounds.Width;
    if (advertiseOnline_) {
        noticeTexts_[0] = LocalizeText(AdvertisedKey) + std::string(NoticeSeparator);
        // The separator is part of the measured text and makes the gap before the second label.
        // With the first label at X 10 and width 120, the second starts at 130; if that is 80
        // wide, the third starts at 210 and, with the edge at 600, is 390 wide.
        first.Bounds.Width = ServerCreationPanelDetail::LabelWidth(first, noticeTexts_[0]);

        const std::size_t index = ServerCreationPanelDetail::ForwardingIndex(Status());
        noticeTexts_[1] = LocalizeText(ForwardingKeys[index]);
        // Starts as the label's own text colour before the named one is looked up. The source
        // captures the result by value, so it stays fixed until the next call.
        ArgbColor colour = second.TextColour;
        UiValueTable::TryGet(ForwardingColourNames[index], colour);
        second.TextColourSource = [colour] { return colour; };
        second.Bounds.Width = ServerCreationPanelDetail::LabelWidth(second, noticeTexts_[1]);
        second.Bounds.X = first.Bounds.X + first.Bounds.Width;
        second.Visible = true;

        noticeTexts_[2] = LocalizeText(ForwardingTailKey);
        third.Bounds.X = second.Bounds.X + second.Bounds.Width;
        third.Bounds.Width = std::max(*noticeRight_ - third.Bounds.X, 0);
        third.Visible = true;
    } else {
        noticeTexts_[0] = LocalizeText(LocalOnlyKey);
        second.Visible = false;
        third.Visible = false;
    }
    // The sources read noticeTexts_ through the panel whenever a text is asked for, so the panel
    // must outlive their use.
    for (std::size_t i = 0; i < 3; ++i)
        noticeLabels_[i]->TextSource = [this, i]() -> std::optional<std::string> { return noticeTexts_[i]; };
    ApplyLobbyPanelLayout(*widget_);
}

int32_t ServerCreationPanel::ParsePort(std::string_view text) {
    int32_t port = 0;
    // The range is tested only after a successful parse. "65535" gives 65535, while "65536", "0"
    // and "abc" all give 1234.
    if (!InvariantText::TryParseInt32(text, port) || port < 1 || port > 65535) return DefaultPort;
    return port;
}

// For a port already in use the system's message and code are left out in favour of a fixed
// sentence; other errors show both. The port sentence and ErrorSeparator come first in either
// case.
std::string ServerCreationPanel::StartFailureText(int32_t port, const std::string& message, int32_t code) {
    std::string text = LocalizeText(StartFailedKey, {PortArgument, port});
    text += ErrorSeparator;
    if (code == EADDRINUSE)
        text += LocalizeText(PortInUseKey);
    else
        text += LocalizeText(OtherErrorKey, {ErrorMessageArgument, message, CodeArgument, code});
    return text;
}

void ServerCreationPanel::CreateAndJoin() {
    // Looked up again by uid, so the availability test works on what the map source returns now.
    // An unavailable map returns before any setting is changed.
    MapCacheEntry& map = services_.Maps->Get(selectedMap_->Uid());
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    if (details == nullptr || details->Status != MapEntryDetails::AvailableStatus) return;

    const std::string name = services_.Settings->SanitizeServerName(nameInput_->Text());
    const int32_t port = ParsePort(portInput_->Text());
    const std::string password = passwordInput_ != nullptr ? passwordInput_->Text() : std::string();

    ServerSettingsSection& server = services_.Settings->Server;
    server.Name = name;
    server.Port = port;
    server.AdvertiseOnline = advertiseOnline_;
    server.Map = map.Uid();
    server.Password = password;
    // Saved before the host starts, so the choices are kept even when the start fails.
    services_.Settings->Save();

    std::vector<std::string> addresses;
    try {
        // The host is given a copy that ends with this block, so StartHost must not keep the
        // reference.
        const ServerSettingsSection copy = server;
        addresses = services_.StartHost(copy);
    } catch (const IoError& error) {
        // The message names the address and the system's reason, never the
        // password.
        WriteLogLine(PortMapping::ServerLogChannel, error.what());
        ShowConfirmationDialog(StartFailedTitleKey, StartFailureText(port, error.what(), error.Errno()), {}, {}, {}, {},
                               ServerCreationPanelDetail::DoNothing(), StartFailedCancelKey);
        return;
    } catch (const ArgumentError& error) {
        // A listen address in the settings that is no address.
        WriteLogLine(PortMapping::ServerLogChannel, error.what());
        ShowConfirmationDialog(StartFailedTitleKey,
                               LocalizeText(StartFailedKey, {PortArgument, port}) + std::string(ErrorSeparator) +
                                   error.Text(),
                               {}, {}, {}, {}, ServerCreationPanelDetail::DoNothing(), StartFailedCancelKey);
        return;
    }
    const EndpointList target = ServerCreationPanelDetail::EndpointsOf(addresses);
    // Closing the window disposes this panel: keep what the join needs.
    Services services = services_;
    Action onCreate = onCreate_;
    Action onExit = onExit_;
    // From here on only the locals may be used, since members are gone with the panel. The
    // caller's create action becomes the on-connect callback and its exit action the on-abort one.
    WidgetRoot::Instance().CloseWindow();
    services.Connect(target, password, std::move(onCreate), std::move(onExit));
}

const TypeInfo& ServerCreationPanel::StaticType() {
    // The argument names must stand in the order of Create's parameters: widget, exit action,
    // create action.
    static const TypeInfo& info =
        TypeInfo::Describe<ServerCreationPanel>("ServerCreationPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ExitArgument, CreateArgument}, &ServerCreationPanel::Create);
    return info;
}

} // namespace Veltor::Common
