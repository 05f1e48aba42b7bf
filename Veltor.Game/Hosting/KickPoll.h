#pragma once

// The vote of a running game's players to remove one client. At most one
// vote is open at a time; a vote passes with a majority of the eligible
// voters (the target counting against its own removal), fails when it can
// no longer win or its time runs out, and a client whose vote failed waits
// before it may start another. Host thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class Server;
class ServerConnection;
class SessionClient;

class KickPoll {
public:
    static constexpr std::string_view RefusedKey = "vote-kick-refused";
    static constexpr std::string_view TooFewVotersKey = "vote-kick-too-few";
    static constexpr std::string_view AlreadyVotedKey = "vote-kick-already-voted";
    static constexpr std::string_view OpenedKey = "vote-kick-started";
    static constexpr std::string_view ProgressKey = "vote-kick-progress";
    static constexpr std::string_view EndedKey = "vote-kick-ended";

    explicit KickPoll(Server& host) : host_(host) {}

    // True when the target is to be removed now (the caller removes it).
    bool CastVote(ServerConnection& voterConnection, const SessionClient& voter, ServerConnection& targetConnection,
                  const SessionClient& target, int32_t targetIndex, bool remove);
    void Tick();
    bool MayVote(const SessionClient& client) const;
    void Fail();
    void End(bool announce);

    bool IsOpen() const noexcept { return voteStarted_.has_value(); }
    // The percentage of the last progress message.
    int32_t LastPercentage() const noexcept { return lastPercentage_; }

private:
    bool IsConnected(const ServerConnection* connection) const;
    void SendCommand(std::string_view name, int32_t extraData);
    int64_t Now() const;

    Server& host_;
    std::map<int32_t, bool> votes_;
    // By client index: the starter's connection time when its vote failed.
    std::map<int32_t, int64_t> cooldowns_;
    std::optional<int64_t> voteStarted_;
    int32_t targetIndex_ = 0;
    std::optional<std::string> targetName_;
    ServerConnection* targetConnection_ = nullptr;
    int32_t starterIndex_ = 0;
    ServerConnection* starterConnection_ = nullptr;
    int32_t lastPercentage_ = 0;
};

} // namespace Veltor
