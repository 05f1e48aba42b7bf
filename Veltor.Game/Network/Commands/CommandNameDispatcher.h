#pragma once

// Runs every command that a participant executes: the immediate commands at
// once and the frame commands when their network frame is processed. The
// engine's own commands (EngineCommandNames) act on the frame command
// manager, its game setup, the world or the message log; every other
// command goes to its subject entity, or to each entity of its subject
// group, once the world's validators accept it.
//
// The game host relays every client's frame data, so a peer could send
// commands that only the host may send. Those that change the setup or the
// connection's state are taken only from the host (client 0), except on the
// local echo connection and in replays, where every sender is the local
// side or the recording; the vote, time-base and notice commands are the
// host's alone and are ignored in replays too. Others are ignored silently.
//
// Game thread only. The active vote is one value per process.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Veltor {

class CommandRecord;
class EngineCommandHost;
class FrameCommandManager;
class MillisecondClock;
class ParticipantObject;
class SessionClient;
class SimulationWorld;

class CommandNameDispatcher {
public:
    // The kick vote the host announced last.
    struct Vote {
        bool Active = false;
        int32_t Target = 0;
        friend bool operator==(const Vote&, const Vote&) = default;
    };

    // The longest chat line, in UTF-16 code units.
    static constexpr std::size_t MaxChatLength = 2500;
    // The chat audience of everyone, and of the spectators; any other value
    // is a team number.
    static constexpr uint32_t EveryoneAudience = 0;
    static constexpr uint32_t SpectatorAudience = 0xFFFFFFFF;
    // The sender index of the game host.
    static constexpr int32_t HostClient = 0;
    // The message time base of "no time base".
    static constexpr uint32_t NoTimeBase = 0xFFFFFFFF;

    // Label marks of chat lines.
    static constexpr std::string_view ObserverMark = " (Observer)";
    static constexpr std::string_view DefeatedMark = " (Defeated)";
    static constexpr std::string_view AllyMark = " (Ally)";
    static constexpr std::string_view SpectatorLabelFormat = "[Spectators] {}";
    static constexpr std::string_view TeamLabelFormat = "[Team] {}";
    static constexpr std::string_view ReplayTeamLabelFormat = "[Team {1}] {0}";

    // Message keys of the notices the commands show.
    static constexpr std::string_view FreshGameNoticeKey = "notification-game-started";
    static constexpr std::string_view PausedNoticeKey = "notification-game-paused";
    static constexpr std::string_view ResumedNoticeKey = "notification-game-resumed";
    static constexpr std::string_view WorldNoticeKey = "notification-world-notice";
    // The two host message keys with a kind of their own.
    static constexpr std::string_view Kind1MessageKey = "joined-game";
    static constexpr std::string_view Kind2MessageKey = "left-game";
    // What a handshake shows when the host's content key does not match.
    static constexpr std::string_view ContentMismatchText = "The server runs a different version of this content.";

    // The keys of the game start text of a resumed game.
    static constexpr std::string_view LastRecordedFrameKey = "LastRecordedFrame";
    static constexpr std::string_view LastSyncFrameKey = "LastSyncFrame";
    // The game start text of a fresh game (no frames to catch up).
    static constexpr std::string_view FreshGameText = "NewGame";
    // The key word of a client entry update ("<word>@<client index>").
    static constexpr std::string_view ClientEntryWord = "ConnectionQuality";

    static constexpr std::string_view LogChannel = "network";

    // Executes one command from the client (the sender index). The world
    // may be null (in the lobby). Malformed data-tree texts raise the
    // parser's error; a game start for a map that the lookup does not know
    // raises KeyNotFoundError.
    static void Dispatch(FrameCommandManager& manager, SimulationWorld* world, int32_t client,
                         const CommandRecord& record);

    // An ordinary command: nothing without a subject, for a dead subject or
    // when a validator of the world refuses it; otherwise every command
    // receiver of the subject gets it.
    static void DeliverToSubject(const CommandRecord& record, SimulationWorld& world, FrameCommandManager& manager,
                                 int32_t client);

    // The first playable participant of the world for the client's index.
    static ParticipantObject* ParticipantOfClient(const SimulationWorld* world, const SessionClient& client);
    // The world's manager plays back a replay.
    static bool IsReplay(const SimulationWorld* world);
    // Whether the name is one of the engine's own commands.
    static bool IsEngineCommand(std::string_view name) noexcept;

    static Vote ActiveVote() noexcept;
    static void SetActiveVote(Vote vote) noexcept;

    // The application core's side; null to remove it. Not owned.
    static void SetHost(EngineCommandHost* host) noexcept;
    static EngineCommandHost* Host() noexcept;
    // The clock of the message time base; null for the steady clock.
    static void SetTimeBaseClock(const MillisecondClock* clock) noexcept;
    // The clock the message time base counts on (the steady clock by default).
    static const MillisecondClock& TimeBaseClock() noexcept;
};

} // namespace Veltor
