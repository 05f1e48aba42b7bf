/*
 * Picks at most one unattended run per selection, starts it at frame end and then advances it tick
 * by tick. Selection only queues a task; that task either stores a controller or sets up the mass
 * spawn, so a fresh manager's ticks do nothing until it has run. A stored controller takes the
 * ticks, while a mass spawn is driven by a countdown that its set-up arms last. Standard
 * exceptions thrown while starting are logged and reported through exit status 1 instead of
 * leaving the frame-end task.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioManager.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Matches/MatchStarts.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/FrameConnection.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ScenarioControllerC.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioControllerA.h"
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnCapture.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingLookup.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettings.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsB.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsD.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioControllerB.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Veltor::Yarv2 {

const TypeInfo& ScenarioManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ScenarioManager>("ScenarioManager")
                                      .Interface<TickingComponent>()
                                      .Interface<WorldShownListener>();
    return info;
}

// Constructor and destructor are defined here, where the controller types are complete; the header
// only declares them, and unique_ptr needs the full type to delete its object.
ScenarioManager::ScenarioManager() = default;
ScenarioManager::~ScenarioManager() = default;

bool ScenarioManager::IsLocalMatch() {
    const FrameCommandManager* manager = CurrentFrameCommandManager();
    // Having no command manager counts as not local, so nothing starts then.
    return manager != nullptr && manager->Connection().IsLocalEcho();
}

void ScenarioManager::WorldShown(SimulationWorld& world, WorldRenderer& renderer) {
    SelectScenarioFromSettings(world, &renderer, ScenarioSettingLookup::Environment());
}

template <typename Build>
void ScenarioManager::QueueStart(SimulationWorld& world, std::string_view label, Build build) {
    // The task holds the label as a view, not a copy, so its text must live until frame end; the
    // callers pass literals. The build step is moved in and may change its own state, hence
    // mutable.
    world.AddFrameEndTask([label, build = std::move(build)](SimulationWorld& shown) mutable {
        try {
            build(shown);
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("The {} could not start: {}", label, error.what()));
            EngineExitStatus::Set(1);
        }
    });
}

// The groups are tried in the order flights, impacts, surveys, mass spawn. Each enabled group
// returns from its own block even when it may not start, so a refused flight run never falls
// through to an impact run.
void ScenarioManager::SelectScenarioFromSettings(SimulationWorld& world, WorldRenderer* renderer,
                                                 const ScenarioSettingLookup& lookup) {
    // Only a group that is switched on asks about the connection, so a
    // player's networked match never logs anything here.
    const auto localOnly = [](std::string_view label) {
        if (IsLocalMatch()) return true;
        WriteLogLine(LogChannel, fmt::format("The {} runs only in a local match; it was not started.", label));
        return false;
    };

    ScenarioSettings flights = ScenarioSettings::Read(lookup);
    if (flights.Enabled) {
        // The world kind is tested first, so a world that is not a match is passed over without
        // the log line about local matches.
        if (world.Kind() != WorldKind::Match || !localOnly("flight run")) return;
        // The settings move into the task, but the manager and the renderer are held as bare
        // pointers, so both must still exist at frame end.
        QueueStart(world, "flight run", [this, renderer, settings = std::move(flights)](SimulationWorld& shown) {
            // The member is assigned only after Create returns; if it throws, no new controller is
            // stored.
            controllerC_ = ScenarioControllerC::Create(shown, renderer, settings);
        });
        return;
    }
    ScenarioSettingsB impacts = ScenarioSettingsB::Read(lookup);
    if (impacts.Enabled) {
        if (world.Kind() != WorldKind::Match || !localOnly("impact run")) return;
        QueueStart(world, "impact run", [this, renderer, settings = std::move(impacts)](SimulationWorld& shown) {
            controllerA_ = ScenarioControllerA::Create(shown, renderer, settings);
        });
        return;
    }
    ScenarioSettingsC surveys = ScenarioSettingsC::Read(lookup);
    if (surveys.Enabled) {
        if (world.Kind() != WorldKind::Match || !localOnly("survey run")) return;
        QueueStart(world, "survey run", [this, renderer, settings = std::move(surveys)](SimulationWorld& shown) {
            controllerB_ = ScenarioControllerB::Create(shown, renderer, settings);
        });
        return;
    }
    ScenarioSettingsD massSpawn = ScenarioSettingsD::Read(lookup);
    // Any world kind: a load run is as telling on an editor's map.
    if (!massSpawn.Enabled || !localOnly("mass spawn")) return;
    QueueStart(world, "mass spawn", [this, renderer, settings = std::move(massSpawn)](SimulationWorld& shown) {
        SetUpMassSpawn(shown, renderer, settings);
    });
}

void ScenarioManager::Tick() {
    // A controller shuts out the countdown below, and the fixed order C, A, B decides should more
    // than one be set.
    if (controllerC_ != nullptr) {
        controllerC_->Tick();
        return;
    }
    if (controllerA_ != nullptr) {
        controllerA_->Tick();
        return;
    }
    if (controllerB_ != nullptr) {
        controllerB_->Tick();
        return;
    }
    if (endCountdown_ < 0) return;
    // Compares before decrementing: from 25, the first 25 ticks bring the counter to 0 and the
    // 26th ends the run, leaving -1 so that it ends only once.
    if (endCountdown_-- == 0) EndMassSpawn();
}

void ScenarioManager::EndMassSpawn() {
    // Uses the world pointer stored by the set-up, so that world must outlive the countdown.
    if (pauseAtEnd_ && world_ != nullptr) world_->SetPaused(true);
    ApplicationCore::ExitIfQuitPending();
    // Without a benchmark to end it, the end of the run is the program's:
    // an unattended run must terminate by itself. A status set before (a
    // failure) stands.
    if (ApplicationCore::Benchmark() == nullptr && EngineExitStatus::IsRunning()) EngineExitStatus::Set(0);
    endCountdown_ = -1;
    WriteLogLine(LogChannel, "The mass spawn run is over.");
}

void ScenarioManager::AbortControllerA() {
    if (controllerA_ != nullptr) controllerA_->Cancel();
}

void ScenarioManager::SetUpMassSpawn(SimulationWorld& world, WorldRenderer* renderer,
                                     const ScenarioSettingsD& settings) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* descriptor =
        descriptors != nullptr ? descriptors->TryGetValue(settings.EntityType) : nullptr;
    if (descriptor == nullptr) {
        WriteLogLine(LogChannel, fmt::format("The mass spawn's entity type {} is not in the rules; nothing spawned.",
                                             settings.EntityType));
        EngineExitStatus::Set(1);
        return;
    }
    MassSpawnCapture capture;
    capture.World = &world;
    const auto& movers = descriptor->ConfigsOfType<Common::MoverConfig>();
    // Only the first mover configuration counts. Without one, CanSpawnAt refuses every cell, the
    // cell list stays empty and the spawn loop never runs, which is why the loop may use
    // Positioning without a null check.
    capture.Positioning = movers.empty() ? nullptr : movers.front();

    std::vector<ParticipantObject*> candidates;
    for (ParticipantObject* participant : world.Participants())
        if (participant->Playable() && !participant->IsNonCombatant()) candidates.push_back(participant);
    if (candidates.empty()) {
        WriteLogLine(LogChannel, "The mass spawn found no playable participant; nothing spawned.");
        EngineExitStatus::Set(1);
        return;
    }
    // The local participant owns the entities even when it is not among the candidates; otherwise
    // the first candidate does.
    capture.Owner = world.LocalParticipant() != nullptr ? world.LocalParticipant() : candidates.front();
    // Stays the owner itself when every candidate is allied with it, so later code always has a
    // participant to use.
    ParticipantObject* opponent = capture.Owner;
    if (const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const ParticipantObject* p) { return capture.IsOpponent(*p); });
        found != candidates.end())
        opponent = *found;

    std::vector<PackedCell> cells;
    if (const GridMap* map = world.Map(); map != nullptr)
        for (PackedCell cell : map->AllCells())
            if (capture.CanSpawnAt(cell)) cells.push_back(cell);
    // Orders the cells row by row, by Y and then X. Both the scattered spawn index and the far-end
    // targets depend on this order, so it must not change between the two.
    std::stable_sort(cells.begin(), cells.end(), [](PackedCell a, PackedCell b) {
        if (a.Y() != b.Y()) return a.Y() < b.Y();
        return a.X() < b.X();
    });

    const auto count = static_cast<int32_t>(cells.size());
    SimEntity* worldEntity = world.WorldEntity();
    const auto* occupancy = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;
    std::vector<std::shared_ptr<SimEntity>> spawned;
    spawned.reserve(static_cast<size_t>(std::max(settings.EntityCount, 0)));
    int32_t offset = 0;
    // Counts attempts, not spawns: a skipped cell uses up its turn, so fewer entities than asked
    // for may appear. With 1000 cells the offsets 0, 7919 and 15838 pick indexes 0, 919 and 838.
    // An empty list never enters the loop, so the remainder is never taken by zero.
    for (int32_t i = 0; i < settings.EntityCount && i < count; ++i, offset += SpawnStride) {
        // The index wraps as 32-bit arithmetic does; a wrapped negative
        // remainder is brought back into the list.
        int32_t index = offset % count;
        if (index < 0) index += count;
        const PackedCell cell = cells[static_cast<size_t>(index)];
        // Asked again because entities created earlier in this loop may now block a cell that was
        // free when the list was made.
        if (!capture.CanSpawnAt(cell)) continue;
        uint8_t slot = Common::WorldCellMap::Whole;
        if (capture.Positioning->UsesSlots()) {
            // Without an occupancy map nothing holds a slot yet.
            slot = occupancy != nullptr ? occupancy->FreeSlot(cell, Common::WorldCellMap::AnySlot, true)
                                        : Common::WorldCellMap::Whole;
            // No slot is left in this cell, so the attempt is dropped rather than moved elsewhere.
            if (slot == Common::WorldCellMap::NoSlot) continue;
        }
        // In pairs mode the even attempts go to the owner and the odd ones to the opponent; in the
        // other modes everything belongs to the owner.
        ParticipantObject* owner =
            settings.OrderMode == MassSpawnOrderMode::Pairs && i % 2 == 1 ? opponent : capture.Owner;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<Common::LocationInit>(cell));
        inits.Add(std::make_shared<Common::SlotInit>(slot));
        inits.Add(std::make_shared<Common::FacingInit>(TurnAngle::Zero));
        inits.Add(std::make_shared<Common::NoBuildUpInit>());
        spawned.push_back(world.CreateEntity(true, settings.EntityType, inits));
    }

    // Runs after the whole loop because a pair's first command already needs the second entity as
    // its target.
    IssueScenarioCommands(world, spawned, cells, settings.OrderMode);

    if (renderer != nullptr) {
        // With nothing spawned the view stays where it is, as there is nothing to centre on.
        if (settings.CameraMode == MassSpawnCameraMode::Entities && !spawned.empty()) {
            std::vector<SimEntity*> shown;
            shown.reserve(spawned.size());
            for (const auto& entity : spawned) shown.push_back(entity.get());
            renderer->Viewport().CentreOnEntities(shown);
        } else if (settings.CameraMode == MassSpawnCameraMode::MapCorner && world.Map() != nullptr) {
            const GridMap& map = *world.Map();
            renderer->Viewport().CentreOn(map.CellCentre(*map.AllCells().begin()));
        }
    }

    // Armed last, so a set-up that returned early or threw starts no countdown. An empty spawn
    // still gets here and ends in the usual way.
    world_ = &world;
    endCountdown_ = MassSpawnEndCountdown;
    pauseAtEnd_ = settings.PauseAtEnd;
    WriteLogLine(LogChannel, fmt::format("Mass spawn: {} entities of type {}, order mode {}, camera mode {}, pause {}.",
                                         spawned.size(), settings.EntityType, static_cast<int32_t>(settings.OrderMode),
                                         static_cast<int32_t>(settings.CameraMode), settings.PauseAtEnd));
}

void ScenarioManager::IssueScenarioCommands(SimulationWorld& world,
                                            std::span<const std::shared_ptr<SimEntity>> entities,
                                            std::span<const PackedCell> cells, MassSpawnOrderMode orderMode) {
    const auto n = entities.size();
    // Entity i goes to the i-th cell from the end: with 10 cells, entity 0 gets cell 9 and entity
    // 1 gets cell 8. The index is the place in the spawn list, not the cell the entity stands in.
    // Without a map no command is issued.
    if (orderMode == MassSpawnOrderMode::FarEnd) {
        const GridMap* map = world.Map();
        // At most one entity per cell was spawned, so the mirror index stays
        // in the list.
        for (size_t i = 0; i < n && i < cells.size() && map != nullptr; ++i)
            world.IssueCommand(
                CommandRecord::CreateWithTarget(std::string(FarEndCommand), entities[i],
                                                CommandTarget::Cell(*map, cells[cells.size() - 1 - i], 0), false));
    } else if (orderMode == MassSpawnOrderMode::Pairs) {
        // Steps over neighbours in the spawn list: five entities give the pairs 0 and 1, 2 and 3,
        // while the last one gets no command.
        for (size_t i = 1; i < n; i += 2) {
            world.IssueCommand(CommandRecord::CreateWithTarget(std::string(PairCommand), entities[i - 1],
                                                               CommandTarget::Entity(entities[i]), false));
            world.IssueCommand(CommandRecord::CreateWithTarget(std::string(PairCommand), entities[i],
                                                               CommandTarget::Entity(entities[i - 1]), false));
        }
    }
}

} // namespace Veltor::Yarv2
