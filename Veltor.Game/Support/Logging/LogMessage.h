#pragma once

#include <string>

namespace Veltor {

// One queued log line and the channel it is for.
struct LogMessage {
    LogMessage() = default;
    LogMessage(std::string channel, std::string line) : Channel(std::move(channel)), Line(std::move(line)) {}

    std::string Channel;
    std::string Line;
};

} // namespace Veltor
