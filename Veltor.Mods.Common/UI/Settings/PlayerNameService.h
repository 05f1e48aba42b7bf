#pragma once

// Where the platform offers the player's name from its own account (a
// store's or a launcher's): asked once by the first-run prompt, it answers
// later, on the game thread, with the name it holds. Linux has no such
// service, so nothing is installed by default.

#include <functional>
#include <string>

namespace Veltor {
class ContentManifest;
}

namespace Veltor::Common {

class PlayerNameService {
public:
    using NameCallback = std::function<void(const std::string& name)>;
    using Lookup = std::function<PlayerNameService*(const ContentManifest& manifest)>;

    virtual ~PlayerNameService() = default;
    // The callback runs on the game thread, at most once.
    virtual void RequestName(NameCallback callback) = 0;

    // The service for the content, or null where the platform has none.
    static PlayerNameService* For(const ContentManifest& manifest);
    // Replaces the lookup (an empty one finds nothing).
    static void InstallLookup(Lookup lookup);

protected:
    PlayerNameService() = default;
};

} // namespace Veltor::Common
