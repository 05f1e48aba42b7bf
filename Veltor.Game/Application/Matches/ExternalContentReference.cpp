/*
 * Holds the shared reference to a host's content and carries out the switch to it.
 * SwitchToExternalContent first checks the package id and the arguments, then takes one of two
 * routes: an installed hook decides alone, or the content is queued to be set up in this process.
 * A true result from the second route means that the set-up was queued, not that it has finished.
 */
#include "Veltor.Game/Application/Matches/ExternalContentReference.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/EngineStartupOperations.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace Veltor {

namespace {

ExternalContentSwitchHook& ExternalSwitchHook() {
    static ExternalContentSwitchHook hook;
    return hook;
}

} // namespace

// Callers get the slot itself, so they assign to it to publish a reference and reset it to clear
// it.
std::shared_ptr<const ExternalContentReference>& CurrentExternalContent() {
    static std::shared_ptr<const ExternalContentReference> reference;
    return reference;
}

void SetExternalContentSwitchHook(ExternalContentSwitchHook hook) { ExternalSwitchHook() = std::move(hook); }

bool SwitchToExternalContent(const ExternalContentReference& reference, const std::vector<std::string>& arguments,
                             const std::function<void()>& onFailure) {
    // Each refusal returns through here, so onFailure runs once and the result is false.
    auto fail = [&] {
        if (onFailure) onFailure();
        return false;
    };
    if (reference.PackageId.empty() || reference.PackageId.front() == '-') return fail();
    // The package word comes first and the given arguments follow in their order.
    std::vector<std::string> launch = {std::string(ApplicationCore::PackageKey) + "=" + reference.PackageId};
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument.front() == '-') return fail();
        launch.push_back(argument);
    }
    if (const ExternalContentSwitchHook& hook = ExternalSwitchHook()) {
        std::error_code error;
        // On Linux this link names the running executable; the error code turns a failed read into
        // a refusal instead of an exception.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return fail();
        if (hook(self.string(), launch)) return true;
        return fail();
    }
    // Content this program has: set up in place, with the words this run
    // was started with (its folders and settings) and the given ones.
    const InstalledPackages* packages = ApplicationCore::Packages();
    if (packages == nullptr || !packages->Contains(reference.PackageId)) return fail();
    // The clone lets the words be changed without altering the launch words kept in the settings.
    LaunchArguments words = HasSettings() ? CurrentSettings().Launch().Clone() : LaunchArguments();
    words.Set(std::string(ApplicationCore::PackageKey), reference.PackageId);
    for (const std::string& argument : arguments) {
        // The split is at the first '=', so a value may hold more of them: "a=b=c" sets a to
        // "b=c".
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) return fail();
        words.Set(argument.substr(0, equals), argument.substr(equals + 1));
    }
    CurrentExternalContent().reset();
    // The old content's windows are gone when a set-up fails, and with them
    // what onFailure would reopen: the menu of the content that ran comes
    // back instead.
    std::string running = ApplicationCore::Content() != nullptr ? ApplicationCore::Content()->PackageId() : "";
    // The callback runs after this function has returned, so it holds its own copies of the id and
    // the words. The second set-up gets no callback, so a failure there does not start another
    // attempt.
    EngineStartupOperations::SetUpContentNextTick(reference.PackageId, words, [running, words] {
        if (!running.empty()) EngineStartupOperations::SetUpContentNextTick(running, words, nullptr);
    });
    return true;
}

} // namespace Veltor
