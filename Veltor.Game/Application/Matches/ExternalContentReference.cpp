#include "Veltor.Game/Application/Matches/ExternalContentReference.h"

#include "Veltor.Game/Application/ApplicationCore.h"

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

std::shared_ptr<const ExternalContentReference>& CurrentExternalContent() {
    static std::shared_ptr<const ExternalContentReference> reference;
    return reference;
}

void SetExternalContentSwitchHook(ExternalContentSwitchHook hook) { ExternalSwitchHook() = std::move(hook); }

bool SwitchToExternalContent(const ExternalContentReference& reference, const std::vector<std::string>& arguments,
                             const std::function<void()>& onFailure) {
    auto fail = [&] {
        if (onFailure) onFailure();
        return false;
    };
    if (reference.PackageId.empty() || reference.PackageId.front() == '-') return fail();
    std::vector<std::string> launch = {std::string(ApplicationCore::PackageKey) + "=" + reference.PackageId};
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument.front() == '-') return fail();
        launch.push_back(argument);
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return fail();
    if (const ExternalContentSwitchHook& hook = ExternalSwitchHook()) {
        if (hook(self.string(), launch)) return true;
        return fail();
    }
    return ApplicationCore::RelaunchWithPackage(self.string(), std::move(launch), nullptr, onFailure);
}

} // namespace Veltor
