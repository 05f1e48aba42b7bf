#include "Veltor.Game/Support/Logging.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/LogChannels.h"
#include "Veltor.Game/Support/LogSink.h"

#include <fmt/format.h>

#include <atomic>
#include <string>

namespace Veltor {

namespace {

// The sink in place until another is installed: the process's log channels.
// It reaches them only when a line is written, so that installing another
// sink first (as tests do) never starts the channels' threads.
class SharedChannelsSink final : public LogSink {
public:
    void Write(std::string_view channel, std::string_view line) override { LogChannels::Shared().Write(channel, line); }
    void Finish() override { LogChannels::ShutdownShared(); }
};

// Created on first use, so logging works from static initialisers too.
std::atomic<std::shared_ptr<LogSink>>& SinkSlot() {
    static std::atomic<std::shared_ptr<LogSink>> slot{std::make_shared<SharedChannelsSink>()};
    return slot;
}

std::shared_ptr<LogSink> RequireSink() {
    std::shared_ptr<LogSink> sink = SinkSlot().load();
    if (!sink) throw NullReferenceError("No log sink is installed.");
    return sink;
}

} // namespace

void WriteLogLine(std::string_view channel, std::string_view line) { RequireSink()->Write(channel, line); }

void WriteLogError(std::string_view channel, const std::exception& error) {
    std::string line = fmt::format("{}: {}", ErrorKindName(error), error.what());
    RequireSink()->Write(channel, line);
}

void ShutdownLogging() {
    // Shutdown paths must not fail: with no sink there is nothing to finish.
    if (std::shared_ptr<LogSink> sink = SinkSlot().load()) sink->Finish();
}

std::shared_ptr<LogSink> InstallLogSink(std::shared_ptr<LogSink> sink) { return SinkSlot().exchange(std::move(sink)); }

std::shared_ptr<LogSink> CurrentLogSink() { return SinkSlot().load(); }

} // namespace Veltor
