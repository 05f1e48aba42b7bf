/*
 * Registers the listed channels in order and catches each failure inside the loop, so that the
 * later channels still get their turn.
 */
#include "Veltor.Game/Application/EngineLogChannels.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <exception>

namespace Veltor {

std::optional<std::string> RegisterLogChannels(std::span<const EngineLogChannel> channels) {
    std::optional<std::string> first;
    for (const EngineLogChannel& channel : channels) {
        try {
            RegisterLogChannel(channel.Name, channel.FileName, channel.Timestamped);
        } catch (const std::exception& error) {
            // Later failures are dropped.
            if (!first) first = error.what();
        }
    }
    return first;
}

} // namespace Veltor
