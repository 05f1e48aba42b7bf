#pragma once

// The window shown in place of the connection-failed one while a server of
// other content is being joined: the other content's title, version and
// icon (for the display scale), a switch button that relaunches this
// program into that content with the server's address, and abort. A switch
// that cannot be made falls back to the connection-failed window with its
// own reason.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class FrameCommandManager;
class FrameConnection;
class SpriteFrame;
class WidgetNode;
struct ExternalContentReference;
} // namespace Veltor

namespace Veltor::Common {

class ContentSwitchPanel final : public WidgetLogic {
public:
    static constexpr std::string_view SwitchButtonId = "SWITCH_BUTTON";
    // Optional.
    static constexpr std::string_view TitleLabelId = "MOD_TITLE";
    static constexpr std::string_view VersionLabelId = "MOD_VERSION";
    static constexpr std::string_view IconId = "MOD_ICON";
    static constexpr std::string_view ContainerId = "MOD_CONTAINER";

    // The relaunched program's argument that joins the server: this prefix,
    // then the endpoint's "host:port".
    static constexpr std::string_view LaunchPrefix = "Launch.Connect=";
    // The failure window's reason when the switch cannot be made.
    static constexpr std::string_view SwitchFailedKey = "notification-mod-switch-failed";

    // NullReferenceError for a missing abort or switch button or content
    // container, and without a shared external-content reference.
    ContentSwitchPanel(WidgetNode& widget, FrameCommandManager& manager, FrameConnection& connection,
                       JoinAction onAbort, JoinRetryAction onRetry);

    static std::unique_ptr<ContentSwitchPanel> Create(WidgetNode& widget, FrameCommandManager& manager,
                                                      FrameConnection& connection, const JoinAction& onAbort,
                                                      const JoinRetryAction& onRetry) {
        return std::make_unique<ContentSwitchPanel>(widget, manager, connection, onAbort, onRetry);
    }

    // The 3x icon above scale 2 when there is one, else the 2x icon above
    // scale 1 when there is one, else the 1x icon (none when absent).
    static std::shared_ptr<const SpriteFrame> IconForScale(const ExternalContentReference& reference, float scale);
    // A host name (letters, digits and inner '-' in dot-separated labels)
    // or an address literal, bracketed or not: what may follow the launch
    // prefix.
    static bool IsHostNameOrAddress(std::string_view host);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
