#include "Veltor.Game/Support/Logging/LogChannels.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogChannelFile.h"
#include "Veltor.Game/Support/Logging/LogTimestamp.h"
#include "Veltor.Game/Support/Threading/ThreadName.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

#include <pthread.h>
#include <signal.h>

namespace Veltor {

namespace {

// A channel file may be a pipe whose reader has gone: the write should then
// fail like any other (and count its lines as lost), not end the process
// with SIGPIPE. Blocked only on the log's own threads.
void BlockBrokenPipeSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

std::atomic<bool>& SharedCreated() {
    static std::atomic<bool> created{false};
    return created;
}

} // namespace

LogChannels::LogChannels(std::chrono::milliseconds flushDelay)
    : flushDelay_(flushDelay), writerThread_([this](std::stop_token stop) { WriterLoop(std::move(stop)); }),
      flushTimer_([this](std::stop_token stop) { FlushTimerLoop(std::move(stop)); }) {}

LogChannels::~LogChannels() { Shutdown(); }

LogChannels& LogChannels::Shared() {
    static LogChannels instance;
    SharedCreated().store(true, std::memory_order_release);
    return instance;
}

void LogChannels::ShutdownShared() {
    if (SharedCreated().load(std::memory_order_acquire)) Shared().Shutdown();
}

void LogChannels::AddChannel(std::string_view name, std::string_view fileName, bool timestamped) {
    std::lock_guard addLock(addMutex_);
    {
        std::shared_lock lock(channelsMutex_);
        if (channels_.find(name) != channels_.end()) return;
    }
    LogChannelInfo info;
    if (!fileName.empty()) {
        // Every candidate that cannot be opened is passed over; running out
        // of candidates (or of a folder to put them in) leaves with an error.
        for (const std::string& candidate : CandidateFileNames(fileName)) {
            try {
                info.Writer = LogChannelFile::Open(candidate);
            } catch (const std::exception&) {
                continue;
            }
            info.Path = candidate;
            info.Timestamped = timestamped;
            break;
        }
    }
    std::unique_lock lock(channelsMutex_);
    channels_.emplace(std::string(name), std::move(info));
}

LogChannelInfo LogChannels::GetChannel(std::string_view name) const {
    std::shared_lock lock(channelsMutex_);
    auto it = channels_.find(name);
    if (it == channels_.end())
        throw ArgumentError(fmt::format("No log channel is registered under the name '{}'.", name), "name");
    return it->second;
}

NumberedSupportPaths LogChannels::CandidateFileNames(std::string_view fileName) {
    return NumberedSupportPaths(std::string(fileName));
}

void LogChannels::Write(std::string_view channel, std::string_view line) {
    messages_.Push(LogMessage(std::string(channel), std::string(line)));
}

void LogChannels::WriteToChannel(std::string_view channel, std::string_view line) {
    const LogChannelInfo* info = nullptr;
    {
        std::shared_lock lock(channelsMutex_);
        auto it = channels_.find(channel);
        if (it == channels_.end()) return;
        // Entries are never removed or changed, so the record outlives the lock.
        info = &it->second;
    }
    if (!info->Writer) return;
    if (info->Timestamped)
        info->Writer->WriteLine(FormatLogTimestamp(std::chrono::system_clock::now()), line);
    else
        info->Writer->WriteLine({}, line);
}

void LogChannels::FlushAll() {
    // Under the shared lock: it only holds up registering a new channel.
    std::shared_lock lock(channelsMutex_);
    for (const auto& [name, info] : channels_)
        if (info.Writer) info.Writer->Flush();
}

void LogChannels::Shutdown() {
    std::lock_guard lock(shutdownMutex_);
    flushTimer_.request_stop();
    writerThread_.request_stop();
    if (flushTimer_.joinable()) flushTimer_.join();
    if (writerThread_.joinable()) writerThread_.join();
}

int64_t LogChannels::LostLines() const {
    int64_t lost = unhandledLines_.load(std::memory_order_relaxed);
    std::shared_lock lock(channelsMutex_);
    for (const auto& [name, info] : channels_)
        if (info.Writer) lost += info.Writer->LostLines();
    return lost;
}

void LogChannels::WriteQueued() {
    LogMessage message;
    while (messages_.TryPop(message)) {
        // One bad line must not end the writer (an escaping error would end
        // the process); file errors are already handled by the channel file.
        try {
            WriteToChannel(message.Channel, message.Line);
        } catch (...) {
            unhandledLines_.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

void LogChannels::WriterLoop(std::stop_token stop) {
    SetCurrentThreadName(WriterThreadName);
    BlockBrokenPipeSignal();
    while (!stop.stop_requested()) {
        WriteQueued();
        std::this_thread::sleep_for(IdleSleep);
    }
    WriteQueued();
    FlushAll();
}

void LogChannels::FlushTimerLoop(std::stop_token stop) {
    SetCurrentThreadName(FlushThreadName);
    BlockBrokenPipeSignal();
    std::unique_lock lock(timerMutex_);
    for (;;) {
        // Wakes early only for the stop request; the writer flushes last.
        if (timerWake_.wait_for(lock, stop, flushDelay_, [] { return false; }) || stop.stop_requested()) return;
        lock.unlock();
        FlushAll();
        lock.lock();
    }
}

} // namespace Veltor
