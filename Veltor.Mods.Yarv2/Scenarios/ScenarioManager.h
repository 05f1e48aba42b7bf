#pragma once

// Starts the unattended scenario runner when a match world is shown and
// drives it afterwards. The four settings groups are read in order and the
// first one switched on picks the run: the projectile flights (controller
// C), the impact cases (controller A), the survey queue (controller B) or a
// mass-spawn load run, which has no controller and is counted down to its
// end here. Every run ends the program with its exit status (a mass spawn
// with 0, or hands its end to a benchmark that measures it). With every group off, the normal case for a player, nothing
// happens at all.
//
// The runner spawns, kills and ends by files, clocks and rendered frames, so
// it only ever starts in a match played locally: over any other connection
// it would split the peers' worlds.

#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnOrderMode.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Yarv2 {

class ScenarioControllerA;
class ScenarioControllerB;
class ScenarioControllerC;
class ScenarioSettingLookup;
class ScenarioSettingsD;

class ScenarioManager final : public Object, public TickingComponent, public WorldShownListener {
public:
    static constexpr std::string_view LogChannel = "scenarios";
    // Ticks between a mass-spawn set-up and the end of its run.
    static constexpr int32_t MassSpawnEndCountdown = 25;
    // The command of every entity in the far-end order mode.
    static constexpr std::string_view FarEndCommand = "Move";
    // The command of both members of a pair in the pairs order mode.
    static constexpr std::string_view PairCommand = "Attack";
    // Spreads the attempts of a mass spawn over the spawn cells.
    static constexpr int32_t SpawnStride = 7919;

    ScenarioManager();
    ~ScenarioManager() override;
    ScenarioManager(const ScenarioManager&) = delete;
    ScenarioManager& operator=(const ScenarioManager&) = delete;

    // Selection from the process environment.
    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override;
    // Queues the start of the first group switched on, as a frame-end task.
    // An error reading a group leaves this (nothing is started). Groups
    // after the first one switched on are not read, even when that one then
    // starts nothing because of the world's kind or the connection.
    void SelectScenarioFromSettings(SimulationWorld& world, WorldRenderer* renderer,
                                    const ScenarioSettingLookup& lookup);

    // The controller set, if any; else a running mass-spawn countdown.
    void Tick();
    void Tick(SimEntity&) override { Tick(); }

    // Ends controller A's run as failed; nothing without one.
    void AbortControllerA();

    // The mass-spawn run: fills the map with entities of the type, orders
    // them, points the view and starts the countdown. A missing entity type
    // or no playable participant is logged and ends the run with exit
    // status 1.
    void SetUpMassSpawn(SimulationWorld& world, WorldRenderer* renderer, const ScenarioSettingsD& settings);
    // Through the world's command path, in the order given.
    static void IssueScenarioCommands(SimulationWorld& world, std::span<const std::shared_ptr<SimEntity>> entities,
                                      std::span<const PackedCell> cells, MassSpawnOrderMode orderMode);

    // Whether the current command manager only echoes this side's commands.
    static bool IsLocalMatch();

    SimulationWorld* World() const noexcept { return world_; }
    ScenarioControllerA* ControllerA() const noexcept { return controllerA_.get(); }
    ScenarioControllerB* ControllerB() const noexcept { return controllerB_.get(); }
    ScenarioControllerC* ControllerC() const noexcept { return controllerC_.get(); }
    int32_t EndCountdown() const noexcept { return endCountdown_; }
    bool PauseAtEnd() const noexcept { return pauseAtEnd_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Builds one controller at frame end; an error is logged and ends the
    // run with exit status 1, never reaching the world's frame end.
    template <typename Build>
    static void QueueStart(SimulationWorld& world, std::string_view label, Build build);
    void EndMassSpawn();

    SimulationWorld* world_ = nullptr;
    std::unique_ptr<ScenarioControllerB> controllerB_;
    std::unique_ptr<ScenarioControllerC> controllerC_;
    std::unique_ptr<ScenarioControllerA> controllerA_;
    int32_t endCountdown_ = -1;
    bool pauseAtEnd_ = false;
};

} // namespace Veltor::Yarv2
