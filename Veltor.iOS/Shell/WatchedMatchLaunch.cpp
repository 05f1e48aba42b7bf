#include "Veltor.iOS/Shell/WatchedMatchLaunch.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/HeadlessPlatform.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/RecordingEchoConnection.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/WorldView/WorldViewportControl.h"
#include "Veltor.iOS/Shell/AppShell.h"
#include "Veltor.Game/Support/Text/BooleanText.h"

#include <SDL.h>
#include <csignal>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

namespace Veltor::iOS {

namespace {

using namespace Common;

namespace fs = std::filesystem;

constexpr std::string_view WatchedMatchLogChannel = "debug";
constexpr std::string_view ManifestFileName = "manifest.yaml";
// Logic steps a replay may take to bring up its world (about 30 s).
constexpr int32_t WorldWaitSteps = 750;
constexpr std::array<int32_t, 4> Speeds = {1, 2, 4, 8};

// A local match's recording is written next to its replay file under this
// name and takes the file's name once the match is over, so that a run cut
// short leaves no half-written file under the name asked for.
std::string RecordingBaseName(const fs::path& replayFile) {
    return fmt::format(".{}.recording", replayFile.stem().string());
}

fs::path RecordingFileOf(const fs::path& replayFile) {
    return fs::absolute(replayFile).parent_path() / ReplayRecorder::CandidateName(RecordingBaseName(replayFile), -1);
}

std::string_view KeyOf(std::string_view word) { return word.substr(0, word.find('=')); }

// The banner over the ended match: who won, and how to go on. Any key
// ends the run (the window's close does as well).
class EndBanner final : public TextLabelControl {
public:
    EndBanner(std::string text, std::function<void()> dismissed) : dismissed_(std::move(dismissed)) {
        TextSource = [text = std::move(text)] { return std::optional<std::string>(text); };
        FontName = "Large";
        HorizontalAlignment = 1;
        OutlineText = true;
    }

    bool HandleKey(const KeyboardInput& input) override {
        if (input.Kind != KeyInputKind::Down) return true;
        if (dismissed_) std::exchange(dismissed_, nullptr)();
        return true;
    }

private:
    std::function<void()> dismissed_;
};

bool HasEnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The match on the engine's current manager: started on the game thread
// once the engine runs, then looked at once per logic step (before the
// step's world tick) until it ends.
class WatchedMatch {
public:
    WatchedMatch(const HeadlessMatchSettings& settings, int32_t speed, bool waitAtEnd)
        : settings_(settings), speed_(speed), waitAtEnd_(waitAtEnd) {}

    void Start() {
        if (std::optional<std::string> problem = WatchedMatchLaunch::WindowProblem()) {
            Fail(*problem);
            return;
        }
        try {
            ContentContext* content = ApplicationCore::Content();
            if (content == nullptr || content->Manifest() == nullptr)
                throw InvalidOperationError("The engine runs without content to play the match on.");
            if (settings_.Mode == HeadlessMatchMode::Local) {
                // Seated as the headless match is, on the engine's own content;
                // a set-up file seats its own players, the local client
                // taking the place the headless match gives it.
                int32_t localIndex = LocalEchoConnection::LocalClient;
                const SessionInfo session =
                    settings_.SetupFile.empty()
                        ? HeadlessMatchRunner::PlanLocalSession(*content, settings_, localIndex)
                        : HeadlessMatchRunner::ReadSetup(*content, settings_.SetupFile, localIndex);
                std::unique_ptr<ReplayRecorder> recorder;
                if (!settings_.ReplayFile.empty()) {
                    const fs::path file = RecordingFileOf(settings_.ReplayFile);
                    std::error_code ignored;
                    fs::remove(file, ignored); // left by a run that was cut short
                    recorder = std::make_unique<ReplayRecorder>(
                        [name = RecordingBaseName(settings_.ReplayFile)] { return name; }, file.parent_path());
                }
                auto connection = std::make_unique<RecordingEchoConnection>(std::move(recorder), session.Serialize(),
                                                                            nullptr, localIndex);
                recording_ = connection->Recorder();
                FrameCommandManager& manager = ApplicationCore::StartLocalGame(std::move(connection));
                manager.SetGameSetup(std::make_unique<SessionInfo>(session));
                manager.SetLocalRandomSeed(settings_.EffectiveAiSeed());
                // Only the pacing changes: the world's own timestep stays.
                manager.SetSpeedFactor(1.0f / static_cast<float>(speed_));
                manager_ = &manager;
                ApplicationCore::StartMap(session.GlobalSettings.MapId.value_or(std::string()), WorldKind::Match);
            } else {
                StartReplay(*content);
            }
        } catch (const std::exception& error) {
            Fail(error.what());
            return;
        }
        started_ = std::chrono::steady_clock::now();
        WriteLogLine(WatchedMatchLogChannel, "The watched match started.");
        QueuePoll();
    }

    // The status the match ended with; none while it has not ended.
    std::optional<int32_t> EndStatus() const noexcept { return endStatus_; }

    // What the console shows after the run.
    void PrintSummary() const {
        if (!started_) return;
        if (!endedAt_) endedAt_ = std::chrono::steady_clock::now();
        if (ending_.empty()) {
            ending_ = EngineExitStatus::Current() == EngineExitStatus::DisplayLost ? "display lost" : StoppedBy();
            WriteLogLine(WatchedMatchLogChannel,
                         fmt::format("The watched match ended after tick {}: {}.", ticks_, ending_));
        }
        const double seconds = std::chrono::duration<double>(*endedAt_ - *started_).count();
        fmt::print("ticks: {} in {:.2f} s\n", ticks_, seconds);
        fmt::print("outcome tick: {}\n", outcomeTick_ ? fmt::format("{}", *outcomeTick_) : "none");
        fmt::print("ended: {}\n", ending_);
        fmt::print("final hash: {:08x}\n", static_cast<uint32_t>(finalHash_));
        for (const std::string& line : botLines_) fmt::print("{}\n", line);
        std::fflush(stdout);
    }

private:
    // A run ended before the match did: by a signal, or by the window.
    static std::string StoppedBy() {
        switch (AppShell::ReceivedSignal()) {
        case 0: return "window closed";
        case SIGINT: return "interrupted (SIGINT)";
        case SIGTERM: return "terminated (SIGTERM)";
        default: return fmt::format("stopped by signal {}", AppShell::ReceivedSignal());
        }
    }

    // The engine's replay start, after two checks that give a clear error
    // before any world is built: the recorded map is in the content, and the
    // recorded content id and version are the loaded content's.
    void StartReplay(ContentContext& content) {
        auto replay = std::make_unique<ReplayConnection>(settings_.ReplayFile, [](const SessionInfo*) { return 1; });
        if (!replay->RecordedSetup() || !replay->RecordedSetup()->GlobalSettings.MapId)
            throw InvalidDataError(
                fmt::format("The replay {} holds no game setup with a map.", settings_.ReplayFile.string()));
        (void)HeadlessMatchContent::FindMapIn(content, *replay->RecordedSetup()->GlobalSettings.MapId);
        const RecordedContent recorded = RecordedContentOf(*replay);
        const ContentManifest& manifest = *content.Manifest();
        if (recorded.Id != manifest.Id() || recorded.Version != manifest.Metadata().Version())
            throw InvalidDataError(fmt::format("The replay {} was recorded with the content {} {}, not with {} {}.",
                                               settings_.ReplayFile.string(), recorded.Id.value_or("(none)"),
                                               recorded.Version.value_or("(none)"), manifest.Id(),
                                               manifest.Metadata().Version()));
        replay.reset();
        StartReplayFile(settings_.ReplayFile);
        manager_ = CurrentFrameCommandManager();
    }

    // The content id and version of the replay's match record (the first
    // keyed entry of its information block).
    RecordedContent RecordedContentOf(const ReplayConnection& replay) const {
        const TextEntry* game = nullptr;
        if (replay.Info())
            for (const TextEntry& entry : replay.Info()->Info())
                if (entry.Key()) {
                    game = &entry;
                    break;
                }
        if (game == nullptr)
            throw InvalidDataError(
                fmt::format("The replay {} holds no information on its game.", settings_.ReplayFile.string()));
        RecordedContent recorded;
        if (const TextEntry* id = game->Node().EntryWithKey(RecordedContentIdKey); id && id->Node().Value())
            recorded.Id = std::string(id->Node().Value().View());
        if (const TextEntry* version = game->Node().EntryWithKey(RecordedContentVersionKey);
            version && version->Node().Value())
            recorded.Version = std::string(version->Node().Value().View());
        return recorded;
    }

    void QueuePoll() {
        QueueAfterDelay(0, [this] {
            try {
                if (Poll()) QueuePoll();
            } catch (const std::exception& error) {
                Fail(fmt::format("The watched match failed: {}", error.what()));
            }
        });
    }

    // Runs before the logic step's world tick, so it sees the world after
    // every tick once. False once the match has ended.
    bool Poll() {
        if (!EngineExitStatus::IsRunning()) return false;
        if (ApplicationCore::CurrentManager() != manager_) {
            Fail("The watched match was replaced by another game (its map may be missing).");
            return false;
        }
        SimulationWorld* world = manager_->World();
        if (world == nullptr) {
            if (++stepsWithoutWorld_ > WorldWaitSteps) {
                Fail(fmt::format("The replay {} brought up no world.", settings_.ReplayFile.string()));
                return false;
            }
            return true;
        }
        if (world->Kind() != WorldKind::Match) {
            Fail("The watched match went back to the menus (its map may be missing).");
            return false;
        }
        if (!shown_) Show(*world);
        const int32_t ticks = world->FrameNumber();
        if (ticks != ticks_ || !hashed_) {
            ticks_ = ticks;
            finalHash_ = world->SyncHash();
            hashed_ = true;
            NoteBots(*world);
            // The match record as far as it got, which the recording ends
            // with however the run ends.
            if (recording_ != nullptr) recording_->SetMetadata(ReplayInfoBlock(world->RecordingInformation()));
        }
        if (manager_->IsOutOfSync()) return Finish(1, "lost synchronisation");
        // Every recorded frame was handed over and the manager still waits
        // for frame data: no more can come.
        if (const auto* replay = dynamic_cast<const ReplayConnection*>(&manager_->Connection());
            replay != nullptr && replay->Chunks().empty() && manager_->WaitingCount() > 0)
            return Finish(0, "recording ended");
        if (world->GameOver()) return Finish(0, "game over");
        if (EveryBotDecided(*world)) return Finish(0, "every bot decided");
        if (ticks_ >= settings_.TickLimit) return Finish(0, "tick limit");
        return true;
    }

    // Once the match's world is on the screen: the camera on the whole map,
    // the control that scrolls and zooms it, and a replay's pace.
    void Show(SimulationWorld& world) {
        shown_ = true;
        if (world.IsReplay()) world.SetReplayTimestep(std::max(1, world.Timestep() / speed_));
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (presenter == nullptr || &presenter->World() != &world) return;
        presenter->Viewport().ShowWholeMap();
        // The control asks for the presenter each time: it may be gone
        // before the control is (another world, the shutdown).
        WidgetRoot::Instance().Root().AddChild(std::make_shared<WorldViewportControl>(
            [&world]() -> WorldRenderer* {
                WorldRenderer* shown = ApplicationCore::Presenter();
                return shown != nullptr && &shown->World() == &world ? shown : nullptr;
            },
            WorldViewportControl::SettingsOf(*presenter)));
    }

    static bool EveryBotDecided(SimulationWorld& world) {
        bool any = false;
        for (ParticipantObject* p : world.Participants()) {
            if (!p->IsBot()) continue;
            any = true;
            if (p->Outcome() == 0) return false;
        }
        return any;
    }

    void NoteBots(SimulationWorld& world) {
        botLines_.clear();
        winners_.clear();
        for (const SessionClient& client : manager_->GameSetup().Clients) {
            if (!client.IsBot()) continue;
            int32_t outcome = 0;
            std::string faction = client.ChoiceText.value_or(std::string());
            for (ParticipantObject* p : world.Participants())
                if (p->ClientIndex() == client.Index) {
                    outcome = p->Outcome();
                    faction = p->FactionName();
                }
            if (outcome != 0 && !outcomeTick_) outcomeTick_ = ticks_;
            if (outcome == 1) winners_.push_back(client.Name.value_or("bot"));
            const std::string chosen = client.ChoiceText && *client.ChoiceText != faction
                                           ? fmt::format(" (chosen: {})", *client.ChoiceText)
                                           : std::string();
            botLines_.push_back(fmt::format("{}: {}; slot {}, faction {}{}, bot type {}", client.Name.value_or("bot"),
                                            outcome == 1   ? "won"
                                            : outcome == 2 ? "lost"
                                                           : "undecided",
                                            client.Slot.value_or(std::string()), faction, chosen,
                                            client.Bot.value_or(std::string())));
        }
    }

    bool Finish(int32_t status, std::string ending) {
        ending_ = std::move(ending);
        endStatus_ = status;
        endedAt_ = std::chrono::steady_clock::now();
        WriteLogLine(WatchedMatchLogChannel,
                     fmt::format("The watched match ended after tick {}: {}.", ticks_, ending_));
        if (!waitAtEnd_ || !ShowEnd(status)) EngineExitStatus::Set(status);
        return false;
    }

    // What the banner says: the winners, or why there are none.
    std::string EndText() const {
        std::string result;
        if (ending_ == "lost synchronisation")
            result = "The replay lost its synchronisation.";
        else if (!winners_.empty())
            result = fmt::format("{} won.", fmt::join(winners_, " and "));
        else if (ending_ == "tick limit")
            result = "Nobody won: the tick limit was reached.";
        else
            result = "Nobody won.";
        return result + " Press a key or close the window.";
    }

    // The banner over the stopped world until a key or the window's close
    // ends the run; false when there is no world on the screen to show it
    // over.
    bool ShowEnd(int32_t status) {
        WorldRenderer* presenter = ApplicationCore::Presenter();
        if (presenter == nullptr || manager_ == nullptr || &presenter->World() != manager_->World()) return false;
        // What was played is what the summary tells; the world does not
        // go on under the banner, and the recording ends where the match
        // did (the frames of the wait would play on in it).
        presenter->World().SetPaused(true);
        if (recording_ != nullptr) recording_->Dispose();
        const std::string text = EndText();
        auto banner = std::make_shared<EndBanner>(text, [status] { EngineExitStatus::Set(status); });
        const Int2Pair window = WidgetRoot::Instance().LayoutWindowSize();
        constexpr int32_t BannerHeight = 48;
        banner->Bounds = UiRect(0, (window.Y - BannerHeight) / 2, window.X, BannerHeight);
        WidgetRoot::Instance().Root().AddChild(std::move(banner));
        fmt::print("{}\n", text);
        std::fflush(stdout);
        return true;
    }

    void Fail(const std::string& message) {
        fmt::print(stderr, "veltor: {}\n", message);
        WriteLogLine(WatchedMatchLogChannel, message);
        ending_ = "failed";
        endedAt_ = std::chrono::steady_clock::now();
        EngineExitStatus::Set(2);
    }

    const HeadlessMatchSettings& settings_;
    int32_t speed_ = 1;
    bool waitAtEnd_ = true;
    bool shown_ = false;
    FrameCommandManager* manager_ = nullptr;
    // The local match's recorder, owned by its connection; looked at only
    // while that match is the current one.
    ReplayRecorder* recording_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> started_;
    mutable std::optional<std::chrono::steady_clock::time_point> endedAt_;
    int32_t ticks_ = 0;
    int32_t finalHash_ = 0;
    bool hashed_ = false;
    int32_t stepsWithoutWorld_ = 0;
    std::optional<int32_t> outcomeTick_;
    mutable std::string ending_;
    std::vector<std::string> botLines_;
    std::vector<std::string> winners_;
    std::optional<int32_t> endStatus_;
};

} // namespace

std::span<const LaunchWord> WatchedMatchLaunch::LaunchWords() {
    static constexpr std::array<LaunchWord, 3> words = {{
        {WatchKey, "on|off",
         "plays a local match or a replay in the window at game speed instead of headless (needs a display)"},
        {SpeedKey, "1|2|4|8", "with Watch=on, plays that many times faster than game speed"},
        {WaitAtEndKey, "on|off",
         "with Watch=on, the ended match's banner says who won until a key or the window's close (on), or the "
         "run ends with the match (off)"},
    }};
    return words;
}

WatchedMatchLaunch::Words WatchedMatchLaunch::Parse(std::span<const std::string> words) {
    Words result;
    std::vector<std::string> matchWords;
    std::optional<std::string> watchWord;
    std::optional<std::string> speedWord;
    std::optional<std::string> waitWord;
    for (const std::string& word : words) {
        if (KeyOf(word) == WaitAtEndKey && word.find('=') != std::string::npos) {
            if (waitWord)
                throw ArgumentError(fmt::format("The launch word '{}' gives '{}' a second time.", word, WaitAtEndKey),
                                    std::string(WaitAtEndKey));
            waitWord = word;
            const std::string_view value = std::string_view(word).substr(WaitAtEndKey.size() + 1);
            const std::optional<bool> parsed = ParseSwitchWord(value);
            if (!parsed)
                throw ArgumentError(
                    fmt::format("The launch word '{}' needs on or off (true or false, 1 or 0) after '{}='.", word,
                                WaitAtEndKey),
                    std::string(WaitAtEndKey));
            result.WaitAtEnd = *parsed;
            continue;
        }
        if (KeyOf(word) == SpeedKey && word.find('=') != std::string::npos) {
            if (speedWord)
                throw ArgumentError(fmt::format("The launch word '{}' gives '{}' a second time.", word, SpeedKey),
                                    std::string(SpeedKey));
            speedWord = word;
            const std::string_view value = std::string_view(word).substr(SpeedKey.size() + 1);
            const auto speed = std::find_if(Speeds.begin(), Speeds.end(),
                                            [value](int32_t s) { return value == fmt::format("{}", s); });
            if (speed == Speeds.end())
                throw ArgumentError(
                    fmt::format("The launch word '{}' needs 1, 2, 4 or 8 (times game speed) after '{}='.", word,
                                SpeedKey),
                    std::string(SpeedKey));
            result.Speed = *speed;
            continue;
        }
        if (KeyOf(word) != WatchKey || word.find('=') == std::string::npos) {
            matchWords.push_back(word);
            continue;
        }
        if (watchWord)
            throw ArgumentError(fmt::format("The launch word '{}' gives '{}' a second time.", word, WatchKey),
                                std::string(WatchKey));
        watchWord = word;
        const std::string_view value = std::string_view(word).substr(WatchKey.size() + 1);
        const std::optional<bool> parsed = ParseSwitchWord(value);
        if (!parsed)
            throw ArgumentError(fmt::format("The launch word '{}' needs on or off (true or false, 1 or 0) after '{}='.",
                                            word, WatchKey),
                                std::string(WatchKey));
        result.Watched = *parsed;
    }
    result.Arguments = HeadlessMatchArguments::Parse(matchWords);
    if (speedWord && !result.Watched)
        throw ArgumentError(fmt::format("The launch word '{}' is for a watched match (Watch=on); a headless match "
                                        "runs as fast as it can.",
                                        *speedWord),
                            std::string(SpeedKey));
    if (waitWord && !result.Watched)
        throw ArgumentError(fmt::format("The launch word '{}' is for a watched match (Watch=on); a headless match "
                                        "ends with its result.",
                                        *waitWord),
                            std::string(WaitAtEndKey));
    if (!result.Watched) return result;

    const HeadlessMatchSettings& settings = result.Arguments.Settings;
    if (settings.Mode == HeadlessMatchMode::Loopback)
        throw ArgumentError(fmt::format("'{}' cannot be watched: watch a local match or a replay.", *watchWord),
                            std::string(HeadlessMatchArguments::ModeKey));
    for (const std::string& word : matchWords) {
        const std::string_view key = KeyOf(word);
        if (key == "Overwrite" || key == "Reports" || key == "Report")
            throw ArgumentError(
                fmt::format("The launch word '{}' is for a headless match; a watched match writes no files but "
                            "the replay of a local match (Replay=) that is not there yet.",
                            word),
                std::string(key));
    }
    return result;
}

std::optional<std::string> WatchedMatchLaunch::DisplayProblem() {
    if (std::optional<std::string> problem = AppShell::VideoDriverProblem()) return problem;
    const bool driverNamed = HasEnvironmentText("SDL_VIDEODRIVER");
    if (!driverNamed && !HasEnvironmentText("DISPLAY") && !HasEnvironmentText("WAYLAND_DISPLAY"))
        return std::string("Watching a match needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set, and "
                           "SDL_VIDEODRIVER names no video driver.");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fmt::format("Watching a match needs a display: SDL found no video device ({}).", SDL_GetError());
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const int displays = SDL_GetNumVideoDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (displays < 1)
        return fmt::format("Watching a match needs a display: SDL's {} video driver reports none.", driver);
    // A display that cannot be reached leaves SDL on a driver that draws
    // nowhere to be seen; asked for by name, such a driver is meant.
    if (!driverNamed && (driver == "offscreen" || driver == "dummy"))
        return fmt::format("Watching a match needs a display: SDL could reach none and fell back to its {} "
                           "driver.",
                           driver);
    return std::nullopt;
}

std::optional<std::string> WatchedMatchLaunch::WindowProblem() {
    if (HasSettings() && CurrentSettings().Game.Platform == HeadlessPlatform::Name)
        return std::string("Watching a match needs a window, but none could be opened: the engine fell back to its "
                           "headless platform.");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!HasEnvironmentText("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
        return fmt::format("Watching a match needs a window, but SDL opened it with its {} driver, which shows "
                           "nothing.",
                           driver);
    return std::nullopt;
}

int32_t WatchedMatchLaunch::Run(const Words& words, ShellOptions shell) {
    const HeadlessMatchArguments& arguments = words.Arguments;
    const int32_t speed = words.Speed;
    const HeadlessMatchSettings& settings = arguments.Settings;
    if (std::optional<std::string> problem = DisplayProblem()) {
        fmt::print(stderr, "veltor: {}\n", *problem);
        return 2;
    }
    // What can be checked without content is checked before the window
    // opens; the rest once the engine has loaded the content.
    fs::path folder = fs::absolute(settings.ContentFolder).lexically_normal();
    // "content/sample/" names the folder "sample" as well.
    if (folder.filename().empty()) folder = folder.parent_path();
    if (!fs::is_regular_file(folder / ManifestFileName)) {
        fmt::print(stderr, "veltor: The content folder {} holds no {}.\n", settings.ContentFolder.string(),
                   ManifestFileName);
        return 2;
    }
    if (settings.Mode == HeadlessMatchMode::Replay && !fs::is_regular_file(settings.ReplayFile)) {
        fmt::print(stderr, "veltor: There is no replay file {}.\n", settings.ReplayFile.string());
        return 2;
    }
    const bool recorded = settings.Mode == HeadlessMatchMode::Local && !settings.ReplayFile.empty();
    std::error_code error;
    if (recorded && (fs::exists(settings.ReplayFile, error) || fs::is_symlink(settings.ReplayFile, error))) {
        fmt::print(stderr, "veltor: The replay file {} exists already; it is kept.\n", settings.ReplayFile.string());
        return 2;
    }
    fmt::print("Watched match\n{}speed: {} times game speed\n", arguments.Describe(), speed);
    std::fflush(stdout);

    WatchedMatch match(settings, std::clamp(speed, 1, Speeds.back()), words.WaitAtEnd);
    ShellOptions options = std::move(shell);
    options.RetailSetup = false;
    // The match ends the run, not a timer.
    options.RunSeconds = 0;
    // A watched match tells what the engine found and does, as it always has.
    options.Verbose = true;
    options.Bundle = folder.parent_path().string();
    options.EngineArguments.insert(options.EngineArguments.begin(), fmt::format("Mod={}", folder.filename().string()));
    options.WhenRunning = [&match, also = std::move(options.WhenRunning)] {
        match.Start();
        if (also) also();
    };
    int32_t status = AppShell::Run(options);
    // Closing the window on the banner of a replay that lost its
    // synchronisation still says so.
    if (status == 0 && match.EndStatus()) status = *match.EndStatus();
    match.PrintSummary();
    // The engine has disposed the match by now, which finished its recording.
    if (recorded && fs::is_regular_file(RecordingFileOf(settings.ReplayFile), error)) {
        fs::rename(RecordingFileOf(settings.ReplayFile), settings.ReplayFile, error);
        if (error)
            fmt::print(stderr, "veltor: The replay could not be moved to {}: {}.\n", settings.ReplayFile.string(),
                       error.message());
        else
            fmt::print("replay: {}\n", settings.ReplayFile.string());
        std::fflush(stdout);
    }
    // Status 1 of another cause (a scenario run that failed) is not a lost
    // synchronisation.
    if (status == 1 && match.EndStatus() == 1) fmt::print(stderr, "veltor: the replay lost its synchronisation.\n");
    return status;
}

} // namespace Veltor::iOS
