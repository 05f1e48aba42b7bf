#pragma once

// The report a participant writes when its sync values for a frame differ
// from another's: its environment and what the sync history recorded for
// that frame (the shared random state, every synced component and effect
// with its member values, and the frame's orders). Comparing the reports of
// two machines shows which object diverged first. The report goes to a log
// file of its own, named after the time and the local client index; it is
// not shown on screen and not sent to anyone.

#include "Veltor.Game/Network/Sync/SyncFrameRecord.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class FrameCommandManager;
class SyncReport;

// What the report says about the machine and the match; values that are
// unknown stay empty.
struct DesyncReportEnvironment {
    std::string PlayerName;
    PlatformKind Platform = PlatformKind::Unix;
    // One value the platform reports about the running process (its id).
    std::string RuntimeValue;
    std::string RuntimeDescription;
    bool LocalClientIsAdmin = false;
    // None when the manager has no local client.
    std::optional<int32_t> LocalClientIndex;
    std::string GameId;
    std::string ContentTitle;
    std::string ContentVersion;
};

class DesyncReport {
public:
    static constexpr std::string_view FileNamePrefix = "desync-";
    static constexpr std::string_view FileNameMiddle = "-client";
    static constexpr std::string_view FileNameSuffix = ".log";
    static constexpr std::string_view OrderPrefix = "> ";
    static constexpr std::string_view FrameSeparator = ", ";
    // Where a report that cannot be written says so.
    static constexpr std::string_view LogChannel = "network";

    // Registers a log channel with a file name (not timestamped).
    using ChannelRegistrar = std::function<void(std::string_view channel, std::string_view fileName)>;

    // "desync-<yyyyMMdd-HHmmss>-client<index>.log", local time; an empty
    // index without a local client.
    static std::string FileName(std::chrono::system_clock::time_point time, std::optional<int32_t> localClient);
    // The channel of the report with that file name: each report gets its
    // own, since a registered channel keeps its first file.
    static std::string ChannelName(std::string_view fileName);

    // The lines of the report on frame `frame` from the ring of records, in
    // ring order. A control byte in a name, text or order (a line break a
    // peer put into its name) is written as \xNN: each line stays one line.
    static std::vector<std::string> Lines(std::span<const SyncFrameRecord> frames, int32_t frame,
                                          const DesyncReportEnvironment& environment);

    // Registers the report's channel and writes the lines through the log.
    // A channel that cannot be registered is logged on LogChannel instead.
    static void Write(std::span<const SyncFrameRecord> frames, int32_t frame,
                      const DesyncReportEnvironment& environment,
                      std::chrono::system_clock::time_point time = std::chrono::system_clock::now(),
                      const ChannelRegistrar& registrar = {});

    // The manager's desync hook: writes the report with the environment the
    // function gives at the time of the desync.
    static std::function<void(const SyncReport&, int32_t)>
    MakeHook(std::function<DesyncReportEnvironment()> environment);

    // The environment of this process and the manager's match; the player's
    // name and the content's title and version come from the caller, who
    // holds the settings and the content.
    static DesyncReportEnvironment EnvironmentOf(FrameCommandManager& manager, std::string playerName,
                                                 std::string contentTitle, std::string contentVersion);
};

} // namespace Veltor
