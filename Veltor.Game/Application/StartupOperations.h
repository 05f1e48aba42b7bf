#pragma once

// What a load screen's start decision may ask of the engine once the
// content is set up. EngineStartupOperations does it with the application
// core; tests record the calls.

#include "Veltor.Game/Network/Sockets/EndpointList.h"

#include <string>
#include <string_view>

namespace Veltor {

class ContentManifest;
class LaunchArguments;

class StartupOperations {
public:
    virtual ~StartupOperations() = default;

    // Clears what the previous screen left: queued input, music, open
    // windows.
    virtual void Prepare() = 0;
    // Joins the game a join text or server address names.
    virtual void DirectConnect(const std::string& text) = 0;
    // Whether a match start is already under way (a connection or a replay
    // replaced the local game).
    virtual bool StartUnderWay() = 0;
    // The menus over the shell map.
    virtual void ShowMenuWorld() = 0;
    virtual void Connect(const EndpointList& target) = 0;
    // Plays a recorded match from its file.
    virtual void OpenFile(const std::string& path) = 0;
    // The installed content of that id; null or an error when there is
    // none.
    virtual const ContentManifest* FindInstalledContent(const std::string& contentId) = 0;
    virtual bool IsInstalled(const std::string& contentId) = 0;
    // Keeps the content id for the next start.
    virtual void RememberContent(const std::string& contentId) = 0;
    // Sets the other content up with the same launch arguments.
    virtual void SwitchContent(const std::string& contentId, const LaunchArguments& arguments) = 0;
    // A fact of the platform by key (PlatformKey); empty when unknown.
    virtual std::string PlatformQuery(std::string_view key) = 0;

    static constexpr std::string_view PlatformKey = "system";
};

} // namespace Veltor
