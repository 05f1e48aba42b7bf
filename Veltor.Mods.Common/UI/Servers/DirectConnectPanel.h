#pragma once

// The window in which the player types a server's host and port and joins
// it. The last server joined this way is kept in the player settings and
// pre-filled; opened with an endpoint (a launch argument), the window joins
// it on the next tick and stays hidden meanwhile. An abort of the join
// comes back to this window.

#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Servers/ServerJoinParts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class TextInputControl;

class DirectConnectPanel final : public WidgetLogic {
public:
    static constexpr std::string_view HostInputId = "SERVER_ADDRESS";
    static constexpr std::string_view PortInputId = "PORT";
    static constexpr std::string_view JoinButtonId = "JOIN_BUTTON";
    // Window arguments besides the two actions: the endpoint to join at
    // once, a std::optional<EndpointList> (an empty one for none).
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view OnConnectedArgument = "onConnected";
    static constexpr std::string_view EndpointArgument = "directEndpoint";

    static constexpr std::string_view DefaultHost = "127.0.0.1";
    static constexpr std::string_view DefaultPort = "1234";
    static constexpr int32_t FallbackPort = 1234;

    // NullReferenceError for a missing host or port input, join or back
    // button.
    DirectConnectPanel(WidgetNode& widget, JoinAction onExit, JoinAction onConnected,
                       std::optional<EndpointList> endpoint);
    ~DirectConnectPanel() override;
    DirectConnectPanel(const DirectConnectPanel&) = delete;
    DirectConnectPanel& operator=(const DirectConnectPanel&) = delete;

    static std::unique_ptr<DirectConnectPanel> Create(WidgetNode& widget, const JoinAction& onExit,
                                                      const JoinAction& onConnected,
                                                      const std::optional<EndpointList>& endpoint) {
        return std::make_unique<DirectConnectPanel>(widget, onExit, onConnected, endpoint);
    }

    // The host and port texts a last-server text pre-fills: the parts
    // before and after its last ':', or the two defaults without one.
    static std::pair<std::string, std::string> SplitLastServer(std::string_view lastServer);
    // The port of a port text in integer syntax (white space and a sign
    // allowed); FallbackPort for one that does not parse or lies outside
    // 1..65535, so that every text gives a port an endpoint takes.
    static int32_t PortOrFallback(std::string_view text);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Join();

    JoinAction onConnected_;
    TextInputControl* host_;
    TextInputControl* port_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
