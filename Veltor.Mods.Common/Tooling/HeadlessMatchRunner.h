#pragma once

// Runs a match of two computer players without a window, on one thread,
// with a stepped clock: the session (the local client observing, the two
// bots controlled by it), the frame command manager over a local echo that
// keeps a replay, the world of the map with its local generator seeded from
// the AI seed, and then step after step the frame gate and the world's tick
// until an outcome, the end of the game or the tick limit. After each tick
// the world's sync hash is taken, so two runs (or a run and its replay) can
// be compared tick by tick.
//
// In replay mode the recorded match is played back through the same steps:
// the recorded setup and commands, no AI module running (the bots' orders
// arrive as recorded commands), the recorded sync values checked. In
// loopback mode an in-engine game host on 127.0.0.1 serves two clients of
// one process: client 0 controls both bots, client 1 observes, both stepped
// here, each viewing the match as another bot; their hashes must agree.
//
// A local match or a replay may also be shown: a presenter made for the
// world takes it over (and is told that it is loaded), so that the world
// is drawn while it is stepped as it is without one; showing it changes
// nothing of what it computes.
//
// A loss of synchronisation fails the run: the result carries the frame and
// the report written. Bad settings, an unknown map, faction or bot type, or
// content that fails to load raise before anything is written; an existing
// replay file is kept unless OverwriteReplay says otherwise.

#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace Veltor {
class ContentContext;
class SessionInfo;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class HeadlessMatchContent;

class HeadlessMatchRunner {
public:
    // Called after every world tick of the (first) client, e.g. to show it.
    using TickObserver = std::function<void(SimulationWorld& world, int32_t tick)>;
    // Makes the presenter that shows the (first) client's world; it owns
    // the world from then on and is disposed with the match.
    using Presentation = std::function<std::unique_ptr<WorldRenderer>(std::unique_ptr<SimulationWorld> world)>;
    // Asked before every tick; true ends the match there as it stands (the
    // result says Stopped, and the replay is written up to that tick).
    using StopCheck = std::function<bool()>;

    // The content is loaded from the settings' content folder when none is given.
    explicit HeadlessMatchRunner(HeadlessMatchSettings settings,
                                 std::shared_ptr<HeadlessMatchContent> content = nullptr);
    ~HeadlessMatchRunner();
    HeadlessMatchRunner(const HeadlessMatchRunner&) = delete;
    HeadlessMatchRunner& operator=(const HeadlessMatchRunner&) = delete;

    const HeadlessMatchSettings& Settings() const noexcept { return settings_; }
    void SetTickObserver(TickObserver observer) { observer_ = std::move(observer); }
    // Not for loopback matches.
    void SetPresentation(Presentation presentation) { presentation_ = std::move(presentation); }
    void SetStopCheck(StopCheck stop) { stop_ = std::move(stop); }

    // Runs the match of the settings' mode.
    HeadlessMatchResult Run();

    // The session of a local match: the observer (client localIndex) and
    // the two bots it controls, seated on the settings' map with its game
    // seed, on any loaded content (the application's too). Raises as Run
    // does for an unknown map, seat, faction or bot type.
    static SessionInfo PlanLocalSession(ContentContext& content, const HeadlessMatchSettings& settings,
                                        int32_t localIndex);

    // The game set-up of the file (SessionInfo::Serialize), checked to name
    // a map of the content; the local client is the one that controls its
    // bots, else its first seated human. ArgumentError for no file,
    // InvalidDataError for a set-up without a map or a seat.
    static SessionInfo ReadSetup(ContentContext& content, const std::filesystem::path& file, int32_t& localIndex);

private:
    HeadlessMatchContent& Content();
    HeadlessMatchResult RunLocal();
    HeadlessMatchResult RunReplay();
    HeadlessMatchResult RunLoopback();

    HeadlessMatchSettings settings_;
    std::shared_ptr<HeadlessMatchContent> content_;
    TickObserver observer_;
    Presentation presentation_;
    StopCheck stop_;
};

} // namespace Veltor::Common
