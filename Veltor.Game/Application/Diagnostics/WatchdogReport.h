#pragma once

// The file side of the frame-loop watchdog: a run log prepared at start and,
// per report, a folder with a JSON document and a dump of the trace ring,
// plus a summary block appended to the run log.
//
// <report directory>/Watchdog/run-log.txt
// <report directory>/Watchdog/run-log-<yyyyMMdd-HHmmss>.txt   (an earlier run
//                                           with a report; the newest few)
// <report directory>/Watchdog/Reports/<stamp>-report/report.json, trace.txt

#include "Veltor.Game/Application/Diagnostics/StallReport.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {

struct TraceSnapshot;

class WatchdogReport {
public:
    static constexpr std::string_view SubdirectoryName = "Watchdog";
    static constexpr std::string_view RunLogName = "run-log.txt";
    static constexpr std::string_view ReportsFolderName = "Reports";
    static constexpr std::string_view DocumentName = "report.json";
    static constexpr std::string_view TraceDumpName = "trace.txt";
    // How many earlier run logs with a report stay.
    static constexpr int32_t KeptEarlierRunLogs = 5;

    // Chooses the report directory (the support directory when empty), moves
    // the run log of an earlier run aside when it holds a report (one with
    // its header alone is written over), removes the oldest earlier logs
    // beyond KeptEarlierRunLogs and writes a new one.
    // Raises on failure, leaving both paths empty.
    static void Prepare(const std::string& directory);
    // Writes the document, the trace dump and the run-log block; nothing
    // when no watchdog was prepared. Raises on failure.
    static void WriteStallReport(const StallReport& report, std::string_view kind);
    // The same with a snapshot already taken (Valid false when the ring was busy).
    static void WriteStallReport(const StallReport& report, std::string_view kind, const TraceSnapshot& snapshot);

    static std::string ReportDirectory();
    static std::string RunLogPath();
    // The folder a report written now would go to (for tests and tools).
    static std::string ReportsRoot();
    // Forgets the prepared paths (tests).
    static void ResetForTesting();

    // The program's current heap usage in bytes.
    static int64_t HeapBytes();
};

} // namespace Veltor
