/*
 * Answers the engine commands from the application core's static state and the user settings. The
 * one thing it stores itself is the package of a pending content switch, which
 * RememberContentSwitch sets and TakeContentSwitch hands out and clears. Where no content or no
 * settings are loaded, the answers keep their default values instead of failing.
 */
#include "Veltor.Game/Application/Matches/CoreCommandHost.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/Matches/ExternalContentReference.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Text/TextFormatting.h"

namespace Veltor {

void CoreCommandHost::LobbyChanged() { ApplicationCore::ManagerEvent().Raise(CurrentFrameCommandManager()); }

void CoreCommandHost::StartGameOnMap(const std::string& mapId) { ApplicationCore::StartMap(mapId, WorldKind::Match); }

void CoreCommandHost::ReturnToShellMap() { ApplicationCore::LoadShellMap(); }

// Builds the key of each installed package and compares it with the host's, so the key is never
// split apart. The first match sets both the pending id and the shared reference the windows read.
// Without a match neither changes, so an earlier pending switch stays.
bool CoreCommandHost::RememberContentSwitch(const std::string& knownContentKey) {
    InstalledPackages* packages = ApplicationCore::Packages();
    if (packages == nullptr) return false;
    for (const std::string& id : packages->Ids()) {
        const ContentManifest& manifest = packages->Get(id);
        if (JoinWithSeparator(id, manifest.Metadata().Version()) != knownContentKey) continue;
        pendingSwitch_ = id;
        // The join's windows offer the switch to the host's content.
        auto reference = std::make_shared<ExternalContentReference>();
        reference->PackageId = id;
        reference->Title = manifest.Metadata().PrimaryText();
        // A package without a title is shown by its id, so the window has something to name.
        if (reference->Title.empty()) reference->Title = id;
        reference->Version = manifest.Metadata().Version();
        CurrentExternalContent() = std::move(reference);
        return true;
    }
    return false;
}

std::optional<std::string> CoreCommandHost::TakeContentSwitch() {
    std::optional<std::string> id = std::move(pendingSwitch_);
    // Moving from an optional leaves it holding a moved-from string, so without the reset the next
    // call would return a value instead of none.
    pendingSwitch_.reset();
    return id;
}

EngineCommandHost::LocalContent CoreCommandHost::CurrentContent() const {
    LocalContent local;
    // All three values are filled together or not at all, because the version needs the manifest.
    if (ContentContext* content = ApplicationCore::Content(); content != nullptr && content->Manifest() != nullptr) {
        local.ContentId = content->PackageId();
        local.ContentVersion = content->Manifest()->Metadata().Version();
        local.ContentKey = content->Storage();
    }
    return local;
}

EngineCommandHost::PlayerIdentity CoreCommandHost::CurrentPlayer() const {
    PlayerIdentity player;
    // The password typed for this join: without it a password server turns
    // away every player, its own host among them.
    player.HostPassword = CoreState().LastPassword;
    if (!HasSettings()) return player;
    const PlayerSettings& settings = CurrentSettings().Player;
    player.Name = settings.Name;
    // The colour's bits travel in a signed number, so an opaque colour is negative: 0xFF0000FF
    // becomes -16776961.
    player.PreferredValue = static_cast<int32_t>(settings.Colour.Argb);
    return player;
}

void CoreCommandHost::StorePlayerName(const std::string& name) {
    // Without settings there is nowhere to keep the name, and it is dropped.
    if (!HasSettings()) return;
    CurrentSettings().Player.Name = name;
    CurrentSettings().Save();
}

std::optional<std::string> CoreCommandHost::AnswerChallenge(std::string_view) { return std::nullopt; }

} // namespace Veltor
