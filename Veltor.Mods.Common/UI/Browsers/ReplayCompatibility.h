#pragma once

// The check before a replay plays, and before the load screen remembers
// content named at start-up: the entry must name content and a version,
// that content must be installed in that version, and a replay's map must
// be available. The first check that fails shows a notice saying why and
// the answer is false; the notice's one button runs the cancel action (the
// shared do-nothing action when none is given).

#include "Veltor.Mods.Common/UI/StandardDialogs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class ContentContext;
class ContentManifest;
class GameRecord;
class ReplayInfoBlock;
} // namespace Veltor

namespace Veltor::Common {

class ReplayCompatibility {
public:
    static constexpr std::string_view TitleKey = "replay-check-title";
    static constexpr std::string_view DismissKey = "replay-check-dismiss";
    // No entry: a replay without a readable record, or content not found.
    static constexpr std::string_view UnreadableKey = "replay-check-unreadable";
    static constexpr std::string_view NoVersionKey = "replay-check-no-version";
    static constexpr std::string_view NoContentKey = "replay-check-no-content";
    // Argument ContentArgument: the content's id.
    static constexpr std::string_view NotInstalledKey = "replay-check-not-installed";
    // Argument VersionArgument: the replay's version.
    static constexpr std::string_view OtherVersionKey = "replay-check-other-version";
    // Argument MapArgument: the map's title.
    static constexpr std::string_view MapUnavailableKey = "replay-check-map-unavailable";
    // A replay recorded on rules other than the running content's.
    static constexpr std::string_view OtherRulesKey = "replay-check-other-rules";
    static constexpr std::string_view ContentArgument = "content";
    static constexpr std::string_view VersionArgument = "version";
    static constexpr std::string_view MapArgument = "map";

    // What the check reads of the installation.
    struct Installation {
        // The installed manifest of an id; null when it is not installed.
        std::function<const ContentManifest*(std::string_view id)> FindManifest;
        // The availability status of a map id (0: available).
        std::function<int32_t(std::string_view mapId)> MapStatus;
    };

    // What an entry needs of the installation. A replay's record needs the
    // content and version it was made with and its map; content named at
    // start-up needs only itself.
    struct Needs {
        std::optional<std::string> ContentId;
        std::optional<std::string> ContentVersion;
        // None: no map to check.
        std::optional<std::string> MapId;
        std::string MapTitle;

        // The record keeps absent texts as empty ones.
        static Needs Of(const GameRecord& game);
        static Needs Of(const ContentManifest& content);
    };

    // The running engine's installation: its installed packages and the
    // content's map cache (no cache: every map counts as unavailable).
    static Installation EngineInstallation(const ContentContext* content);

    // The checks in order; a null entry fails the first.
    static bool PromptForMissingContent(const Needs* entry, const Installation& installation,
                                        DialogAction cancelAction);
    // The same over the running engine's installation (content is not
    // read). The replay's match record is read from the block; a block
    // without a readable record counts as no entry. A replay that passes
    // them and was recorded on other rules than the content's (see
    // RulesDigest) is refused last.
    static bool PromptForMissingContent(const ReplayInfoBlock* entry, const ContentContext* content,
                                        DialogAction cancelAction);
    static bool PromptForMissingContent(const ContentManifest* entry, const ContentContext* content,
                                        DialogAction cancelAction);
    static bool PromptForMissingContent(const GameRecord* game, const Installation& installation,
                                        DialogAction cancelAction);

    // Shows the notice and answers false.
    static bool ShowNotice(DialogAction cancelAction, std::string_view messageKey,
                           const DialogArguments& messageArguments);

    static const DialogAction& DoNothing();
};

} // namespace Veltor::Common
