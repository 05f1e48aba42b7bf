#pragma once

// Where logged lines go. One sink serves the whole process (see Logging.h);
// it is called from any thread, so every implementation serialises its own
// writes.

#include <string_view>

namespace Veltor {

class LogSink {
public:
    virtual ~LogSink() = default;
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    // Writes one finished line on a channel (a plain name chosen by the caller).
    virtual void Write(std::string_view channel, std::string_view line) = 0;
    // Writes out whatever the sink still holds; called at shutdown. Writes
    // may still follow.
    virtual void Finish() {}
    // Gives a channel its file, for sinks that keep channels in files (the
    // log channels); other sinks ignore it.
    virtual void AddChannel(std::string_view name, std::string_view fileName, bool timestamped) {
        (void)name;
        (void)fileName;
        (void)timestamped;
    }

protected:
    LogSink() = default;
};

} // namespace Veltor
