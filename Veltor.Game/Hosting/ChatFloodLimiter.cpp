/*
 * Decides per connection whether a chat line may pass, from the times of its recent lines.
 * IsAtLimit drops expired times, applies the join delay, then either records the line or refuses
 * it. Refused lines are not recorded, so trying again does not lengthen the wait.
 */
#include "Veltor.Game/Hosting/ChatFloodLimiter.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Network/Commands/CommandRecordWriter.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Simulation/CommandRecord.h"

#include <algorithm>

namespace Veltor {

void ChatFloodLimiter::SendBlocked(ServerConnection& connection, int64_t remainingMs) {
    // Rounds up, so 1 ms left reads as 1 second and 1001 ms as 2.
    const auto seconds = static_cast<int32_t>((remainingMs + 999) / 1000);
    const MessageArgument arguments[] = {SecondsArgument, seconds};
    host_.SendMessageTo(connection, BlockedMessageKey, arguments);
}

bool ChatFloodLimiter::IsAtLimit(ServerConnection& connection) {
    const ServerSettingsSection& settings = host_.Settings();
    std::vector<int64_t>& times = messageTimes_[connection.Id];
    const SessionClient* client = host_.ClientOf(&connection);
    const bool admin = client != nullptr && client->IsAdmin;
    const int64_t now = connection.ConnectionTimer();
    std::erase_if(times, [&](int64_t t) { return t + settings.FloodInterval < now; });
    // Admins skip this delay but are still counted below.
    if (!admin && now < settings.JoinChatDelay) {
        SendBlocked(connection, settings.JoinChatDelay - now);
        return true;
    }
    if (static_cast<int32_t>(times.size()) < settings.FloodMessageCount) {
        times.push_back(now);
        if (static_cast<int32_t>(times.size()) < settings.FloodMessageCount) return false;
        const int64_t rest = static_cast<int64_t>(settings.FloodCooldown) - settings.FloodInterval;
        // Future times stretch the block: with interval 5000 and cooldown 15000 each entry becomes
        // now + 10000 and expires once now + 15000 has passed. A cooldown no longer than the
        // interval blocks for the interval. The line that fills the quota is still relayed.
        std::fill(times.begin(), times.end(), rest < 1 ? now : now + rest);
        SendCooldownNotice(connection, settings.FloodCooldown);
        return false;
    }
    SendBlocked(connection, *std::min_element(times.begin(), times.end()) + settings.FloodInterval - now);
    return true;
}

void ChatFloodLimiter::SendCooldownNotice(ServerConnection& connection, int32_t milliseconds) {
    CommandRecord command =
        CommandRecord::CreateNamed(std::string(EngineCommandNames::MessageTimeBase), true, std::nullopt);
    command.SetExtraData(static_cast<uint32_t>(milliseconds));
    host_.SendFramePacketTo(connection, 0, 0, CommandRecordWriter::Write(command));
}

} // namespace Veltor
