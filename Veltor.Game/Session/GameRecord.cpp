/*
 * Gathers the facts and players of one match and converts them to data-tree text and back. Players
 * live in an ordered list; those added from a participant with an identity are also in a map that
 * PlayerFor searches. List and map share the same record object, so a change through one shows in
 * the other. The map is not written out, so PlayerFor finds nobody in a record fresh from
 * FromText.
 */
#include "Veltor.Game/Session/GameRecord.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

namespace Veltor {

namespace {

// A function-local static exists from its first use, whatever the order in which other statics are
// set up. It is empty until SetSourceProvider is called.
GameRecord::SourceProvider& Provider() {
    static GameRecord::SourceProvider provider;
    return provider;
}

} // namespace

void GameRecord::SetSourceProvider(SourceProvider provider) { Provider() = std::move(provider); }

std::unique_ptr<GameRecord> GameRecord::Create(bool fillSource) {
    auto record = std::make_unique<GameRecord>();
    if (!fillSource) return record;
    std::optional<StorageKey> key;
    // Calling an empty std::function throws, so a missing provider is treated like a missing key.
    if (Provider()) key = Provider()();
    // Both parts are set together or both stay unset, and ToText leaves them out in the latter
    // case.
    if (key && !key->IsDefault() && key->IsSpecified()) {
        record->SourcePartA = std::string(key->Id());
        record->SourcePartB = std::string(key->Digest());
    }
    return record;
}

void GameRecord::AddPlayer(const GameRecordParticipant* participant, const SessionInfo* session) {
    if (participant == nullptr) throw ArgumentNullError("participant");
    if (session == nullptr) throw ArgumentNullError("session");
    if (participant->NonPlaying || !participant->Playable) return;
    const SessionClient* client = session->ClientWithIndex(participant->ClientIndex);
    if (client == nullptr) return;
    auto player = std::make_shared<PlayerRecord>();
    player->Name = participant->Name;
    player->BotType = participant->BotType;
    player->FactionName = participant->FactionName;
    player->FactionId = participant->FactionId;
    player->DisplayFactionName = participant->DisplayFactionName;
    player->DisplayFactionId = participant->DisplayFactionId;
    player->ClientIndex = client->Index;
    // The presence of a bot type alone decides, so here the two flags are always opposites.
    // Records added ready-made or read from text need not keep to that, which is why DisplayName
    // tests both.
    player->IsBot = participant->BotType.has_value();
    player->IsHuman = !player->IsBot;
    player->Team = participant->Team;
    player->Handicap = client->SlotValueA;
    player->SpawnPoint = participant->SpawnPoint;
    player->Colour = client->PreferredValue;
    // An unset choice counts as empty text, so any non-empty faction id then differs from it.
    player->FactionDiffers = participant->FactionId != client->ChoiceText.value_or(std::string());
    player->SpawnRandom = participant->SpawnPoint == 0;
    // The map must take its copy before the next line moves the pointer away, or it would store
    // null. A repeated identity replaces the map entry, while the list keeps both records.
    if (participant->Identity != nullptr) playersByParticipant_[participant->Identity] = player;
    players_.push_back(std::move(player));
}

// The address serves only as a key and is never dereferenced.
PlayerRecord* GameRecord::PlayerFor(const void* participant) const {
    auto found = playersByParticipant_.find(participant);
    return found != playersByParticipant_.end() ? found->second.get() : nullptr;
}

// While EndTime still has its default, the epoch, a match started later gives zero and not a
// negative span.
std::chrono::seconds GameRecord::Duration() const {
    return StartTime < EndTime ? EndTime - StartTime : std::chrono::seconds(0);
}

std::vector<const PlayerRecord*> GameRecord::HumanPlayers() const {
    std::vector<const PlayerRecord*> humans;
    for (const auto& p : players_)
        if (p->IsHuman) humans.push_back(p.get());
    return humans;
}

bool GameRecord::IsSingleHuman() const { return HumanPlayers().size() == 1; }

// Goes into the list only, so PlayerFor does not find a player added this way.
void GameRecord::AddPlayer(std::shared_ptr<PlayerRecord> player) {
    if (!player) throw ArgumentNullError("player");
    players_.push_back(std::move(player));
}

std::string GameRecord::DisplayName(const PlayerRecord& player) const {
    if (player.IsHuman || !player.IsBot) return player.Name;
    int32_t position = 0;
    for (const auto& p : players_) {
        // Matched by address, so the player must be an object from this list, not a copy. For bots
        // of types x, y, x, the third has one of its type before it and gets number 2.
        if (p.get() == &player) break;
        if (p->IsBot && p->BotType == player.BotType) ++position;
    }
    return LocalizeText(BotNameMessage, {"name", LocalizeText(player.Name), "number", position + 1});
}

std::string GameRecord::ToText() const {
    TextNode node = TypedObjectSaver::SaveObjectNode(*this, true);
    // If only one part is set, both entries stay in the text.
    if (!SourcePartA && !SourcePartB) {
        std::vector<TextEntry> kept;
        for (const TextEntry& child : node.Children())
            if (child.Key() != "SourcePartA" && child.Key() != "SourcePartB") kept.push_back(child);
        node = node.WithChildren(kept);
    }
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(RecordKey), node, SharedText(), TextLocation());
    for (std::size_t i = 0; i < players_.size(); ++i)
        entries.emplace_back(SharedText(std::string(PlayerKey) + "@" + std::to_string(i)),
                             TypedObjectSaver::SaveObjectNode(*players_[i], true), SharedText(), TextLocation());
    return WriteTextNodesToString(entries);
}

std::unique_ptr<GameRecord> GameRecord::FromText(std::string_view text) {
    // The source parts must come from the text, not from the content running now, hence false.
    std::unique_ptr<GameRecord> record = Create(false);
    for (const TextEntry& entry : ParseTextString(text, "match record", true)) {
        const std::string_view key = entry.Key().View();
        // "Player@12" gives "Player". Without an "@", find returns npos and the whole key is kept,
        // as for "Match". The number is not read: players keep the order of their entries, and
        // entries with other words are skipped.
        const std::string_view word = key.substr(0, key.find('@'));
        if (word == RecordKey)
            TypedObjectLoader::LoadFieldsFromTextNode(*record, entry.Node());
        else if (word == PlayerKey) {
            auto player = std::make_shared<PlayerRecord>();
            TypedObjectLoader::LoadFieldsFromTextNode(*player, entry.Node());
            record->players_.push_back(std::move(player));
        }
    }
    return record;
}

// ToText filters on two of these field names by their text, so they must be changed in both
// places. The players are not a field here; ToText and FromText handle them as separate entries.
const TypeInfo& GameRecord::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GameRecord>("GameRecord")
                                      .Field("ContentId", &GameRecord::ContentId)
                                      .Field("ContentVersion", &GameRecord::ContentVersion)
                                      .Field("SourcePartA", &GameRecord::SourcePartA)
                                      .Field("SourcePartB", &GameRecord::SourcePartB)
                                      .Field("MapId", &GameRecord::MapId)
                                      .Field("MapName", &GameRecord::MapName)
                                      .Field("StartTime", &GameRecord::StartTime)
                                      .Field("EndTime", &GameRecord::EndTime)
                                      .Field("EndFrame", &GameRecord::EndFrame)
                                      .Field("SessionValues", &GameRecord::SessionValues);
    return info;
}

} // namespace Veltor
