#include "Veltor.Game/Support/Logging/Logging.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogChannels.h"
#include "Veltor.Game/Support/Logging/LogSink.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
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
    void AddChannel(std::string_view name, std::string_view fileName, bool timestamped) override {
        LogChannels::Shared().AddChannel(name, fileName, timestamped);
    }
};

struct SinkState {
    std::atomic<std::shared_ptr<LogSink>> slot{std::make_shared<SharedChannelsSink>()};
    // Counts installations, so that a thread can tell its cached sink is stale.
    std::atomic<uint64_t> generation{1};
};

// Created on first use, so logging works from static initialisers too.
SinkState& LoggingState() {
    static SinkState state;
    return state;
}

// Loading the shared slot on every line costs a lock and two reference count
// changes on cache lines that every logging thread shares; each thread keeps
// its own copy instead and reloads it only after an installation. A replaced
// sink therefore stays alive until each thread that used it logs again or
// ends.
struct CachedSink {
    uint64_t generation = 0;
    std::shared_ptr<LogSink> sink;
};

LogSink& RequireSink() {
    thread_local CachedSink cached;
    SinkState& state = LoggingState();
    uint64_t generation = state.generation.load(std::memory_order_acquire);
    if (cached.generation != generation) {
        cached.sink = state.slot.load(std::memory_order_acquire);
        cached.generation = generation;
    }
    if (!cached.sink) throw NullReferenceError("No log sink is installed.");
    return *cached.sink;
}

} // namespace

void WriteLogLine(std::string_view channel, std::string_view line) { RequireSink().Write(channel, line); }

void WriteLogError(std::string_view channel, const std::exception& error) {
    std::string line = fmt::format("{}: {}", ErrorKindName(error), error.what());
    RequireSink().Write(channel, line);
}

void RegisterLogChannel(std::string_view name, std::string_view fileName, bool timestamped) {
    RequireSink().AddChannel(name, fileName, timestamped);
}

void ShutdownLogging() {
    // Shutdown paths must not fail: with no sink there is nothing to finish.
    if (std::shared_ptr<LogSink> sink = LoggingState().slot.load()) sink->Finish();
}

std::shared_ptr<LogSink> InstallLogSink(std::shared_ptr<LogSink> sink) {
    SinkState& state = LoggingState();
    std::shared_ptr<LogSink> previous = state.slot.exchange(std::move(sink), std::memory_order_acq_rel);
    state.generation.fetch_add(1, std::memory_order_acq_rel);
    return previous;
}

std::shared_ptr<LogSink> CurrentLogSink() { return LoggingState().slot.load(); }

} // namespace Veltor
