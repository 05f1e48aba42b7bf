/*
 * Keeps the prepared report directory and run-log path in one locked record and writes stall
 * reports below that directory. Prepare has to succeed first: it fills both paths, sets an earlier
 * log that holds a report aside and starts a fresh one. A stall report then copies the paths out
 * and writes the JSON document, the trace dump and, last, a block in the run log. The next Prepare
 * searches for the start of such a block to decide whether to keep the log, so the block's first
 * lines and the search text must change together.
 */
#include "Veltor.Game/Application/Diagnostics/WatchdogReport.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Files/DurableFileWrite.h"
#include "Veltor.Game/Support/Logging/LogRunFolders.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <mutex>

namespace Veltor {

namespace {

namespace fs = std::filesystem;

// Whenever the lock is free, both strings are set or both are empty. The mutex is not recursive:
// code that holds it must use the fields directly, not ReportDirectory, RunLogPath or ReportsRoot.
struct ReportPaths {
    std::mutex lock;
    std::string directory;
    std::string runLog;
};

ReportPaths& Paths() {
    static ReportPaths paths;
    return paths;
}

// Argument 0 is the UTC time, argument 1 the milliseconds within the second, which a format may
// leave out. 5042 ms since the epoch gives 42, printed by {1:03} as 042. A malformed format throws
// at run time.
std::string WatchdogReportTimeText(std::string_view format) {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    return fmt::format(fmt::runtime(format), fmt::gmtime(seconds), ms);
}

// A value without a case becomes its number, so a report can still show it. The result also forms
// JSON keys such as LatestSound.
std::string CategoryName(TraceCategory category) {
    switch (category) {
    case TraceCategory::General: return "General";
    case TraceCategory::CommandTick: return "CommandTick";
    case TraceCategory::ComponentCalls: return "ComponentCalls";
    case TraceCategory::ImpactEffect: return "ImpactEffect";
    case TraceCategory::Sound: return "Sound";
    }
    return std::to_string(static_cast<int32_t>(category));
}

std::string KindName(TraceEventKind kind) {
    switch (kind) {
    case TraceEventKind::Begin: return "Begin";
    case TraceEventKind::Data: return "Data";
    case TraceEventKind::End: return "End";
    case TraceEventKind::Instant: return "Instant";
    }
    return std::to_string(static_cast<int32_t>(kind));
}

// The block of a report starts with a blank line and its time.
bool HoldsAReport(const std::string& runLog) {
    std::ifstream file(runLog, std::ios::binary);
    if (!file) return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A log with its header alone ends in a single newline and does not match; the first block
    // adds the second one.
    return text.find("\n\nTime: ") != std::string::npos;
}

// The dash after run-log keeps the current run-log.txt out of the pruning. The names Prepare gives
// to earlier logs must match this pattern.
bool IsEarlierRunLogName(std::string_view name) { return name.starts_with("run-log-") && name.ends_with(".txt"); }

} // namespace

int64_t WatchdogReport::HeapBytes() {
    // Blocks that malloc maps on their own are missing from uordblks, so hblkhd is added.
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

std::string WatchdogReport::ReportDirectory() {
    std::lock_guard lock(Paths().lock);
    return Paths().directory;
}

std::string WatchdogReport::RunLogPath() {
    std::lock_guard lock(Paths().lock);
    return Paths().runLog;
}

std::string WatchdogReport::ReportsRoot() {
    const std::string directory = ReportDirectory();
    // Joining onto an empty path would otherwise give the relative path Watchdog/Reports.
    if (directory.empty()) return {};
    return (fs::path(directory) / SubdirectoryName / ReportsFolderName).string();
}

void WatchdogReport::ResetForTesting() {
    std::lock_guard lock(Paths().lock);
    Paths().directory.clear();
    Paths().runLog.clear();
}

void WatchdogReport::Prepare(const std::string& directory) {
    ReportPaths& paths = Paths();
    std::lock_guard lock(paths.lock);
    try {
        paths.directory = directory.empty() ? PlatformPaths::DefaultSupportDirectory() : directory;
        const fs::path folder = fs::path(paths.directory) / SubdirectoryName;
        fs::create_directories(folder);
        paths.runLog = (folder / RunLogName).string();
        // An earlier run's log is kept when it holds a report; one with its
        // header alone says nothing and is written over. Of the kept ones
        // the newest few stay.
        if (HoldsAReport(paths.runLog)) {
            // The name carries the time of this start, not of the run that wrote the log.
            fs::rename(paths.runLog, folder / WatchdogReportTimeText("run-log-{0:%Y%m%d-%H%M%S}.txt"));
            LogRunFolders::KeepNewest(folder, &IsEarlierRunLogName, KeptEarlierRunLogs);
        }
        WriteFileAtomically(paths.runLog,
                            WatchdogReportTimeText("Watchdog run log, started {0:%Y-%m-%d %H:%M:%S} UTC\n"));
    } catch (...) {
        // Empty paths make later WriteStallReport calls return without writing. The lock is still
        // held, so no reader sees a half-filled pair.
        paths.directory.clear();
        paths.runLog.clear();
        throw;
    }
}

void WatchdogReport::WriteStallReport(const StallReport& report, std::string_view kind) {
    // The snapshot comes first, as close to the stall as possible.
    WriteStallReport(report, kind, TraceEventRing::Snapshot());
}

void WatchdogReport::WriteStallReport(const StallReport& report, std::string_view kind, const TraceSnapshot& snapshot) {
    const std::string stamp = WatchdogReportTimeText("stall{0:%Y%m%d-%H%M%S}-{1:03}");
    const std::string directory = ReportDirectory();
    const std::string runLog = RunLogPath();
    if (directory.empty() || runLog.empty()) return;

    const fs::path folder = fs::path(directory) / SubdirectoryName / ReportsFolderName / (stamp + "-report");
    fs::create_directories(folder);
    // A second clock reading, so it can be slightly later than the stamp. The document and the log
    // block share this text, which links the two.
    const std::string written = WatchdogReportTimeText("{0:%Y-%m-%d %H:%M:%S}.{1:03}");
    // Read once for both outputs, before the document and the dump allocate memory of their own.
    const int64_t heap = HeapBytes();

    // The ordered type keeps the keys as inserted; plain json would sort them by name.
    nlohmann::ordered_json document;
    document["Stamp"] = stamp;
    document["WrittenAt"] = written;
    document["Kind"] = kind;
    document["Stage"] = report.Stage;
    document["Reason"] = report.Reason;
    document["ElapsedMs"] = report.ElapsedMs;
    document["SinceUpdateMs"] = report.SinceUpdateMs;
    document["SinceProgressMs"] = report.SinceProgressMs;
    document["LocalFrame"] = report.LocalFrame;
    document["RenderFrameCount"] = report.RenderFrameCount;
    document["NetworkFrame"] = report.NetworkFrame;
    document["ConnectionState"] = report.ConnectionState;
    document["WaitReason"] = report.WaitReason;
    document["WaitingClients"] = report.WaitingClients;
    document["FirstWaitedClient"] = report.FirstWaitedClient;
    document["HeapBytes"] = heap;
    document["Reserved"] = 0;
    // An invalid snapshot does not hold the report back; the flag tells the reader how to take the
    // trace parts.
    document["TraceValid"] = snapshot.Valid;
    document["TraceDropped"] = snapshot.Dropped;
    for (const OpenScopeStack& stack : snapshot.Stacks)
        document[fmt::format("Thread{}", stack.ThreadId)] = {
            {"InnermostId", stack.InnermostId}, {"InnermostStart", stack.InnermostStart}, {"Path", stack.Path}};
    for (const auto& [category, latest] : snapshot.LatestByCategory)
        document["Latest" + CategoryName(category)] = {
            {"Time", latest.Time}, {"Name", latest.Name}, {"First", latest.FirstValue}, {"Second", latest.SecondValue}};
    // dump throws on text that is not valid UTF-8. An exception here leaves the trace dump and the
    // log block unwritten, so a block in the log means both files were written before it.
    WriteFileAtomically(folder / DocumentName, document.dump(2) + "\n");

    std::string dump;
    for (const TraceRecord& r : snapshot.Records)
        dump += fmt::format("#{} t={} tid={} {} {} id={} parent={} {} ({}, {})\n", r.Sequence, r.Time, r.ThreadId,
                            CategoryName(r.Category), KindName(r.Kind), r.ScopeId, r.ParentId, r.Name, r.FirstValue,
                            r.SecondValue);
    WriteFileAtomically(folder / TraceDumpName, dump);

    // This newline follows the one that ends the header or the previous block, which makes the
    // blank line HoldsAReport looks for in front of the time.
    std::string block = "\n";
    block += fmt::format("Time: {}\n", written);
    block += fmt::format("Stage: {}\n", report.Stage);
    block += fmt::format("Reason: {}\n", report.Reason);
    block += fmt::format("Elapsed ms: {}\n", report.ElapsedMs);
    block += fmt::format("Since update ms: {}\n", report.SinceUpdateMs);
    block += fmt::format("Since progress ms: {}\n", report.SinceProgressMs);
    block += fmt::format("Local frame: {}\n", report.LocalFrame);
    block += fmt::format("Render frames: {}\n", report.RenderFrameCount);
    block += fmt::format("Network frame: {}\n", report.NetworkFrame);
    block += fmt::format("Connection: {}\n", report.ConnectionState);
    block += fmt::format("Waiting for: {}\n", report.WaitReason);
    block += fmt::format("Waiting clients: {}\n", report.WaitingClients);
    block += fmt::format("First waited client: {}\n", report.FirstWaitedClient);
    block += fmt::format("Heap bytes: {}\n", heap);
    block += "Reserved: 0\n";
    block += fmt::format("Trace valid: {}\n", snapshot.Valid);
    block += fmt::format("Trace dropped: {}\n", snapshot.Dropped);
    block += "Open scopes:\n";
    for (const OpenScopeStack& stack : snapshot.Stacks) block += fmt::format("  {}: {}\n", stack.ThreadId, stack.Path);
    AppendDurably(runLog, block);
}

} // namespace Veltor
