#pragma once

// The check before starting with content named from outside (a launch
// argument): the content must be found and installed. When it is not, a
// notice says so and the answer is false; its button runs the callback
// (none: it only closes the notice).

#include <functional>
#include <string>
#include <string_view>

namespace Veltor {
class ContentManifest;
class InstalledPackageCatalog;
} // namespace Veltor

namespace Veltor::Common {

struct MissingContentKeys {
    static constexpr std::string_view Title = "missing-content-title";
    static constexpr std::string_view NotFound = "missing-content-not-found";
    // Argument ContentArgument: the content's id.
    static constexpr std::string_view NotInstalled = "missing-content-not-installed";
    static constexpr std::string_view Dismiss = "missing-content-dismiss";
    static constexpr std::string_view ContentArgument = "content";
};

// True when content is installed in the catalogue; the running content's id
// is not needed for the check.
bool PromptForMissingContent(const ContentManifest* content, const std::string& runningId,
                             const InstalledPackageCatalog* installed, std::function<void()> onDismissed);

} // namespace Veltor::Common
