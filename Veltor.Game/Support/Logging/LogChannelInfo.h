#pragma once

#include <memory>
#include <string>

namespace Veltor {

class LogChannelFile;

// What LogChannels knows of one registered channel. A channel registered
// without a file has an empty Path and no Writer; its lines are dropped.
struct LogChannelInfo {
    std::string Path;
    bool Timestamped = false;
    std::shared_ptr<LogChannelFile> Writer;
};

} // namespace Veltor
