// The record of the match the host starts.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"

#include <chrono>

namespace Veltor {

// Builds the whole record before it replaces gameInfo_, with the lobby locked so that settings and
// clients belong to the same moment.
void Server::RecordGameInfo() {
    std::lock_guard lock(lobbyLock_);
    const SessionGlobalSettings& global = lobbyInfo_.GlobalSettings;
    auto record = std::make_unique<GameRecord>();
    record->ContentId = content_.ContentId.value_or(std::string());
    record->ContentVersion = content_.ContentVersion.value_or(std::string());
    record->SourcePartA = global.KeyId;
    record->SourcePartB = global.KeyName;
    record->MapId = global.MapId.value_or(std::string());
    std::optional<std::string> title;
    if (content_.MapTitleOf && !record->MapId.empty()) title = content_.MapTitleOf(record->MapId);
    // Without a title the map's id serves as its name, and without an id both stay empty.
    record->MapName = title.value_or(record->MapId);
    // Fractions of a second are cut off, not rounded: 12:00:07.9 becomes 12:00:07.
    record->StartTime = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (const PlayerOutcome& outcome : playerOutcomes_) {
        auto player = std::make_shared<PlayerRecord>();
        player->ClientIndex = outcome.ClientIndex;
        player->Team = outcome.Team;
        // An outcome whose client is no longer in the lobby is still recorded, with its index and
        // team only.
        if (const SessionClient* client = lobbyInfo_.ClientWithIndex(outcome.ClientIndex)) {
            player->Name = client->Name.value_or(std::string());
            player->BotType = client->Bot;
            player->IsBot = client->IsBot();
            player->IsHuman = !client->IsBot();
            player->FactionName = client->ChoiceText.value_or(std::string());
        }
        record->AddPlayer(std::move(player));
    }
    gameInfo_ = std::move(record);
    // Uses the text of the record just stored, so it must follow the assignment.
    if (hostReplay_) hostReplay_->SetMetadata(ReplayInfoBlock(gameInfo_->ToText()));
}

} // namespace Veltor
