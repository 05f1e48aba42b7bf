#pragma once

// One match for the replay metadata: the content and map it was played
// with, who took part, and when it started and ended. The text form is
// data-tree text: a "Match" entry with the record's fields, then one
// "Player@<i>" entry per player in list order.
//
// The world makes its record with Create(true), which takes the source
// parts from the running content's storage key (installed once by the
// application through SetSourceProvider), adds its participants when the
// match starts and looks their records up by participant.

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Session/GameRecordParticipant.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class SessionInfo;
class TypeInfo;

class GameRecord final : public Object {
public:
    static constexpr std::string_view RecordKey = "Match";
    static constexpr std::string_view PlayerKey = "Player";
    static constexpr std::string_view BotNameMessage = "bot-numbered-name";

    std::string ContentId;
    std::string ContentVersion;
    std::optional<std::string> SourcePartA;
    std::optional<std::string> SourcePartB;
    std::string MapId;
    std::string MapName;
    std::chrono::sys_seconds StartTime{};
    std::chrono::sys_seconds EndTime{};
    // The world's frame when the match ended (0 while it runs).
    int32_t EndFrame = 0;
    // The session's integer set as it was when the match started.
    std::set<int32_t> SessionValues;

    GameRecord() = default;

    // The storage key of the running content; none: the default key.
    using SourceProvider = std::function<std::optional<StorageKey>()>;
    static void SetSourceProvider(SourceProvider provider);
    // An empty record; with fillSource the source parts are the id and
    // digest of the running content's key (none for the default key).
    static std::unique_ptr<GameRecord> Create(bool fillSource);

    // Zero unless the start is earlier than the end.
    std::chrono::seconds Duration() const;
    std::vector<std::shared_ptr<PlayerRecord>>& Players() noexcept { return players_; }
    const std::vector<std::shared_ptr<PlayerRecord>>& Players() const noexcept { return players_; }
    std::vector<const PlayerRecord*> HumanPlayers() const;
    bool IsSingleHuman() const;
    void AddPlayer(std::shared_ptr<PlayerRecord> player);
    // The participant's record, made from it and the session client of its
    // client index; nothing for a participant that takes no part or is not
    // playable, or whose client is not in the session. ArgumentNullError
    // naming a null participant or session.
    void AddPlayer(const GameRecordParticipant* participant, const SessionInfo* session);
    // Null when the participant has no record.
    PlayerRecord* PlayerFor(const void* participant) const;
    // A human's own name; a bot's translated name numbered among the bots
    // of its type, from 1.
    std::string DisplayName(const PlayerRecord& player) const;

    std::string ToText() const;
    // ContentError naming the line for malformed text.
    static std::unique_ptr<GameRecord> FromText(std::string_view text);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::shared_ptr<PlayerRecord>> players_;
    std::map<const void*, std::shared_ptr<PlayerRecord>> playersByParticipant_;
};

} // namespace Veltor
