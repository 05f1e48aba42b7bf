/*
 * Records the three settings a launch is prepared with, compares them with a run's settings later,
 * and marks a context as spent.
 */
#include "Veltor.Game/Application/Launch/LaunchContext.h"

#include "Veltor.Game/Content/HostOptions/PreparedContent.h"

#include "Veltor.Game/Settings/UserSettings.h"

namespace Veltor {

LaunchPreparation LaunchPreparation::Record(const UserSettings& settings) {
    LaunchPreparation preparation;
    preparation.ContentProfile = settings.Game.ContentProfile;
    preparation.LobbyTitle = settings.Server.LobbyTitle;
    preparation.GlProfile = settings.Graphics.GlProfile;
    return preparation;
}

LaunchPreparation LaunchPreparation::RecordDefaults() {
    LaunchPreparation preparation;
    preparation.ContentProfile = GameSettings().ContentProfile;
    preparation.LobbyTitle = ServerSettingsSection().LobbyTitle;
    preparation.GlProfile = GraphicsSettings().GlProfile;
    return preparation;
}

// Compares the recorded values only; the two statuses are left to IsReady().
bool LaunchPreparation::Matches(const UserSettings& settings) const {
    return ContentProfile == settings.Game.ContentProfile && LobbyTitle == settings.Server.LobbyTitle &&
           GlProfile == settings.Graphics.GlProfile;
}

std::optional<LaunchPreparation> LaunchContext::Preparation() const {
    // Release() does not clear preparation_ itself, so this check is what hides it afterwards.
    if (Released()) return std::nullopt;
    return preparation_;
}

void LaunchContext::Release() noexcept {
    // Set before the content is dropped, so a thread that sees the content removed by this call
    // also sees Released() as true.
    released_.store(true, std::memory_order_release);
    // Options it still holds are disposed with it.
    prepared_.store(nullptr);
}

} // namespace Veltor
