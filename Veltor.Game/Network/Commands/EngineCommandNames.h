#pragma once

// The names of the commands that the engine runs itself instead of handing
// them to an entity: lobby synchronisation, the handshake, chat, host
// messages, pause, game start and a few more. The game host sends them and
// every participant's dispatcher recognises them by ordinal comparison, so
// both ends take the names from here.

#include "Veltor.Game/Services/ProgressRecord.h"
#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <array>
#include <string_view>

namespace Veltor {

struct EngineCommandNames {
    // A client's chat line; the text is the line, the extra data the audience.
    static constexpr std::string_view Chat = CommandRecord::ChatName;
    // A line of text from the host, shown as it stands.
    static constexpr std::string_view HostText = "Message";
    // The whole game setup as data-tree text.
    static constexpr std::string_view GameSetup = "SyncInfo";
    static constexpr std::string_view StartGame = "StartGame";
    // The world issues it; its text is the pause or the resume word.
    static constexpr std::string_view Pause = SimulationWorld::PauseCommandName;
    static constexpr std::string_view WorldNotice = "GameAlert";
    static constexpr std::string_view HostSetting = "SyncSetting";
    static constexpr std::string_view VoteEnded = "EndVoteKick";
    static constexpr std::string_view ServerError = "ServerError";
    static constexpr std::string_view VoteStarted = "StartVoteKick";
    // Host messages by message key, to be put into words on this side.
    static constexpr std::string_view LocalizedMessages = "FluentMessage";
    // One component's saved data of a resumed game; the world issues it.
    static constexpr std::string_view SavedData = SimulationWorld::SavedDataCommandName;
    static constexpr std::string_view SetupSlots = "SyncLobbySlots";
    static constexpr std::string_view SetupClients = "SyncLobbyClients";
    static constexpr std::string_view HandshakeRequest = "HandshakeRequest";
    static constexpr std::string_view MessageTimeBase = "DisplayStartTime";
    static constexpr std::string_view HostNotice = "HostNoticeMessage";
    static constexpr std::string_view PasswordError = "AuthenticationError";
    // The host's per-client numbers during a match (connection quality).
    static constexpr std::string_view ClientEntryUpdate = "SyncConnectionQuality";
    static constexpr std::string_view ClientIndexNotice = "ClientIndexNoticeEvent";
    static constexpr std::string_view SetupGlobalSettings = "SyncLobbyGlobalSettings";
    // The host's answer to a start request (StartCheckReport's text form).
    static constexpr std::string_view StartReply = "StartReply";

    // The host's progress record of one client's copy of the selected map
    // (data-tree text under ProgressRecord::RecordKey).
    static constexpr std::string_view MapProgress = "SyncMapProgress";
    // A lobby client tells the host its own map status in an immediate text
    // command whose text starts with this word (ProgressStatus's text form).
    static constexpr std::string_view MapStatusKeyword = ProgressStatus::Keyword;
    static constexpr std::string_view MapProgressRecordKey = ProgressRecord::RecordKey;

    // The maps a lobby admin may choose from, sent to a client as it joins
    // (a list of map uids in the value formatter's text form).
    static constexpr std::string_view MapPool = "SyncMapPool";

    // The client's answer to the handshake request (run by the host).
    static constexpr std::string_view HandshakeResponse = "HandshakeResponse";

    static constexpr std::array<std::string_view, 24> All = {Chat,
                                                             HostText,
                                                             GameSetup,
                                                             StartGame,
                                                             Pause,
                                                             WorldNotice,
                                                             HostSetting,
                                                             VoteEnded,
                                                             ServerError,
                                                             VoteStarted,
                                                             LocalizedMessages,
                                                             SavedData,
                                                             SetupSlots,
                                                             SetupClients,
                                                             HandshakeRequest,
                                                             MessageTimeBase,
                                                             HostNotice,
                                                             PasswordError,
                                                             ClientEntryUpdate,
                                                             ClientIndexNotice,
                                                             SetupGlobalSettings,
                                                             MapProgress,
                                                             StartReply,
                                                             MapPool};
};

} // namespace Veltor
