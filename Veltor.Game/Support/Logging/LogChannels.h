#pragma once

// The engine's log: named channels, each backed by a text file in the Logs
// folder of the support directory. Producers on any thread only queue their
// line (no lock, no file system); one writer thread takes lines from the
// queue and writes them to the channel files, and a flush timer hands the
// files' buffers to the system every few seconds. Each channel's file
// receives its lines in the order they were queued.
//
// Shared() is the process's instance and the sink behind WriteLogLine; it is
// created on first use and runs until ShutdownLogging (or the end of the
// process). Other instances (tests, tools) own their threads the same way
// and stop them when shut down or destroyed.
//
// Shutdown stops both threads; before ending, the writer writes every line
// still queued and flushes every channel. Lines queued afterwards stay in the
// queue and are never written. The files stay open (and locked) until the
// instance is destroyed.

#include "Veltor.Game/Support/Logging/LogChannelInfo.h"
#include "Veltor.Game/Support/Logging/LogMessage.h"
#include "Veltor.Game/Support/Logging/LogSink.h"
#include "Veltor.Game/Support/Threading/MpscQueue.h"
#include "Veltor.Game/Support/Files/NumberedSupportPaths.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

namespace Veltor {

class LogChannels final : public LogSink {
public:
    static constexpr std::chrono::milliseconds DefaultFlushDelay{5000};
    // How long the writer sleeps when the queue is empty.
    static constexpr std::chrono::milliseconds IdleSleep{1};
    static constexpr std::string_view WriterThreadName = "VeltorLogWriter";
    static constexpr std::string_view FlushThreadName = "VeltorLogFlush";

    // Starts the writer thread and the flush timer at once.
    explicit LogChannels(std::chrono::milliseconds flushDelay = DefaultFlushDelay);
    // Shuts down (see Shutdown), then closes the channel files.
    ~LogChannels() override;

    // The process's instance, created on first use.
    static LogChannels& Shared();
    // Shuts the process's instance down; nothing when it was never created.
    static void ShutdownShared();

    // Registers a channel. A name already registered keeps its registration
    // whatever the arguments. An empty file name registers a channel without
    // a file. Otherwise the first of CandidateFileNames(fileName) that can be
    // opened becomes the channel's file (one held by another process cannot);
    // when none of them can, the error of the candidate walk leaves here and
    // the channel stays unregistered. Any thread.
    void AddChannel(std::string_view name, std::string_view fileName, bool timestamped) override;
    // ArgumentError naming the channel when it is not registered.
    LogChannelInfo GetChannel(std::string_view name) const;
    // The plain file name in the Logs folder, then the numbered alternatives.
    static NumberedSupportPaths CandidateFileNames(std::string_view fileName);

    // Queues a line; returns at once. Any thread.
    void Write(std::string_view channel, std::string_view line) override;
    // Shutdown.
    void Finish() override { Shutdown(); }

    // Writes one line to the channel's file now (the writer thread's step).
    // A line for an unregistered channel or one without a file is dropped.
    void WriteToChannel(std::string_view channel, std::string_view line);
    // Flushes the file of every registered channel, in name order.
    void FlushAll();

    // Stops the flush timer and the writer thread and waits for both; the
    // writer first writes what is queued and flushes every channel. Calling
    // it again does nothing. Any thread but the two of this instance.
    void Shutdown();

    // Lines lost to failed writes, over all channels, and lines the writer
    // could not handle at all (out of memory).
    int64_t LostLines() const;

private:
    void WriterLoop(std::stop_token stop);
    void FlushTimerLoop(std::stop_token stop);
    void WriteQueued();

    mutable std::shared_mutex channelsMutex_;
    std::map<std::string, LogChannelInfo, std::less<>> channels_;
    // Serialises AddChannel, so that one name never opens two files.
    std::mutex addMutex_;
    const std::chrono::milliseconds flushDelay_;
    MpscQueue<LogMessage> messages_;
    std::atomic<int64_t> unhandledLines_{0};

    std::mutex timerMutex_;
    std::condition_variable_any timerWake_;
    std::mutex shutdownMutex_;
    // Last, so that they start after everything they use exists.
    std::jthread writerThread_;
    std::jthread flushTimer_;
};

} // namespace Veltor
