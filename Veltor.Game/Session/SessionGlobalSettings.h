#pragma once

// The match-wide part of the game setup: the map, the content key, the lobby
// options and the numbers every participant runs the match with.

#include "Veltor.Game/Session/LobbyOptionState.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class TextEntry;
class TextNode;
class TypeInfo;

class SessionGlobalSettings final : public Object {
public:
    // The key word of the settings entry in the setup text.
    static constexpr std::string_view EntryWord = "GlobalSettings";
    // The key of the settings' last child, which holds the options by id.
    static constexpr std::string_view OptionsWord = "Options";

    std::optional<std::string> MapId;
    // The content key of the match; both none when it has none.
    std::optional<std::string> KeyId;
    std::optional<std::string> KeyName;
    // By option id, in insertion order.
    OrderedMap<std::string, LobbyOptionState> Options;
    int32_t RandomSeed = 0;
    // When the host started the match (MatchStartTime): seconds since the
    // epoch and the host's offset from UTC. 0 in set-ups written before the
    // host stamped them.
    int64_t StartTime = 0;
    int32_t StartUtcOffset = 0;
    // Simulation frames per network frame; at least 1 in any setup read.
    int32_t NetworkFrameInterval = 3;
    bool SyncReportEnabled = false;
    bool SingleHumanGame = false;
    int32_t StateFlags = 0;
    bool AllowsSinglePlayer = false;
    // Cleared when the lobby resets; the lobby panels read it.
    bool ResetFlag = false;
    // Whether the in-game player list offers its actions for administrators.
    bool AllowsAdminActions = false;
    // Whether clients without a slot may join the lobby: the host starts
    // from its own setting, and its admin toggles it from the lobby panel.
    bool AllowsSpectators = true;
    // What the host announces: its cleaned name, the match's identifier (a
    // random GUID per host) and whether it is a dedicated host.
    std::string ServerName;
    std::string GameId;
    bool Dedicated = false;

    // The option's value when the options hold the id, else the fallback.
    std::optional<std::string> OptionValue(std::string_view id, std::optional<std::string> fallback) const;
    // Whether the option is switched on when the options hold the id, else
    // the fallback.
    bool OptionEnabledOrDefault(std::string_view id, bool fallback) const;

    // The settings entry: the saved fields (without KeyId and KeyName when
    // both are none), then the options child.
    TextEntry Serialize() const;
    // That entry appended to the text as the text writer writes it.
    void AppendText(std::string& text) const;
    // The reverse. A repeated options key or option id is a ContentError; a
    // network frame interval below 1 a FormatError, since every participant
    // divides its frame numbers by it.
    static SessionGlobalSettings Deserialize(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
