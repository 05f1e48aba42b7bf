// veltor-match-trace: plays the headless bot match, or a recording of it,
// and writes all that it gave as text, so that two builds of the engine
// (another compiler, another optimiser, another standard library) can be
// compared line by line and can play each other's recordings.
//
//   veltor-match-trace <content> local <game seed> <replay out> <trace out>
//   veltor-match-trace <content> replay <replay in> <trace out>
//   veltor-match-trace <content> loopback <game seed> <trace out>
//
// VELTOR_MATCH_MAP names the map (its title) of a local or loopback match;
// a replay plays the map it recorded.
//
// The loopback match is the one `veltor BotMatch=loopback` plays, two
// clients of a game host on 127.0.0.1; its trace holds the observing
// client's hashes as well.
//
// The match is the one `veltor BotMatch=local` plays: the content's first
// map (or VELTOR_MATCH_MAP's), the default bots, the AI seed derived from the game seed and the
// default tick limit (VELTOR_MATCH_TICKS shortens it, as for the tests).
// Exit status 0 when the run ended without a loss of synchronisation, 1
// when it lost it (the trace is written either way), 2 for bad words or a
// run that could not start.

#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.iOS/RegisterTypes.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace Veltor::Common;

int32_t ParseSeed(std::string_view text) {
    int32_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc() || at != end)
        throw std::invalid_argument(fmt::format("'{}' is no game seed (a whole number)", text));
    return seed;
}

// The summary first (what a person compares), then every tick's hash and
// every command dispatched, one a line.
void WriteTrace(const HeadlessMatchResult& result, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", path));
    out << fmt::format("ticks {}\n", result.Ticks);
    out << fmt::format("final hash {:08x}\n", static_cast<uint32_t>(result.FinalHash));
    out << fmt::format("command stream {:016x}\n", result.CommandStreamHash);
    out << fmt::format("outcome tick {}\n", result.OutcomeTick ? fmt::format("{}", *result.OutcomeTick) : "none");
    out << fmt::format("desync {}\n", result.DesyncFrame ? fmt::format("{}", *result.DesyncFrame) : "none");
    for (std::size_t i = 0; i < result.TickHashes.size(); ++i)
        out << fmt::format("tick {} {:08x}\n", i + 1, static_cast<uint32_t>(result.TickHashes[i]));
    for (const std::string& command : result.CommandLog) out << "command " << command << '\n';
    for (std::size_t i = 0; i < result.ObserverHashes.size(); ++i)
        out << fmt::format("observer tick {} {:08x}\n", i + 1, static_cast<uint32_t>(result.ObserverHashes[i]));
    out.flush();
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", path));
}

int Usage() {
    fmt::print(stderr, "usage: veltor-match-trace <content> local <game seed> <replay out> <trace out>\n"
                       "       veltor-match-trace <content> replay <replay in> <trace out>\n"
                       "       veltor-match-trace <content> loopback <game seed> <trace out>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) return Usage();
    const std::string mode = argv[2];
    if ((mode == "local" && argc != 6) || ((mode == "replay" || mode == "loopback") && argc != 5) ||
        (mode != "local" && mode != "replay" && mode != "loopback"))
        return Usage();
    try {
        HeadlessMatchSettings settings;
        settings.ContentFolder = argv[1];
        settings.Bots.resize(static_cast<std::size_t>(HeadlessMatchSettings::BotCount));
        settings.TickLimit = HeadlessMatchArguments::TickLimitFromEnvironment(HeadlessMatchSettings::DefaultTickLimit);
        if (const char* map = std::getenv("VELTOR_MATCH_MAP"); map != nullptr && mode != "replay") settings.Map = map;
        std::string tracePath;
        if (mode == "local") {
            settings.Mode = HeadlessMatchMode::Local;
            settings.GameSeed = ParseSeed(argv[3]);
            settings.ReplayFile = argv[4];
            settings.OverwriteReplay = true;
            tracePath = argv[5];
        } else if (mode == "loopback") {
            settings.Mode = HeadlessMatchMode::Loopback;
            settings.GameSeed = ParseSeed(argv[3]);
            tracePath = argv[4];
        } else {
            settings.Mode = HeadlessMatchMode::Replay;
            settings.ReplayFile = argv[3];
            tracePath = argv[4];
        }
        // A desync report, if any, goes beside the trace.
        settings.ReportFolder = std::filesystem::path(tracePath).parent_path() / "reports";
        auto content = std::make_shared<HeadlessMatchContent>(settings.ContentFolder, &Veltor::iOS::RegisterAllTypes);
        const HeadlessMatchResult result = HeadlessMatchRunner(settings, content).Run();
        WriteTrace(result, tracePath);
        return result.Succeeded() ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor-match-trace: {}\n", error.what());
        return 2;
    }
}
