/*
 * Writes report header lines through a caller's writer, taking them from the application core
 * state, the current command manager and the system. The remaining functions are independent
 * helpers that keep no state of their own.
 */
#include "Veltor.Game/Application/Diagnostics/ReportHeaderLines.h"

#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <thread>

#include <sys/utsname.h>

namespace Veltor {

namespace {

std::string SystemRelease() {
    utsname name{};
    return ::uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : std::string("unknown");
}

} // namespace

void WriteReportHeaderLines(const ReportLineWriter& writer) {
    // Checked before the first line, since calling an empty std::function would raise
    // std::bad_function_call instead.
    if (!writer) throw NullReferenceError("No report writer was given.");
    const ApplicationCoreState& state = CoreState();
    if (!state.VersionText.empty()) writer(std::string(VersionLabel) + state.VersionText);
    if (state.Content != nullptr && state.Content->Manifest() != nullptr) {
        const ContentManifest& manifest = *state.Content->Manifest();
        writer(fmt::format("{}{}{}", manifest.Id(), ContentSeparator, manifest.Metadata().Version()));
    }
    // The manager, its world and the world's map may each be absent; the map line is then left
    // out.
    if (const FrameCommandManager* manager = CurrentFrameCommandManager())
        if (const SimulationWorld* world = manager->World(); world != nullptr && world->Map() != nullptr) {
            const GridMap& map = *world->Map();
            writer(fmt::format("Map: {} | uid {} | {}", map.Title, map.Uid.value_or(""), map.TileSetId));
        }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the local structure, not a static buffer shared between threads.
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    writer(fmt::format("{}{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", DateLabel, utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec));
    // hardware_concurrency may return 0 when the count is unknown.
    writer(fmt::format("Platform {}, cpus {}, bits {}", static_cast<int32_t>(PlatformPaths::CurrentPlatform()),
                       std::thread::hardware_concurrency(), sizeof(void*) * 8));
    writer("Runtime: " + DescribeRuntimeEnvironment());
    writer(fmt::format("Compiler {}, library {}, system {}.", __VERSION__, __GLIBCXX__, SystemRelease()));
}

int64_t TimestampMilliseconds(int64_t ticks, int64_t frequency) {
    if (frequency == 0) throw DivideByZeroError("The timestamp frequency is 0.");
    // 2500000001 ticks at 1000000000 give 2 * 1000 plus 500000001 * 1000 / 1000000000 = 500, so
    // 2500. Fractions of a millisecond are dropped.
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

int64_t TimestampMilliseconds() {
    using Clock = std::chrono::steady_clock;
    // The period is seconds per tick, so its inverse is the frequency: a period of 1/1000000000
    // gives 1000000000.
    return TimestampMilliseconds(Clock::now().time_since_epoch().count(), Clock::period::den / Clock::period::num);
}

TraceGroup TraceGroupSummary(std::span<const GroupedTraceRecord> group) {
    if (group.empty()) throw ArgumentError("A trace group has at least one record.", "group");
    TraceGroup summary;
    for (const GroupedTraceRecord& record : group) {
        if (!summary.Names.empty()) summary.Names += TraceGroup::NameSeparator;
        summary.Names += record.Name;
    }
    // The records must already be in order, because the ends are taken by position and not by
    // comparing times.
    summary.Start = group.front().Start;
    summary.End = group.back().End;
    summary.EndValue = group.back().EndValue;
    return summary;
}

std::string QuoteText(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool MatchesByName(std::string_view name, std::string_view path, std::string_view key) {
    if (name == key) return true;
    // Either slash ends a folder name. "units/tank.yaml" matches the key "tank.yaml" but not
    // "tank"; the comparison is case-sensitive.
    const std::size_t slash = path.find_last_of("/\\");
    return (slash == std::string_view::npos ? path : path.substr(slash + 1)) == key;
}

int32_t RandomAngleSample(MtRandom* random) {
    if (random == nullptr) throw NullReferenceError("No random generator was given.");
    // The mask keeps the low 11 bits, 0 to 2047, so 0x400 gives 0 and 0x7ff gives 1023.
    return (random->Next() & 0x7ff) - 1024;
}

} // namespace Veltor
