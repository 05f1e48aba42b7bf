#pragma once

// What a world needs of the command and network-frame manager of its match:
// issuing commands, the session's random seed, where the frame count stands
// against a saved game that is being caught up, and the little of the game
// setup that participants read. The frame command manager implements it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CommandRecord;
class SessionInfo;

class WorldCommandManager {
public:
    virtual ~WorldCommandManager() = default;

    // Queues the command for the next frame, or sends an immediate one now.
    virtual void IssueCommand(const CommandRecord& command) = 0;
    // The manager's connection plays back a replay.
    virtual bool IsReplay() const = 0;
    // The random seed of the session's global settings.
    virtual int32_t SessionRandomSeed() const = 0;
    virtual int32_t NetworkFrame() const = 0;
    // The frame up to which a saved game's commands are being replayed.
    virtual int32_t CatchUpTargetFrame() const = 0;
    // The value of one of the session's lobby options; none when unset.
    virtual std::optional<std::string> LobbyOption(std::string_view id) const = 0;
    // The index of the game setup's first client that is ready, 0 when none
    // is: the client that participants made without one are filed under.
    virtual int32_t FirstReadyClientIndex() const = 0;
    // The index of this machine's client in the game setup; none when it
    // has none (a replay, a tool).
    virtual std::optional<int32_t> LocalClientIndex() const { return std::nullopt; }
    // The game setup the match started with; null when there is none.
    virtual const SessionInfo* Session() const { return nullptr; }
    // The match description a recording of this match ends with; nothing
    // when the match is not recorded.
    virtual void SetRecordingMetadata(const std::string& infoText) { (void)infoText; }
    // The players' outcome codes in the match description's player order,
    // as the recording is to end with them.
    virtual void SetRecordingOutcomes(const std::vector<int32_t>& outcomes) { (void)outcomes; }

protected:
    WorldCommandManager() = default;
    WorldCommandManager(const WorldCommandManager&) = default;
    WorldCommandManager& operator=(const WorldCommandManager&) = default;
};

} // namespace Veltor
