/*
 * Decides whether a recorded game can be played with the content at hand, and tells the user why
 * when it can't. The overload that takes a replay entry parses its text into a game record, builds
 * an Installation from the running engine and passes both to the second overload. That one runs
 * its checks in a fixed order and stops at the first that fails, so at most one notice is shown. A
 * false result means a notice was opened and the cancel action went to its dialog; on true the
 * cancel action is dropped without being run.
 */
#include "Veltor.Mods.Common/UI/ReplayCompatibility.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/InstalledPackages.h"
#include "Veltor.Game/Content/KeyedTextEntry.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Network/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include <memory>
#include <string>
#include <utility>

namespace Veltor::Common {

// One shared action with an empty body, so that the dialog is handed something callable even when
// the caller passed an empty action.
const DialogAction& ReplayCompatibility::DoNothing() {
    static const DialogAction action = [] {};
    return action;
}

// Returns false whatever happens in the dialog, which lets each failed check show its notice and
// report the failure in one return statement.
bool ReplayCompatibility::ShowNotice(DialogAction cancelAction, std::string_view messageKey,
                                     const DialogArguments& messageArguments) {
    ShowConfirmationDialog(TitleKey, messageKey, {}, messageArguments, {}, {},
                           cancelAction ? std::move(cancelAction) : DoNothing(), DismissKey);
    return false;
}

ReplayCompatibility::Installation ReplayCompatibility::EngineInstallation(const ContentContext* content) {
    Installation installation;
    installation.FindManifest = [](std::string_view id) -> const ContentManifest* {
        const InstalledPackages* packages = ApplicationCore::Packages();
        return packages != nullptr ? packages->TryGet(id) : nullptr;
    };
    // The cache pointer is taken once and captured, whereas the packages are asked for on each
    // lookup. The returned Installation must therefore not be used after the content's map cache
    // is gone.
    ContentMapCache* cache = content != nullptr ? content->MapCache() : nullptr;
    installation.MapStatus = [cache](std::string_view mapId) -> int32_t {
        // Without a cache the status is -1, which the caller treats like any other value but 0:
        // the map is unavailable.
        if (cache == nullptr) return -1;
        return cache->Get(mapId).Status;
    };
    return installation;
}

bool ReplayCompatibility::PromptForMissingContent(const ReplayInfoBlock* entry, const ContentContext* content,
                                                  DialogAction cancelAction) {
    std::unique_ptr<GameRecord> game;
    if (entry != nullptr) {
        try {
            // A text that can't be parsed ends as a null record, the same as a null entry, and
            // both lead to the unreadable notice. Exceptions not derived from Error still pass
            // through.
            game = GameRecord::FromText(entry->InfoText());
        } catch (const Error&) {
            game = nullptr;
        }
    }
    return PromptForMissingContent(game.get(), EngineInstallation(content), std::move(cancelAction));
}

bool ReplayCompatibility::PromptForMissingContent(const GameRecord* game, const Installation& installation,
                                                  DialogAction cancelAction) {
    if (game == nullptr) return ShowNotice(std::move(cancelAction), UnreadableKey, {});
    // The record keeps absent texts as empty ones.
    if (game->ContentVersion.empty()) return ShowNotice(std::move(cancelAction), NoVersionKey, {});
    if (game->ContentId.empty()) return ShowNotice(std::move(cancelAction), NoContentKey, {});
    const ContentManifest* manifest = installation.FindManifest ? installation.FindManifest(game->ContentId) : nullptr;
    if (manifest == nullptr)
        return ShowNotice(std::move(cancelAction), NotInstalledKey, {ContentArgument, game->ContentId});
    // The versions must be equal: newer installed content is refused just as older content is.
    if (manifest->Metadata().Version() != game->ContentVersion)
        return ShowNotice(std::move(cancelAction), OtherVersionKey, {VersionArgument, game->ContentVersion});
    // The map is asked for only once content and version match. An empty MapStatus function counts
    // as -1, just as an empty FindManifest counts as not installed.
    const int32_t status = installation.MapStatus ? installation.MapStatus(game->MapId) : -1;
    if (status != 0) return ShowNotice(std::move(cancelAction), MapUnavailableKey, {MapArgument, game->MapName});
    return true;
}

} // namespace Veltor::Common
