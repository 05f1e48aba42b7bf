// The veltor program: the Linux stand-in for the application's launch.
//
// Arguments are Key=Value words (a later one overrides an earlier one with
// the same key; words of another form are ignored). SupportDir=<folder>
// makes that existing folder the support directory, whose settings.yaml holds
// the user settings. ContentRoot=<folders> (separated by ',') is searched for
// installed content packages and Mod=<id or folder> names the one to load.
// Settings may be given as arguments too (Game.Platform=Headless).
//
// The program starts the engine through the guarded host entry: the
// configured platform, or the built-in headless one when that fails; the
// content with its rules; a local game with the content's shell map behind
// the menus; then the frame loop until SIGINT or SIGTERM asks it to end,
// after which the engine releases its objects in order and the program exits
// with the loop's status. An error that ends the run leaves a crash report in
// the support directory's Crashes folder and exit status 2.

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/CrashReport.h"
#include "Veltor.Game/Application/EngineExitStatus.h"
#include "Veltor.Game/Application/HostEntry.h"
#include "Veltor.Game/Content/ContentRuntime.h"
#include "Veltor.Game/Context/MapCacheFactory.h"
#include "Veltor.Game/Context/RulesContextCreator.h"
#include "Veltor.Game/Context/StandardContentPresentation.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging.h"
#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSetSource.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.iOS/Application/BuildSummary.h"
#include "Veltor.iOS/RegisterTypes.h"
#include "Veltor.Platforms.Default/PlatformBackends.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// A lock-free store is all a signal handler may do here: the frame loop
// sees it at the end of its pass.
extern "C" void RequestExitOnSignal(int) { Veltor::EngineExitStatus::Set(0); }

void Say(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

// Once the first logic steps have run, says what the engine shows.
void ReportRunning(int32_t checksLeft) {
    using Veltor::ApplicationCore;
    Veltor::WorldRenderer* presenter = ApplicationCore::Presenter();
    Veltor::FrameCommandManager* manager = ApplicationCore::CurrentManager();
    if (presenter != nullptr && manager != nullptr && manager->LocalFrame() == 0 && checksLeft > 0) {
        Veltor::QueueAfterDelay(40, [checksLeft] { ReportRunning(checksLeft - 1); });
        return;
    }
    if (presenter != nullptr && manager != nullptr)
        Say(fmt::format("engine running: shell map world at frame {}, {} frames rendered", manager->LocalFrame(),
                        ApplicationCore::RenderFrameCount()));
    else
        Say(fmt::format("engine running without a world, {} frames rendered", ApplicationCore::RenderFrameCount()));
}

} // namespace

int main(int argc, char** argv) {
    Veltor::TypeRegistry registry;
    Veltor::iOS::RegisterAllTypes(registry);

    Say("Veltor real-time strategy engine");
    Say("This build has:");
    for (const std::string& line : Veltor::iOS::BuildSummary()) Say(fmt::format("  {}", line));
    Say(fmt::format("  {} creatable classes registered", registry.Count()));

    std::signal(SIGINT, RequestExitOnSignal);
    std::signal(SIGTERM, RequestExitOnSignal);

    int status = 0;
    try {
        Veltor::LaunchArguments arguments = Veltor::LaunchArguments::FromCommandLine(argc, argv);
        for (const auto& [key, value] : arguments) Say(fmt::format("argument {} = '{}'", key, value));

        auto runtime = std::make_shared<Veltor::ContentRuntime>(registry);
        runtime->Rules = std::make_shared<Veltor::RulesContextCreator>(Veltor::Common::WithTerrainTileSets());
        runtime->MapCaches = Veltor::MakeMapCacheFactory();
        // Fonts, caches and cursors of the content, and its sounds for the player.
        runtime->Presentation = Veltor::MakeStandardContentPresentation();
        Veltor::ApplicationCore::Hooks hooks;
        hooks.Runtime = runtime;
        hooks.BackendFactory = &Veltor::Platforms::PlatformBackends::Create;
        hooks.BeforeLoop = [] { Veltor::QueueAfterDelay(0, [] { ReportRunning(100); }); };
        Veltor::ApplicationCore::Configure(std::move(hooks));

        status = Veltor::HostEntry::RunWithArguments(Veltor::ApplicationCore::RunSteps(), arguments);
        Say(fmt::format("engine stopped with status {}", status));
    } catch (const std::exception& error) {
        fmt::print(stderr, "veltor: {}\n", error.what());
        Veltor::WriteLogLine(Veltor::ApplicationCore::GeneralLogChannel, error.what());
        Veltor::CrashReport::Write(std::current_exception());
        status = 2;
    }
    Veltor::ShutdownLogging();
    return status;
}
