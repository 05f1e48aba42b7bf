#pragma once

// The start-up operations of the running engine: the application core's
// starts and the current match's connection.

#include "Veltor.Game/Application/StartupOperations.h"

#include <functional>
#include <string>

namespace Veltor {

class EngineStartupOperations final : public StartupOperations {
public:
    void Prepare() override;
    // A text that names no server is logged and left.
    void DirectConnect(const std::string& text) override;
    bool StartUnderWay() override;
    void ShowMenuWorld() override;
    void Connect(const EndpointList& target) override;
    void OpenFile(const std::string& path) override;
    // The content the next start loads (the game settings' Mod), saved.
    // InvalidOperationError before the installed packages are known.
    const ContentManifest* FindInstalledContent(const std::string& contentId) override;
    bool IsInstalled(const std::string& contentId) override;
    void RememberContent(const std::string& contentId) override;
    // On the next logic step: the set-up tears down the content whose load
    // screen asks for the switch.
    void SwitchContent(const std::string& contentId, const LaunchArguments& arguments) override;
    // The content switch of a running program: on the next logic step the
    // content is set up again in this process (what was loaded is torn
    // down) with these launch words, and the menu world shown unless the
    // words start something else (a join, a replay). A set-up that fails
    // is logged and runs onFailure, which must not count on the windows or
    // the match of the old content: they are gone.
    static void SetUpContentNextTick(const std::string& contentId, const LaunchArguments& arguments,
                                     std::function<void()> onFailure);
    // The same, at once: for a caller that is already past the tick.
    static void SetUpContent(const std::string& contentId, const LaunchArguments& arguments,
                             const std::function<void()>& onFailure);
    // PlatformKey: the operating system's name and release.
    std::string PlatformQuery(std::string_view key) override;
};

} // namespace Veltor
