// The lobby's start status, its texts, and the start request with its
// time-out.

#include "Veltor.Mods.Common/UI/Lobby/LobbyPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Network/StartCheck/RequestKey.h"
#include "Veltor.Game/Network/StartCheck/StartCheckCode.h"
#include "Veltor.Game/Network/StartCheck/StartCheckInput.h"
#include "Veltor.Game/Network/StartCheck/StartCheckReport.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

// Prefers the status of the loaded map object and falls back to the map's details when there is
// none. A map with neither counts as not available.
bool LobbyMapAvailable(const MapCacheEntry& map) {
    if (const MapEntry* record = map.MapObject()) return record->Status() == MapEntryStatus::Available;
    const std::shared_ptr<const MapEntryDetails> details = map.Details();
    return details != nullptr && details->Status == MapEntryDetails::AvailableStatus;
}

// The host's start command for a map: the request's name and number.
std::string LobbyStartCommandText(const RequestKey& key) {
    return std::string(LobbyCommandNames::StartGameForMap) + " " + key.ToParseForm();
}

} // namespace

// The result is kept until statusVersion_ moves, so whatever changes an input of this check has to
// raise the version, or the old status stays on show. currentMap_ must be set when there is no
// answer from the host.
StartCheckResult LobbyPanel::CurrentStartStatus() {
    if (cachedStatusVersion_ == statusVersion_) return cachedStatus_;
    StartCheckResult status = StartCheckResult::Ok();
    // An answer from the host takes precedence over the local evaluation, which only predicts what
    // the host would say.
    if (const std::optional<StartCheckReport>& answer = startTracker_.Answer()) {
        status = answer->ToResult();
    } else {
        // What the host checks for a start of its map: the local client's
        // right to start, the map test of a networked lobby, and spare
        // spawn points.
        const StartCheckInput input(manager_->GameSetup(), 0, LobbyHelpers::LocalClientIsAdmin(*manager_), !skirmish_,
                                    spawnPointsShort_);
        status = StartCheckResult::Evaluate(input).OrSix(LobbyMapAvailable(*currentMap_));
    }
    // Result and version are stored together; the version marks which state the result belongs to.
    cachedStatus_ = status;
    cachedStatusVersion_ = statusVersion_;
    return status;
}

// Does nothing unless the status is 0 and no request is pending, so repeated clicks send a single
// command. An answer with another code also blocks a new request for as long as the tracker holds
// it.
void LobbyPanel::RequestStart() {
    if (CurrentStartStatus().Code != 0 || startTracker_.Pending()) return;
    const std::optional<std::string>& mapId = manager_->GameSetup().GlobalSettings.MapId;
    // Checked before NewRequest, so that a map id that cannot go into the command never leaves a
    // request pending.
    if (!mapId || !RequestKey::IsValidName(*mapId)) return;
    const RequestKey key = startTracker_.NewRequest(*mapId);
    // The status code may be the same as before, but the button now has to show the waiting text.
    ++statusVersion_;
    // The time-out holds the panel weakly: it may come after the window
    // closed, or after a newer request replaced this one.
    QueueAfterDelay(StartTimeoutMs, [weak = std::weak_ptr<Life>(life_), number = key.Number()] {
        // The lock is held until the callback returns, so the life object cannot disappear during
        // OnStartTimeout. The number tells the tracker which request has run out.
        const std::shared_ptr<Life> life = weak.lock();
        if (life != nullptr && life->Panel != nullptr && !life->Disposed) life->Panel->OnStartTimeout(number);
    });
    // Sent last: the request is already recorded and its time-out queued when an answer can
    // arrive.
    manager_->IssueCommand(CommandRecord::CreateImmediate(LobbyStartCommandText(key)));
}

// The version moves only if something was cancelled. A time-out for request 4 that comes while
// request 5 is waiting leaves the button's text as it is.
void LobbyPanel::OnStartTimeout(int64_t number) {
    if (startTracker_.CancelNumber(number)) ++statusVersion_;
}

void LobbyPanel::ResetStartTracker() {
    if (startTracker_.Reset()) ++statusVersion_;
}

// Raises the version without asking whether an answer was dropped; at worst the status is worked
// out once more.
void LobbyPanel::OnStartNotice(int32_t clientIndex) {
    startTracker_.ClearAnswerOf(clientIndex);
    ++statusVersion_;
}

// The report is judged against the map the session has now. One that the tracker does not accept
// changes neither status nor text.
void LobbyPanel::OnStartNoticeForMap(const StartCheckReport& report) {
    const std::optional<std::string>& mapId = manager_->GameSetup().GlobalSettings.MapId;
    if (startTracker_.TryAccept(report, mapId.value_or(std::string()))) ++statusVersion_;
}

// The version moves even if the tracker had nothing to clear, because the local evaluation depends
// on the map too.
void LobbyPanel::OnStartMapChanged() {
    startTracker_.ClearExcept(manager_->GameSetup().GlobalSettings.MapId.value_or(std::string()));
    ++statusVersion_;
}

// The key holds everything the text is made from. The font is keyed by its address, so another
// font object leads to a new text even if it measures the same.
std::string LobbyPanel::StartButtonText(int32_t width, const LabelFace& font, const std::string& fallback) {
    // Whatever the status depends on moves the version on.
    return startButtonText_.Get(StartTextKey{statusVersion_, width, &font, fallback});
}

// Picks the text in a fixed order: a pending request, then a status that prevents the start, then
// the fallback when nothing does.
std::string LobbyPanel::MakeStartButtonText(int32_t width, const LabelFace& font, const std::string& fallback) {
    const TranslateFunction translate = [](std::string_view key, std::span<const MessageArgument> arguments) {
        return LocalizeText(key, arguments);
    };
    // Comes before the status, which can still be 0 while the host's answer is awaited and would
    // then give the fallback text.
    if (startTracker_.Pending()) return translate(StartWaitingKey, {});
    const StartCheckResult status = CurrentStartStatus();
    if (status.Code == 0) return fallback;
    const SessionInfo& session = manager_->GameSetup();
    // A client that has left, or has no name, gives an empty name instead of failing.
    const ClientNameFunction nameOf = [&session](int32_t index) {
        const SessionClient* client = session.ClientWithIndex(index);
        return client != nullptr ? client->Name.value_or(std::string()) : std::string();
    };
    return StartStatusText(status, std::max(0, width), font, nameOf, translate);
}

// Turns a status code into text using only its arguments. Codes about a client's map go through
// the pair helper, which can name the player and shorten the text; the others have one fixed text,
// whatever the width.
std::string LobbyPanel::StartStatusText(const StartCheckResult& status, int32_t width, const LabelFace& font,
                                        const ClientNameFunction& nameOf, const TranslateFunction& translate) {
    auto pair = [&](std::string_view longKey, std::string_view shortKey, std::span<const MessageArgument> extra = {}) {
        return StartStatusPairText(status, width, font, nameOf, translate, longKey, shortKey, extra);
    };
    switch (status.Code) {
    case 0: return std::string();
    case 1: return translate(StartNotAllowedKey, {});
    case 3: return translate(StartLockedKey, {});
    case 4:
    case 5:
    case 6: return translate(StartNotPreparedKey, {});
    case 7:
    case 8:
    case 9:
    case 18: return pair(StartMapNotReadyKey, StartMapNotReadyShortKey);
    case 10: {
        // A negative StatusB means there is no progress to show. With -1 the text is that of a map
        // not ready, with 40 it is the download text with 40 as its progress.
        if (status.StatusB < 0) return pair(StartMapNotReadyKey, StartMapNotReadyShortKey);
        const MessageArgument progress[] = {ProgressArgument, status.StatusB};
        return pair(StartDownloadingKey, StartDownloadingShortKey, progress);
    }
    case 11: return pair(StartFinishingKey, StartFinishingShortKey);
    case 12:
    case 13: return pair(StartMapUnusableKey, StartMapUnusableShortKey);
    case 14: return translate(StartSlotEmptyKey, {});
    case 15: return translate(StartNoPlayersKey, {});
    case 16: return translate(StartTooFewPlayersKey, {});
    case 17: return translate(StartBlockedKey, {});
    // Code 2 ends up here, as does any code not listed above.
    default: return translate(StartWaitingKey, {});
    }
}

// Builds the long text with the player's name and swaps it for a text with just a count when it is
// wider than the room. The count text is returned without being measured again.
std::string LobbyPanel::StartStatusPairText(const StartCheckResult& status, int32_t width, const LabelFace& font,
                                            const ClientNameFunction& nameOf, const TranslateFunction& translate,
                                            std::string_view longKey, std::string_view shortKey,
                                            std::span<const MessageArgument> extra) {
    const std::string name = status.ClientIndex < 0 ? std::string() : nameOf(status.ClientIndex);
    // Argument names and values alternate in this list, so extra has to come in such pairs as
    // well.
    std::vector<MessageArgument> arguments = {PlayerArgument, name};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::string text = translate(longKey, arguments);
    const int32_t room = std::max(width, 0);
    // OthersCount leaves out the named player. With 2 others the long form names one player and
    // adds 2, while the short form counts 3.
    if (status.OthersCount != 0) {
        const MessageArgument combined[] = {TextArgument, text, CountArgument, status.OthersCount};
        text = translate(StartAndOthersKey, combined);
        if (font.Measure(text).X > room) {
            const MessageArgument count[] = {CountArgument, status.OthersCount + 1};
            return translate(StartOthersCountKey, count);
        }
        return text;
    }
    if (font.Measure(text).X > room) {
        // Only the named player is concerned, so the count is 1. The extra arguments go along,
        // which keeps the download progress in the short text.
        std::vector<MessageArgument> count = {CountArgument, 1};
        count.insert(count.end(), extra.begin(), extra.end());
        return translate(shortKey, count);
    }
    return text;
}

} // namespace Veltor::Common
