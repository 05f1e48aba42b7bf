/*
 * Plays one match without a window from the launch words and turns its end into an exit status.
 * The words are parsed once; a watched match branches off to WatchedMatchLaunch::Run right there,
 * while a headless one goes to a runner that keeps asking AppShell whether a signal has come. The
 * result is printed first, then written as JSON if a result file is named, and only then judged,
 * so a desync or a stop by signal still leaves its report behind.
 */
#include "Veltor.iOS/Shell/BotMatchLaunch.h"

#include "Veltor.Game/DataTree/LocatedContentError.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchArguments.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchReport.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <exception>
#include <utility>

namespace Veltor::iOS {

bool BotMatchLaunch::IsRequested(const std::vector<std::string>& words) noexcept {
    return Common::HeadlessMatchArguments::IsRequested(words);
}

int32_t BotMatchLaunch::Run(const std::vector<std::string>& words) {
    using namespace Common;
    HeadlessMatchArguments arguments;
    try {
        WatchedMatchLaunch::Words parsed = WatchedMatchLaunch::Parse(words);
        // Without a Content= word, the sample content next to the program,
        // wherever it is started from.
        const bool contentGiven = std::any_of(words.begin(), words.end(),
                                              [](const std::string& word) { return word.starts_with("Content="); });
        // Any Content= word, even one with nothing after the sign, keeps the parsed folder. So
        // does a missing default bundle, and the runner then works with whatever the parser set.
        if (!contentGiven)
            if (std::optional<std::string> bundle = AppShell::DefaultBundle())
                parsed.Arguments.Settings.ContentFolder = std::filesystem::path(*bundle) / "sample";
        // This call stays inside the try, so an exception out of the watched match also ends in
        // status 2.
        if (parsed.Watched) return WatchedMatchLaunch::Run(parsed);
        arguments = std::move(parsed.Arguments);
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        return 2;
    }
    fmt::print("Headless match\n{}", arguments.Describe());
    // Output into a pipe or file is buffered, so without the flush this header could appear after
    // later stderr messages.
    std::fflush(stdout);
    HeadlessMatchResult result;
    // The clock starts before the content is loaded, so the reported seconds cover loading as well
    // as play.
    const auto started = std::chrono::steady_clock::now();
    try {
        auto content = std::make_shared<HeadlessMatchContent>(arguments.Settings.ContentFolder, &RegisterAllTypes);
        HeadlessMatchRunner runner(arguments.Settings, content);
        // SIGINT and SIGTERM end the match at the next tick; what was played
        // is still reported and recorded.
        runner.SetStopCheck([] { return AppShell::ReceivedSignal() != 0; });
        // Said at once, so that whoever watches the output knows the match
        // is past its start-up and a signal now stops it after a played tick.
        runner.SetTickObserver([](SimulationWorld&, int32_t tick) {
            if (tick != 1) return;
            fmt::print("under way: tick 1 played\n");
            std::fflush(stdout);
        });
        result = runner.Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", LocatedContentError::Describe(error));
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print("{}", HeadlessMatchReport::Text(result, seconds));
    std::fflush(stdout);
    // A failed write returns 2 before the checks below, so it takes precedence over both a desync
    // and a signal.
    if (!arguments.ResultFile.empty()) {
        try {
            if (arguments.ResultFile.has_parent_path())
                std::filesystem::create_directories(arguments.ResultFile.parent_path());
            WriteFileAtomically(arguments.ResultFile, HeadlessMatchReport::Json(result, seconds));
            fmt::print("report: {}\n", arguments.ResultFile.string());
        } catch (const std::exception& error) {
            fmt::print(stderr, "veltor: The match report {} could not be written: {}\n", arguments.ResultFile.string(),
                       error.what());
            return 2;
        }
    }
    // A desync is judged before the signal: a match that was stopped and also lost synchronisation
    // gives 1.
    if (!result.Succeeded()) {
        fmt::print(stderr, "veltor: the match lost its synchronisation in frame {}; report: {}\n", *result.DesyncFrame,
                   result.DesyncReport ? result.DesyncReport->string() : std::string("not written"));
        return 1;
    }
    // Both conditions count. A signal that arrives after the match has ended by itself leaves
    // Stopped unset and the status 0; a real stop by SIGINT (2) gives 130, by SIGTERM (15) 143.
    if (const int signal = AppShell::ReceivedSignal(); signal != 0 && result.Stopped) {
        fmt::print(stderr, "veltor: the match was stopped by {} after tick {}.\n",
                   signal == SIGINT    ? "SIGINT"
                   : signal == SIGTERM ? "SIGTERM"
                                       : fmt::format("signal {}", signal),
                   result.Ticks);
        // The shell's convention for a run ended by a signal.
        return 128 + signal;
    }
    return 0;
}

} // namespace Veltor::iOS
