/*
 * Reduces a replay block, a game record or a content manifest to a Needs value and tests it
 * against an Installation, which is two lookups that can be replaced. The overloads of
 * PromptForMissingContent all end in the one taking Needs, where a null pointer stands for an
 * entry that could not be read. Every refusal leaves through ShowNotice, so a false answer means
 * that a notice has been requested. The replay block overload alone adds a comparison of rules
 * digests after the others pass.
 */
#include "Veltor.Mods.Common/UI/Browsers/ReplayCompatibility.h"

#include "Veltor.Game/Content/Manifest/RulesDigest.h"
#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ContentMapCache.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Veltor::Common {

// The function-local static is built on first use and lives until the program ends, so the
// returned reference stays valid.
const DialogAction& ReplayCompatibility::DoNothing() {
    static const DialogAction action = [] {};
    return action;
}

bool ReplayCompatibility::ShowNotice(DialogAction cancelAction, std::string_view messageKey,
                                     const DialogArguments& messageArguments) {
    // An empty action is replaced here, so callers may pass none and the dialog still gets
    // something callable.
    ShowConfirmationDialog(TitleKey, messageKey, {}, messageArguments, {}, {},
                           cancelAction ? std::move(cancelAction) : DoNothing(), DismissKey);
    return false;
}

// MapStatus keeps the raw cache pointer of the content, so an Installation must not be used after
// that content is gone. The packages are looked up again at each FindManifest call.
ReplayCompatibility::Installation ReplayCompatibility::EngineInstallation(const ContentContext* content) {
    Installation installation;
    installation.FindManifest = [](std::string_view id) -> const ContentManifest* {
        const InstalledPackages* packages = ApplicationCore::Packages();
        return packages != nullptr ? packages->TryGet(id) : nullptr;
    };
    ContentMapCache* cache = content != nullptr ? content->MapCache() : nullptr;
    installation.MapStatus = [cache](std::string_view mapId) -> int32_t {
        // Any status other than 0 refuses the map, so -1 makes every map unavailable when there is
        // no cache.
        if (cache == nullptr) return -1;
        return cache->Get(mapId).Status;
    };
    return installation;
}

namespace ReplayCompatibilityDetail {

// Turns an empty text into none, which lets the checks tell a missing id or version by testing the
// optional.
std::optional<std::string> Present(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

} // namespace ReplayCompatibilityDetail

ReplayCompatibility::Needs ReplayCompatibility::Needs::Of(const GameRecord& game) {
    using ReplayCompatibilityDetail::Present;
    return Needs{Present(game.ContentId), Present(game.ContentVersion), game.MapId, game.MapName};
}

// Installed content is checked against itself: whatever its version text,
// it is the version it needs.
ReplayCompatibility::Needs ReplayCompatibility::Needs::Of(const ContentManifest& content) {
    return Needs{ReplayCompatibilityDetail::Present(content.Id()), content.Metadata().Version(), std::nullopt,
                 std::string()};
}

bool ReplayCompatibility::PromptForMissingContent(const ReplayInfoBlock* entry, const ContentContext* content,
                                                  DialogAction cancelAction) {
    std::unique_ptr<GameRecord> game;
    if (entry != nullptr) {
        try {
            game = GameRecord::FromText(entry->InfoText());
        } catch (const Error&) {
            game = nullptr;
        }
    }
    // The action is copied, not moved, because the rules check below may still need it. A null
    // entry leaves game null and is refused here, so entry can be dereferenced after this line.
    if (!PromptForMissingContent(game.get(), EngineInstallation(content), cancelAction)) return false;
    if (content != nullptr) {
        const std::optional<std::string> recorded = RulesDigest::RecordedIn(entry->Info());
        // A replay that records no digest passes; only a recorded digest that differs is refused.
        if (recorded && *recorded != content->RulesFilesDigest())
            return ShowNotice(std::move(cancelAction), OtherRulesKey, {});
    }
    return true;
}

bool ReplayCompatibility::PromptForMissingContent(const ContentManifest* entry, const ContentContext* content,
                                                  DialogAction cancelAction) {
    const std::optional<Needs> needs = entry != nullptr ? std::optional(Needs::Of(*entry)) : std::nullopt;
    // The pointer refers to the local needs, which outlives the call.
    return PromptForMissingContent(needs ? &*needs : nullptr, EngineInstallation(content), std::move(cancelAction));
}

bool ReplayCompatibility::PromptForMissingContent(const GameRecord* game, const Installation& installation,
                                                  DialogAction cancelAction) {
    const std::optional<Needs> needs = game != nullptr ? std::optional(Needs::Of(*game)) : std::nullopt;
    return PromptForMissingContent(needs ? &*needs : nullptr, installation, std::move(cancelAction));
}

bool ReplayCompatibility::PromptForMissingContent(const Needs* entry, const Installation& installation,
                                                  DialogAction cancelAction) {
    if (entry == nullptr) return ShowNotice(std::move(cancelAction), UnreadableKey, {});
    // The order decides which notice shows: a record with neither version nor id gets the one
    // about the version. Both optionals must be filled before they are dereferenced below.
    if (!entry->ContentVersion) return ShowNotice(std::move(cancelAction), NoVersionKey, {});
    if (!entry->ContentId) return ShowNotice(std::move(cancelAction), NoContentKey, {});
    const std::string& id = *entry->ContentId;
    const ContentManifest* manifest = installation.FindManifest ? installation.FindManifest(id) : nullptr;
    if (manifest == nullptr) return ShowNotice(std::move(cancelAction), NotInstalledKey, {ContentArgument, id});
    // Versions must match exactly as text: "1.0" does not satisfy a replay that names "1.0.0".
    if (manifest->Metadata().Version() != *entry->ContentVersion)
        return ShowNotice(std::move(cancelAction), OtherVersionKey, {VersionArgument, *entry->ContentVersion});
    if (entry->MapId) {
        const int32_t status = installation.MapStatus ? installation.MapStatus(*entry->MapId) : -1;
        if (status != 0) return ShowNotice(std::move(cancelAction), MapUnavailableKey, {MapArgument, entry->MapTitle});
    }
    return true;
}

} // namespace Veltor::Common
