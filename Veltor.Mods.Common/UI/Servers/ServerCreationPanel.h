#pragma once

// The window in which the player hosts a multiplayer game: the server's
// name, listen port and password, whether it is advertised online, and the
// map (a preview, and the map chooser). A notice line tells whether the game
// is advertised and how the port forwarding stands. Create stores the
// choices in the server settings and writes them, starts the game host and
// joins it through the connecting window; a host that cannot listen shows
// why and leaves the window open. The password is never logged.
// Game thread only.

#include "Veltor.Game/Network/Sockets/PortMapping.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EndpointList;
class MapCacheEntry;
class ServerSettingsSection;
class UserSettings;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class MapChooserSource;
class MapPreviewServices;
class TextInputControl;
class TextLabelControl;

class ServerCreationPanel final : public WidgetLogic {
public:
    using Action = std::function<void()>;

    // What the panel reaches outside its window; Create fills it from the
    // loaded content and the engine.
    struct Services {
        UserSettings* Settings = nullptr;
        MapChooserSource* Maps = nullptr;
        MapPreviewServices* Preview = nullptr;
        // The map cache's refresh.
        Action RefreshMaps;
        // Starts the host; its listen addresses.
        std::function<std::vector<std::string>(const ServerSettingsSection&)> StartHost;
        // Joins the target with the password: on-connect, on-abort.
        std::function<void(const EndpointList&, const std::string&, Action, Action)> Connect;
        std::function<PortMappingStatus()> PortStatus;
    };

    static constexpr std::string_view PreviewContainerId = "MAP_PREVIEW_ROOT";
    static constexpr std::string_view PreviewTemplateId = "MAP_PREVIEW";
    static constexpr std::string_view ChooserWindowId = "MAPCHOOSER_PANEL";
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";
    static constexpr std::string_view CreateButtonId = "CREATE_BUTTON";
    static constexpr std::string_view MapButtonId = "MAP_BUTTON";
    static constexpr std::string_view NameInputId = "SERVER_NAME";
    static constexpr std::string_view PortInputId = "LISTEN_PORT";
    static constexpr std::string_view AdvertiseToggleId = "ADVERTISE_CHECKBOX";
    static constexpr std::string_view PasswordInputId = "PASSWORD";
    static constexpr std::string_view NoticeLabelIds[3] = {"NOTICE_LABEL_A", "NOTICE_LABEL_B", "NOTICE_LABEL_C"};
    // Advertised with the forwarding not running or searching; advertised
    // with a router found; not advertised (with two children shown while
    // the forwarding is not running).
    static constexpr std::string_view NoticePanelIds[3] = {"NOTICES_FORWARDING", "NOTICES_ROUTER", "NOTICES_LOCAL"};
    static constexpr std::string_view LocalNoticeChildIds[2] = {"LOCAL_HINT_A", "LOCAL_HINT_B"};

    static constexpr std::string_view ExitArgument = "onExit";
    static constexpr std::string_view CreateArgument = "openLobby";

    static constexpr std::string_view AdvertisedKey = "label-server-advertised";
    static constexpr std::string_view NoticeSeparator = " ";
    // By forwarding status: a router found, searching, anything else.
    static constexpr std::string_view ForwardingKeys[3] = {"label-forwarding-router", "label-forwarding-searching",
                                                           "label-forwarding-off"};
    static constexpr std::string_view ForwardingColourNames[3] = {"NoticeInfoColor", "NoticeWaitColor",
                                                                  "NoticeWarningColor"};
    static constexpr std::string_view ForwardingTailKey = "label-forwarding-tail";
    static constexpr std::string_view LocalOnlyKey = "label-server-local-only";

    static constexpr std::string_view StartFailedTitleKey = "dialog-server-failed-title";
    static constexpr std::string_view StartFailedKey = "dialog-server-failed-port";
    static constexpr std::string_view PortArgument = "port";
    static constexpr std::string_view ErrorSeparator = " ";
    static constexpr std::string_view PortInUseKey = "dialog-server-port-in-use";
    static constexpr std::string_view OtherErrorKey = "dialog-server-error";
    static constexpr std::string_view ErrorMessageArgument = "message";
    static constexpr std::string_view CodeArgument = "code";
    static constexpr std::string_view StartFailedCancelKey = "button-back";

    static constexpr int32_t DefaultPort = 1234;
    // The class of the maps the content ships, which the chooser opens on.
    static constexpr int32_t ShippedMapClass = 1;
    // The set-up flags the preview shows a chosen map with.
    static constexpr int32_t PreviewFlags = 2;

    // The lookup error for a missing preview container, back or create
    // button, name or port input, or advertise toggle.
    ServerCreationPanel(WidgetNode& widget, Services services, Action onExit, Action onCreate);
    ~ServerCreationPanel() override;
    ServerCreationPanel(const ServerCreationPanel&) = delete;
    ServerCreationPanel& operator=(const ServerCreationPanel&) = delete;

    // InvalidOperationError without loaded content or its map cache.
    static std::unique_ptr<ServerCreationPanel> Create(WidgetNode& widget, const Action& onExit,
                                                       const Action& onCreate);

    // The three notice labels for the advertise choice and the forwarding
    // status, then the window's layout; nothing when a label is missing.
    void UpdateNotices();
    // Nothing for a map that is not here; else stores and writes the
    // settings, starts the host and joins it.
    void CreateAndJoin();
    // A port in decimal (white space and a sign allowed) from 1 to 65535;
    // DefaultPort for anything else, so that a host never listens on a
    // port it was not given.
    static int32_t ParsePort(std::string_view text);
    // The text shown when the host could not start on the port.
    static std::string StartFailureText(int32_t port, const std::string& message, int32_t code);

    MapCacheEntry& SelectedMap() const noexcept { return *selectedMap_; }
    bool AdvertiseOnline() const noexcept { return advertiseOnline_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Owned;
    void OpenMapChooser();
    void SelectMap(const std::string& uid);
    PortMappingStatus Status() const;

    WidgetNode* widget_;
    Services services_;
    std::shared_ptr<Owned> owned_;
    TextLabelControl* noticeLabels_[3] = {nullptr, nullptr, nullptr};
    std::string noticeTexts_[3];
    // The right edge of the notice line as the layout made it; the third
    // part ends there.
    std::optional<int32_t> noticeRight_;
    Action onCreate_;
    Action onExit_;
    MapCacheEntry* selectedMap_ = nullptr;
    bool advertiseOnline_ = true;
    TextInputControl* nameInput_ = nullptr;
    TextInputControl* portInput_ = nullptr;
    TextInputControl* passwordInput_ = nullptr;
    std::function<void()> chooserExit_;
    std::function<void(const std::optional<std::string>&)> chooserSelect_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
