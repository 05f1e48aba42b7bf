#pragma once

// One match for the replay metadata: the content and map it was played
// with, who took part, and when it started and ended. The text form is
// data-tree text: a "Match" entry with the record's fields, then one
// "Player@<i>" entry per player in list order.

#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Object.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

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

    GameRecord() = default;

    // Zero unless the start is earlier than the end.
    std::chrono::seconds Duration() const;
    std::vector<std::shared_ptr<PlayerRecord>>& Players() noexcept { return players_; }
    const std::vector<std::shared_ptr<PlayerRecord>>& Players() const noexcept { return players_; }
    std::vector<const PlayerRecord*> HumanPlayers() const;
    bool IsSingleHuman() const;
    void AddPlayer(std::shared_ptr<PlayerRecord> player);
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
};

} // namespace Veltor
