/*
 * Runs one vote at a time on removing a client from a running game. CastVote opens the poll with a
 * first vote in favour, counts later votes and ends the poll once the outcome is fixed; Tick ends
 * it when the target has left or time has run out. A passed poll goes straight to End, a failed
 * one through Fail, which first records the starter's cooldown. CastVote returns true when the
 * target is to be removed, but does not disconnect it itself.
 */
#include "Veltor.Game/Hosting/KickPoll.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

int64_t KickPoll::Now() const { return host_.Clock().NowMilliseconds(); }

// Compares addresses only, so a stored pointer can be checked against the host's list before it is
// dereferenced.
bool KickPoll::IsConnected(const ServerConnection* connection) const {
    const auto& connections = host_.Connections();
    return std::any_of(connections.begin(), connections.end(), [&](const auto& c) { return c.get() == connection; });
}

bool KickPoll::MayVote(const SessionClient& client) const {
    if (client.IsAdmin) return true;
    if (client.IsObserver()) return false;
    return !host_.IsOutOfGame(client);
}

void KickPoll::SendCommand(std::string_view name, int32_t extraData) {
    CommandRecord command = CommandRecord::CreateBasic(std::string(name), nullptr, false);
    command.SetImmediate(true);
    command.SetExtraData(static_cast<uint32_t>(extraData));
    host_.DispatchHostData(CommandRecordWriter::Write(command), 0);
}

bool KickPoll::CastVote(ServerConnection& voterConnection, const SessionClient& voter,
                        ServerConnection& targetConnection, const SessionClient& target, int32_t targetIndex,
                        bool remove) {
    const bool open = IsOpen();
    // An admin can be a target only on a dedicated host. Without an open poll the vote must be in
    // favour, since it opens one; with an open poll it must name the same target.
    const bool allowed = host_.State() == Server::PlayingState &&
                         (!target.IsAdmin || host_.Type() == Server::DedicatedType) && (open || remove) &&
                         (!open || target.Index == targetIndex_) && MayVote(voter);
    if (!allowed) {
        host_.SendMessageTo(voterConnection, RefusedKey);
        return false;
    }
    int32_t eligible = 0;
    bool targetConnected = false;
    bool idleAdmin = false;
    const auto connections = host_.Connections();
    for (const auto& connection : connections) {
        const SessionClient* client = host_.ClientOf(connection.get());
        if (client != nullptr && client->Index != target.Index && MayVote(*client)) ++eligible;
        if (connection.get() == &targetConnection) targetConnected = true;
        if (client != nullptr && client->IsAdmin && (client->IsObserver() || host_.IsOutOfGame(*client)))
            idleAdmin = true;
    }
    if (!targetConnected) {
        End(true);
        return false;
    }
    // The target is not yet counted here. Two other voters are enough, or three when an admin is
    // observing or out of the game and the target is no admin. Below that, a vote in favour
    // removes a target who no longer plays at once, while one who still plays cannot be voted on.
    if (eligible < 2 || (idleAdmin && !target.IsAdmin && eligible < 3)) {
        if (target.IsObserver() || host_.IsOutOfGame(target)) {
            if (remove) {
                End(false);
                return true;
            }
        } else {
            const MessageArgument arguments[] = {"target", target.Name.value_or(std::string())};
            host_.SendMessageTo(voterConnection, TooFewVotersKey, arguments);
            End(true);
            return false;
        }
    }
    if (!IsOpen()) {
        if (const auto found = cooldowns_.find(voter.Index); found != cooldowns_.end()) {
            // Both times come from connection timers: after a failure at 60000 with a cooldown of
            // 30000, the starter is refused until the timer reads 90000.
            if (found->second + host_.Settings().KickPollCooldown > voterConnection.ConnectionTimer()) {
                host_.SendMessageTo(voterConnection, RefusedKey);
                return false;
            }
            cooldowns_.erase(found);
        }
        WriteLogLine(Server::LogChannel, fmt::format("A vote to remove client {} has started.", targetIndex));
        voteStarted_ = Now();
        const MessageArgument opened[] = {"kicker", voter.Name.value_or(std::string()), "kickee",
                                          target.Name.value_or(std::string())};
        host_.BroadcastMessage(OpenedKey, opened);
        SendCommand(EngineCommandNames::VoteStarted, targetIndex);
        targetIndex_ = target.Index;
        targetName_ = target.Name;
        targetConnection_ = &targetConnection;
        starterIndex_ = voter.Index;
        starterConnection_ = &voterConnection;
    }
    if (votes_.contains(voterConnection.Id)) {
        host_.SendMessageTo(voterConnection, AlreadyVotedKey);
        return false;
    }
    votes_[voterConnection.Id] = remove;
    int32_t yes = 0;
    int32_t no = 0;
    for (const auto& [id, vote] : votes_) (vote ? yes : no) += 1;
    // A target who may vote counts as a voter against, without having to cast a vote.
    if (MayVote(target)) {
        ++eligible;
        ++no;
    }
    // A strict majority: 3 of 4 voters, and also 3 of 5.
    const int32_t needed = eligible / 2 + 1;
    // Nobody eligible: nothing of the vote is in favour.
    lastPercentage_ = eligible == 0 ? 0 : yes * 100 / eligible;
    const MessageArgument progress[] = {"kickee", target.Name.value_or(std::string()), "percentage", lastPercentage_};
    host_.BroadcastMessage(ProgressKey, progress);
    if (remove && yes >= needed) {
        End(false);
        return true;
    }
    // Fails early once the votes not cast against can no longer reach the majority: with 5
    // eligible and 3 needed, the third vote against ends it.
    if (eligible - no < needed) {
        Fail();
        return false;
    }
    // An undecided vote restarts the time limit, so KickPollDuration runs from the latest counted
    // vote.
    voteStarted_ = Now();
    return false;
}

void KickPoll::Tick() {
    if (!IsOpen()) return;
    if (!IsConnected(targetConnection_))
        End(true);
    else if (Now() - *voteStarted_ > host_.Settings().KickPollDuration)
        Fail();
}

void KickPoll::Fail() {
    if (!IsOpen()) return;
    // Must come before End, which clears starterConnection_. A starter who has left gets no
    // cooldown entry.
    if (IsConnected(starterConnection_)) cooldowns_[starterIndex_] = starterConnection_->ConnectionTimer();
    End(true);
}

void KickPoll::End(bool announce) {
    if (!IsOpen()) return;
    if (announce) {
        const MessageArgument arguments[] = {"kickee", targetName_.value_or(std::string())};
        host_.BroadcastMessage(EndedKey, arguments);
    }
    // The indexes are not reset, but the connection pointers and votes are, so the next poll
    // starts with no votes.
    SendCommand(EngineCommandNames::VoteEnded, targetIndex_);
    voteStarted_.reset();
    targetName_.reset();
    targetConnection_ = nullptr;
    starterConnection_ = nullptr;
    votes_.clear();
}

} // namespace Veltor
