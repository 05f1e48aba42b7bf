/*
 * Turns the sync history of one frame into text and writes it to a log channel registered under
 * that report's own name. A hook made by MakeHook asks its environment function for the current
 * values and hands the history's records to Write. Write derives the file name from time and
 * client and the channel from the file name, registers the channel and only then logs what Lines
 * returns. The class itself keeps no state between reports.
 */
#include "Veltor.Game/Network/Sync/DesyncReport.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/Sync/SyncReport.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/LogChannels.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <ctime>

#include <unistd.h>

namespace Veltor {

namespace {

// Names is null in values that were never filled from an object, and such an entry adds no lines.
// Otherwise the name and the text at the same position form a pair: names Health and Target with
// texts 40 and none yield the single line "Health = 40", indented by four spaces.
void AddMemberLines(std::vector<std::string>& lines, const SyncMemberValues& values) {
    if (!values.Names) return;
    const auto& names = *values.Names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& text = values.Texts.Get(static_cast<int32_t>(i));
        // A member whose text is none is left out.
        if (text) lines.push_back(fmt::format("    {} = {}", names[i], *text));
    }
}

// Names, member texts and orders in a report come from peers and content: a
// line break among them would start a line that looks like the report's own
// (a forged "Out of sync" line). Control bytes are written as \xNN.
std::string DesyncReportOneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // The cast matters where char is signed: byte 0xC3 of a UTF-8 letter would compare as -61,
        // below 0x20, and be escaped. As 195 it passes unchanged, while a line feed becomes the
        // four characters \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            line += fmt::format("\\x{:02x}", byte);
        else
            line += c;
    }
    return line;
}

} // namespace

std::string DesyncReport::FileName(std::chrono::system_clock::time_point time, std::optional<int32_t> localClient) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // The broken-down time counts years from 1900 and months from 0, hence the two additions.
    // Client 2 gives a name ending in "-client2.log", no client one ending in "-client.log".
    return fmt::format("{}{:04}{:02}{:02}-{:02}{:02}{:02}{}{}{}", FileNamePrefix, parts.tm_year + 1900,
                       parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, FileNameMiddle,
                       localClient ? fmt::format("{}", *localClient) : std::string(), FileNameSuffix);
}

std::string DesyncReport::ChannelName(std::string_view fileName) {
    std::string_view stem = fileName;
    if (stem.ends_with(FileNameSuffix)) stem.remove_suffix(FileNameSuffix.size());
    return std::string(stem);
}

std::vector<std::string> DesyncReport::Lines(std::span<const SyncFrameRecord> frames, int32_t frame,
                                             const DesyncReportEnvironment& environment) {
    std::vector<std::string> lines;
    std::vector<std::string> frameNumbers;
    bool found = false;
    // Ring order, not time order: the list of frames shows where the ring stood.
    for (const SyncFrameRecord& record : frames) {
        // Every record's number is collected, also those skipped below, so the loop runs on after
        // a match. With seven slots and frames 1 to 9 recorded in turn, the list reads 8, 9, 3, 4,
        // 5, 6, 7; a slot not filled yet shows as 0.
        frameNumbers.push_back(fmt::format("{}", record.Frame));
        if (record.Frame != frame) continue;
        found = true;
        lines.push_back(fmt::format("Player: {}, platform: {}, process: {}, runtime: {}", environment.PlayerName,
                                    PlatformKindName(environment.Platform), environment.RuntimeValue,
                                    environment.RuntimeDescription));
        if (environment.LocalClientIsAdmin) lines.emplace_back("The local player administers the lobby.");
        lines.push_back(fmt::format("Game: {}, content: {}, version: {}", environment.GameId, environment.ContentTitle,
                                    environment.ContentVersion));
        lines.push_back(fmt::format("Frame: {}", record.Frame));
        lines.push_back(fmt::format("Random: last {}, draws {}", record.RandomLast, record.RandomCount));
        lines.emplace_back("Synced components:");
        for (const SyncComponentEntry& entry : record.ComponentEntries) {
            lines.push_back(fmt::format("  Entity {} ({}) of {}: {} hash {}", entry.EntityId, entry.EntityName,
                                        entry.OwnerName, entry.TypeName, entry.Hash));
            AddMemberLines(lines, entry.Values);
        }
        lines.emplace_back("Synced effects:");
        for (const SyncEffectEntry& entry : record.EffectEntries) {
            lines.push_back(fmt::format("  {} hash {}", entry.TypeName, entry.Hash));
            AddMemberLines(lines, entry.Values);
        }
        lines.emplace_back("Orders:");
        for (const std::string& order : record.Orders) lines.push_back(fmt::format("{}{}", OrderPrefix, order));
    }
    // This closing part is written whether or not a record matched, so a report on a frame that
    // has left the ring still names that frame and what the ring held.
    lines.emplace_back("----");
    lines.push_back(fmt::format("Out of sync in frame {}", frame));
    lines.push_back(fmt::format("Recorded frames: {}", fmt::join(frameNumbers, FrameSeparator)));
    if (!found) lines.push_back(fmt::format("The history holds no record of frame {}.", frame));
    // Escaping runs last, over the finished lines, so each text put in above is covered wherever
    // it came from. Lines without a control byte are left as they are.
    for (std::string& line : lines)
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            line = DesyncReportOneLine(line);
    return lines;
}

void DesyncReport::Write(std::span<const SyncFrameRecord> frames, int32_t frame,
                         const DesyncReportEnvironment& environment, std::chrono::system_clock::time_point time,
                         const ChannelRegistrar& registrar) {
    std::string fileName = FileName(time, environment.LocalClientIndex);
    std::string channel = ChannelName(fileName);
    try {
        if (registrar)
            registrar(channel, fileName);
        else
            LogChannels::Shared().AddChannel(channel, fileName, false);
    } catch (const Error& e) {
        // The report runs inside the frame loop: a log file that cannot be
        // opened must not stop the game as well.
        WriteLogLine(LogChannel, fmt::format("Could not open the desync report '{}': {}", fileName, e.what()));
        // Without its channel the report has nowhere to go, so the lines are not even built.
        return;
    }
    for (const std::string& line : Lines(frames, frame, environment)) WriteLogLine(channel, line);
}

std::function<void(const SyncReport&, int32_t)>
DesyncReport::MakeHook(std::function<DesyncReportEnvironment()> environment) {
    // An empty function is refused when the hook is set up; otherwise the call inside the hook
    // would throw std::bad_function_call at the moment of a desync.
    if (!environment) throw ArgumentNullError("environment");
    return [environment = std::move(environment)](const SyncReport& history, int32_t frame) {
        Write(history.Frames(), frame, environment());
    };
}

DesyncReportEnvironment DesyncReport::EnvironmentOf(FrameCommandManager& manager, std::string playerName,
                                                    std::string contentTitle, std::string contentVersion) {
    DesyncReportEnvironment environment;
    environment.PlayerName = std::move(playerName);
    environment.Platform = PlatformPaths::CurrentPlatform();
    environment.RuntimeValue = fmt::format("{}", static_cast<long>(::getpid()));
    environment.RuntimeDescription = DescribeRuntimeEnvironment();
    // Without a local client the index stays none and the admin flag false, so the report leaves
    // out the admin line.
    if (const SessionClient* local = manager.LocalClient()) {
        environment.LocalClientIndex = local->Index;
        environment.LocalClientIsAdmin = local->IsAdmin;
    }
    environment.GameId = manager.GameSetup().GlobalSettings.GameId;
    environment.ContentTitle = std::move(contentTitle);
    environment.ContentVersion = std::move(contentVersion);
    return environment;
}

} // namespace Veltor
