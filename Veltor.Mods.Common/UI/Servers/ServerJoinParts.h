#pragma once

// What the server-join windows (connecting, connection failed, content
// switch, direct connect) share: their window ids, the names of their
// window arguments and shared children, their action types and the lookup
// of a required child.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Veltor::Common {

// A parameterless action of the caller; an empty one is absent.
using JoinAction = std::function<void()>;
// Joins again with the password it is given.
using JoinRetryAction = std::function<void(const std::string& password)>;

struct ServerJoinIds {
    static constexpr std::string_view ConnectingWindow = "CONNECTING_PANEL";
    static constexpr std::string_view ConnectionFailedWindow = "CONNECTIONFAILED_PANEL";
    static constexpr std::string_view ContentSwitchWindow = "CONNECTION_SWITCHMOD_PANEL";

    // Window arguments. Target holds an EndpointList and also names the
    // connecting text's argument; the actions are JoinAction values (an
    // empty one is absent) and Retry a JoinRetryAction; Manager a
    // FrameCommandManager*, Connection a FrameConnection*, Password a text.
    static constexpr std::string_view Target = "endpoint";
    static constexpr std::string_view OnConnect = "onConnect";
    static constexpr std::string_view OnAbort = "onAbort";
    static constexpr std::string_view OnQuit = "onQuit";
    static constexpr std::string_view OnRetry = "onRetry";
    static constexpr std::string_view Manager = "orderManager";
    static constexpr std::string_view Connection = "connection";
    static constexpr std::string_view Password = "password";

    // Children of more than one window.
    static constexpr std::string_view AbortButton = "ABORT_BUTTON";
    static constexpr std::string_view TitleLabel = "CONNECTING_TITLE";
    static constexpr std::string_view DescriptionLabel = "CONNECTING_DESC";
    static constexpr std::string_view BackButton = "BACK_BUTTON";
};

// The child of that id, which must be a T: NullReferenceError naming the
// window and the id otherwise.
template <class T>
T& RequireJoinChild(WidgetNode& window, std::string_view id) {
    T* child = window.GetById<T>(id);
    if (child == nullptr)
        throw NullReferenceError(
            fmt::format("The window {} has no {} '{}'.", window.Label(), T::StaticType().Name(), id));
    return *child;
}

} // namespace Veltor::Common
