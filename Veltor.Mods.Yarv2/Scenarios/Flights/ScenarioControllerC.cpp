/*
 * Runs a list of flight cases one after another, driven by Tick, which does nothing once the run
 * has finished. StartCase clears the per-case state and queues the placing of entities for the
 * frame end; later ticks move the case through launch, flight and aftermath, and FinishCase writes
 * its row and destroys its entities. The checks share goal_, the position the probe has to keep
 * aiming at, and the sampled track_. When the cases are used up, FinishRun compares the two
 * single-type tracks and sets the exit status. A std::exception thrown on the way ends the run
 * through EndAfterError.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ScenarioControllerC.h"

#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponent.h"
#include "Veltor.Mods.Yarv2/Flight/AltitudeComponentConfig.h"
#include "Veltor.Mods.Yarv2/Flight/ModeAction.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/FlightTypes.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeArrivalTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ReferenceTrack.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackComparison.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Veltor::Yarv2 {
namespace {

constexpr std::string_view FlightLogChannel = "scenarios";
constexpr std::string_view FlightTracePrefix = "flights:";
constexpr int32_t BlockedByAll = 3;

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Changes the bytes A to Z and leaves others alone, whatever the locale: 'P' - 'A' + 'a' gives
// 'p'. FinishCase uses it so that case outcomes are spelled in lower case, like the literal
// outcomes in FinishRun.
std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Asks through the descriptor already open for appending. A failed fstat counts as not empty, so
// in doubt no header is written into the middle of existing rows.
bool IsEmptyFile(const ScenarioLineFile& file) {
    struct stat status {};
    return ::fstat(file.Descriptor(), &status) == 0 && status.st_size == 0;
}

// A null pointer counts as gone, so callers need no check of their own. An entity that merely has
// not entered the world yet does not count as gone; CheckLaunch tests InWorld separately for that.
bool Gone(const std::shared_ptr<SimEntity>& entity) {
    return entity == nullptr || entity->Destroyed() || entity->Disposed();
}

void DestroyIfAlive(const std::shared_ptr<SimEntity>& entity) {
    if (!Gone(entity)) entity->Destroy();
}

// Tells two cases apart: a type unknown to the rules throws, while a known type without a mover
// gives null, which CanOccupy turns into "cannot stand there". With several movers the first one
// counts.
const Common::MoverConfig* MoverOf(const SimulationWorld& world, std::string_view type) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* descriptor = descriptors != nullptr ? descriptors->TryGetValue(std::string(type)) : nullptr;
    if (descriptor == nullptr) throw NullReferenceError(fmt::format("The rules have no entity type {}.", type));
    const auto& movers = descriptor->ConfigsOfType<Common::MoverConfig>();
    return movers.empty() ? nullptr : movers.front();
}

// Looks up the flight settings as MoverOf does the mover: an unknown type throws, a known type
// without them gives null.
const AltitudeComponentConfig* FlightRulesOf(const SimulationWorld& world, std::string_view type) {
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* descriptor = descriptors != nullptr ? descriptors->TryGetValue(std::string(type)) : nullptr;
    if (descriptor == nullptr) throw NullReferenceError(fmt::format("The rules have no entity type {}.", type));
    const auto& configs = descriptor->ConfigsOfType<AltitudeComponentConfig>();
    return configs.empty() ? nullptr : configs.front();
}

} // namespace

std::unique_ptr<ScenarioControllerC> ScenarioControllerC::Create(SimulationWorld& world, WorldRenderer* renderer,
                                                                 const ScenarioSettings& settings) {
    if (!settings.Enabled || world.Kind() != WorldKind::Match) return nullptr;
    return std::make_unique<ScenarioControllerC>(world, renderer, settings);
}

ScenarioControllerC::ScenarioControllerC(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettings settings,
                                         ProbeRules rules, std::optional<std::vector<ProjectileCase>> cases)
    : world_(&world), renderer_(renderer), settings_(std::move(settings)), rules_(std::move(rules)),
      cases_(cases ? std::move(*cases) : ProjectileCaseCatalogue::All()) {
    referenceTrack_ = ReferenceTrack::Load(settings_.ReferenceTrackPath.value_or(std::string()));
    // Checked before the run folder is created, so a mismatch throws without leaving an empty run
    // behind. FinishRun demands equal tracks from these two types, which would be pointless with
    // differing rules.
    if (!TrackComparison::MovementParametersEqual(FlightRulesOf(world, FlightTypes::SingleTypeA),
                                                  FlightRulesOf(world, FlightTypes::SingleTypeB)))
        throw InvalidOperationError(fmt::format("The flight rules of {} and {} differ; their tracks cannot agree.",
                                                FlightTypes::SingleTypeA, FlightTypes::SingleTypeB));
    outputFolder_ = std::filesystem::path(PlatformPaths::DefaultSupportDirectory()) / "ScenarioRuns" / "Flights" /
                    settings_.RunName;
    // An existing folder is no error here, which lets a run name be used again. The folder has to
    // exist before the three line files are opened in it.
    std::filesystem::create_directories(outputFolder_);
    logFile_ = ScenarioLineFile(outputFolder_ / LogFileName, ScenarioLineFile::Mode::Append);
    resultFile_ = ScenarioLineFile(outputFolder_ / ResultFileName, ScenarioLineFile::Mode::Append);
    trackFile_ = ScenarioLineFile(outputFolder_ / TrackFileName, ScenarioLineFile::Mode::Append);
    // A reused run name finds rows from before, and a second header among them would break the
    // table, so headers go into empty files alone.
    if (IsEmptyFile(resultFile_)) resultFile_.WriteLineAndFlush(ResultHeader);
    if (IsEmptyFile(trackFile_)) trackFile_.WriteLineAndFlush(TrackHeader);
    Log("start", fmt::format("Cases: {}", cases_.size()));
    // Leaves a status file with finished false before the first tick, so a reader can tell a
    // started run from one that was not set up.
    WriteStatus(false, "");
}

// Clears the shared flag first, so a set-up task still queued in the world sees that its
// controller is gone. Errors from closing are logged here because an exception leaving a
// destructor would terminate the program.
ScenarioControllerC::~ScenarioControllerC() {
    *alive_ = false;
    try {
        CloseFiles();
    } catch (const std::exception& error) {
        WriteLogLine(FlightLogChannel, std::string("Closing the flight run's files: ") + error.what());
    }
}

// The one place where errors from the steps are caught. EndAfterError sets finished_, so the early
// return keeps later ticks from repeating the failure.
void ScenarioControllerC::Tick() {
    if (finished_) return;
    try {
        TickSteps();
    } catch (const std::exception& error) {
        EndAfterError(error);
    }
}

// Does one stage of work per call. Starting a case takes up a tick of its own, and a state set by
// one of the checks is acted on at the next tick, since the switch has already chosen its branch.
void ScenarioControllerC::TickSteps() {
    if (!currentCase_) {
        // The index one past the last case stands for the final comparison: with eight cases, 0 to
        // 7 start a case and 8 calls FinishRun.
        if (caseIndex_ >= static_cast<int32_t>(cases_.size()))
            FinishRun();
        else
            StartCase(cases_[static_cast<size_t>(caseIndex_)]);
        return;
    }
    // Comes before the switch, which therefore acts on whatever state the step leaves behind.
    step_->Tick();
    // A failed set-up happens at the frame end, outside this method, and is handed over here.
    // Setting the state before the switch lets FinishCase run in this same tick. The reset is
    // needed because an optional still holds a value after its content was moved out.
    if (pendingFailure_) {
        step_->SetMessage(std::move(*pendingFailure_));
        step_->SetState(ProjectileCaseState::Failed);
        pendingFailure_.reset();
    }
    switch (step_->State()) {
    case ProjectileCaseState::AwaitSetup:
        // Set by the queued task once the entities stand. Until then probe_ may be null, which
        // CheckLaunch would take for a lost probe.
        if (setupDone_) step_->ToLaunch();
        break;
    case ProjectileCaseState::Launch: CheckLaunch(); break;
    case ProjectileCaseState::Flight: CheckFlight(); break;
    case ProjectileCaseState::Aftermath: CheckAftermath(); break;
    case ProjectileCaseState::Passed:
    case ProjectileCaseState::Failed: FinishCase(); break;
    }
}

void ScenarioControllerC::EndAfterError(const std::exception& error) {
    // A file that cannot be written any more would fail every later tick
    // the same way: the run ends here, as failed.
    finished_ = true;
    WriteLogLine(FlightLogChannel, fmt::format("The flight run stopped: {}: {}", ErrorKindName(error), error.what()));
    // Writing the status and closing the files are guarded separately, so a failure in one does
    // not stop the other or the exit status of 1 below.
    try {
        WriteStatus(true, fmt::format("stopped: {}", error.what()));
    } catch (const std::exception& statusError) {
        WriteLogLine(FlightLogChannel,
                     std::string("The flight run's status could not be written: ") + statusError.what());
    }
    try {
        CloseFiles();
    } catch (const std::exception& closeError) {
        WriteLogLine(FlightLogChannel, std::string("Closing the flight run's files: ") + closeError.what());
    }
    EngineExitStatus::Set(1);
}

// Resets what the previous case left, then queues the set-up. The case is not ready when this
// returns: the following ticks wait in AwaitSetup until the task reports success or a failure.
void ScenarioControllerC::StartCase(const ProjectileCase& projectileCase) {
    currentCase_ = projectileCase;
    step_ = std::make_unique<ProjectileCaseStep>(settings_.StepTickLimit);
    track_.clear();
    // Taken before anything of this case exists, so CheckAftermath can tell its arrival from
    // events traced during earlier cases.
    eventMark_ = EventMark();
    setupDone_ = false;
    // A single case has no target to move aside and starts out as relocated; a pair case has to
    // earn the flag in CheckLaunch.
    relocated_ = !projectileCase.PairCase;
    lockedOn_ = arrived_ = namesMatched_ = false;
    pendingFailure_.reset();
    referenceDigest_.clear();
    trackDigest_.clear();
    Log("case", projectileCase.Name);
    // The task keeps this number and compares it with the counter when it runs. The first case
    // gets 1, and starting the second makes it 2, so a late task of the first then returns without
    // placing anything.
    const uint64_t generation = ++caseGeneration_;
    std::weak_ptr<bool> alive = alive_;
    // The case is captured by value, so the task does not depend on the caller's reference still
    // being valid at the frame end.
    world_->AddFrameEndTask([this, alive, generation, projectileCase](SimulationWorld&) {
        const auto living = alive.lock();
        // The order matters: the flag is tested before caseGeneration_, because reading a member
        // through this is allowed only while the controller exists.
        if (living == nullptr || !*living || generation != caseGeneration_) return;
        try {
            if (projectileCase.PairCase)
                SetUpPairCase(projectileCase);
            else
                SetUpSingleCase(projectileCase);
            setupDone_ = true;
        } catch (const std::exception& error) {
            // Kept for the next tick instead of being thrown into the world's frame-end work.
            // Entities already stored in shooter_ or target_ are then destroyed by FinishCase.
            pendingFailure_ = fmt::format("Setting up the case failed: {}: {}", ErrorKindName(error), error.what());
        }
    });
}

// Prefers the local participant and falls back to the first playable one that is not a
// non-combatant. Null means nobody qualifies; both set-up methods turn that into a failed case.
ParticipantObject* ScenarioControllerC::FirstOwner() const {
    if (ParticipantObject* local = world_->LocalParticipant()) return local;
    for (ParticipantObject* participant : world_->Participants())
        if (participant->Playable() && !participant->IsNonCombatant()) return participant;
    return nullptr;
}

// Places a target and a shooter on the cells from FindCells, notes the shooter's first launched
// entity as the probe and then orders the attack. Any throw on the way fails the case through
// StartCase's task.
void ScenarioControllerC::SetUpPairCase(const ProjectileCase& projectileCase) {
    ParticipantObject* first = FirstOwner();
    ParticipantObject* second = nullptr;
    if (first != nullptr) {
        for (ParticipantObject* participant : world_->Participants()) {
            // The relation is asked from the first participant's side, and the first enemy in the
            // world's order is taken.
            if (first->StanceToward(participant) == ParticipantRelation::Enemy) {
                second = participant;
                break;
            }
        }
    }
    if (first == nullptr || second == nullptr)
        throw InvalidOperationError("The flight run needs a participant and an enemy of it.");
    const auto cells = FindCells(projectileCase.Distance);
    if (!cells)
        throw InvalidOperationError(
            fmt::format("No cells fit a flight of {} cells on this map.", projectileCase.Distance));
    const GridMap& map = *world_->Map();
    TypeIndexedSet targetInits;
    BuildPlacement(std::string(FlightTypes::TargetType), *second, cells->B, TurnAngle::Zero, targetInits);
    target_ = world_->CreateEntity(true, std::string(FlightTypes::TargetType), targetInits);
    // Worked out from the two cell centres, so the shooter starts out facing along the line to its
    // target.
    const TurnAngle facing = map.CellCentre(cells->B).Difference(map.CellCentre(cells->A)).Yaw();
    TypeIndexedSet shooterInits;
    BuildPlacement(std::string(FlightTypes::ShooterType), *first, cells->A, facing, shooterInits);
    shooter_ = world_->CreateEntity(true, std::string(FlightTypes::ShooterType), shooterInits);
    // The mode is switched before the probe is looked up and before the attack is ordered, so both
    // meet the shooter in the mode the case asks for.
    if (projectileCase.SwitchMode) rules_.SwitchMode(*shooter_);
    // May be null. That is not reported here beyond a placeholder in the log; CheckLaunch then
    // fails the case because Gone covers null.
    probe_ = rules_.FirstLaunched(*shooter_);
    // Read from the placed entity, not from the cell, because a type that shares cells may stand
    // off the cell's centre. The later checks compare for equality, so a small difference would
    // fail them.
    goal_ = target_->CenterPosition();
    secondary_ = map.CellCentre(cells->C);
    if (renderer_ != nullptr) {
        const std::array<SimEntity*, 2> shown = {shooter_.get(), target_.get()};
        renderer_->Viewport().CentreOnEntities(shown);
    }
    world_->IssueCommand(
        CommandRecord::CreateWithTarget(std::string(AttackCommand), shooter_, CommandTarget::Entity(target_), false));
    Log("pair",
        fmt::format("{}: shooter {}, probe {}, target {}", projectileCase.Name, shooter_->ID(),
                    probe_ != nullptr ? std::to_string(probe_->ID()) : std::string(Placeholder), target_->ID()));
}

// Does without a shooter or a target: the probe is created outside the world, aimed at the centre
// of cell B and only then added.
void ScenarioControllerC::SetUpSingleCase(const ProjectileCase& projectileCase) {
    ParticipantObject* owner = FirstOwner();
    if (owner == nullptr) throw InvalidOperationError("The flight run needs a participant to own its probe.");
    const auto cells = FindCells(projectileCase.Distance);
    if (!cells)
        throw InvalidOperationError(
            fmt::format("No cells fit a flight of {} cells on this map.", projectileCase.Distance));
    const GridMap& map = *world_->Map();
    goal_ = map.CellCentre(cells->B);
    // Start and goal differ by more than the cell distance: a cell centre (x, y, z) becomes a
    // spawn at (x, y + 640, z + 300).
    const Int3Position spawn = map.CellCentre(cells->A).AddOffset(SpawnOffset);
    TypeIndexedSet inits;
    inits.Add(std::make_shared<OwnerInit>(*owner));
    inits.Add(std::make_shared<Common::CenterPositionInit>(spawn));
    inits.Add(std::make_shared<Common::FacingInit>(goal_.Difference(spawn).Yaw()));
    inits.Add(std::make_shared<Common::FactionInit>(owner->FactionName()));
    // Held here until the world takes it, so an error on the way leaves
    // nothing half-placed behind.
    std::shared_ptr<SimEntity> probe = world_->CreateEntity(false, projectileCase.EntityType, inits);
    auto* aim = probe->GetOrDefault<AltitudeComponent>();
    if (aim == nullptr)
        throw InvalidOperationError(fmt::format("The type {} has no flight to aim.", projectileCase.EntityType));
    // Has to come before AddEntity, so the probe enters the world with its aim set, and
    // CheckLaunch finds goal_ as soon as it sees the probe there.
    aim->SetTarget(CommandTarget::Position(goal_));
    world_->AddEntity(*probe);
    probe_ = std::move(probe);
    // A plain pointer into the probe, usable while probe_ holds the entity. FinishCase clears the
    // two together.
    probeComponent_ = aim;
    if (renderer_ != nullptr) {
        const std::array<SimEntity*, 1> shown = {probe_.get()};
        renderer_->Viewport().CentreOnEntities(shown);
    }
    Log("single", fmt::format("{}: probe {}", projectileCase.Name, probe_->ID()));
}

// Finds a start cell A, a goal B at the given distance along an axis, and a cell C beside B for
// the target to be moved to. The first fit wins. Single cases search with the shooter's and
// target's movers too, although they place neither.
std::optional<ScenarioControllerC::CellTriple> ScenarioControllerC::FindCells(int32_t distance) const {
    const Common::MoverConfig* shooter = MoverOf(*world_, FlightTypes::ShooterType);
    const Common::MoverConfig* target = MoverOf(*world_, FlightTypes::TargetType);
    const GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world has no map.");
    std::vector<PackedCell> cells;
    for (PackedCell cell : map->AllCells()) cells.push_back(cell);
    // Sorted by row and then by column, so the choice does not depend on the order in which the
    // map hands out its cells.
    std::stable_sort(cells.begin(), cells.end(),
                     [](PackedCell a, PackedCell b) { return a.Y() != b.Y() ? a.Y() < b.Y() : a.X() < b.X(); });
    // The range of a signed 12-bit number, 4096 values per axis. It is tested before a PackedCell
    // is built from the coordinates.
    const auto inGrid = [](int64_t v) { return v >= -2048 && v <= 2047; };
    constexpr std::array<std::pair<int32_t, int32_t>, 4> directions = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (PackedCell a : cells) {
        if (!CanOccupy(shooter, a)) continue;
        for (const auto& [dx, dy] : directions) {
            // In 64 bits and checked, so a goal past the edge of the grid is
            // skipped instead of wrapping round to the far side.
            const int64_t bx = int64_t{a.X()} + int64_t{dx} * distance;
            const int64_t by = int64_t{a.Y()} + int64_t{dy} * distance;
            // C lies two cells from B at a right angle to the flight. From A (10, 20) over 5
            // cells, direction (1, 0) gives B (15, 20) and C (15, 22); direction (0, 1) gives B
            // (10, 25) and C (8, 25).
            const int64_t cx = bx - 2 * dy;
            const int64_t cy = by + 2 * dx;
            if (!inGrid(bx) || !inGrid(by) || !inGrid(cx) || !inGrid(cy)) continue;
            const PackedCell b(static_cast<int32_t>(bx), static_cast<int32_t>(by), 0);
            const PackedCell c(static_cast<int32_t>(cx), static_cast<int32_t>(cy), 0);
            // Contains is asked first, so CanOccupy sees only goal and side cells that lie on the
            // map.
            if (map->Contains(b) && map->Contains(c) && CanOccupy(target, b) && CanOccupy(target, c))
                return CellTriple{a, b, c};
        }
    }
    return std::nullopt;
}

// For types that share cells a free slot is looked up first, and a full cell is refused without
// asking the mover. Without an occupancy map the slot stays 0 and the mover alone decides.
bool ScenarioControllerC::CanOccupy(const Common::MoverConfig* mover, PackedCell cell) const {
    if (mover == nullptr) return false;
    uint8_t slot = 0;
    if (mover->UsesSlots()) {
        SimEntity* worldEntity = world_->WorldEntity();
        const auto* occupancy = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;
        if (occupancy != nullptr) slot = occupancy->FreeSlot(cell, Common::WorldCellMap::AnySlot, true);
        if (slot == Common::WorldCellMap::NoSlot) return false;
    }
    return mover->CanEnterCell(*world_, cell, slot, nullptr, BlockedByAll);
}

// The slot is looked up afresh at placing time. It is not tested against NoSlot here, so the cell
// must be one that CanOccupy has just accepted, as the cells from FindCells are.
void ScenarioControllerC::BuildPlacement(const std::string& type, ParticipantObject& owner, PackedCell cell,
                                         TurnAngle facing, TypeIndexedSet& inits) const {
    uint8_t slot = 0;
    const Common::MoverConfig* mover = MoverOf(*world_, type);
    if (mover != nullptr && mover->UsesSlots()) {
        SimEntity* worldEntity = world_->WorldEntity();
        const auto* occupancy = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;
        if (occupancy != nullptr) slot = occupancy->FreeSlot(cell, Common::WorldCellMap::AnySlot, true);
    }
    inits.Add(std::make_shared<OwnerInit>(owner));
    inits.Add(std::make_shared<Common::LocationInit>(cell));
    inits.Add(std::make_shared<Common::SlotInit>(slot));
    inits.Add(std::make_shared<Common::FacingInit>(facing));
    inits.Add(std::make_shared<Common::FactionInit>(owner.FactionName()));
    inits.Add(std::make_shared<Common::NoBuildUpInit>());
}

// Looks the component up on first use and keeps it. A single case has filled it during set-up; in
// a pair case the first aim check does. A failed lookup is tried again at the next call.
AltitudeComponent* ScenarioControllerC::ProbeAim() {
    if (probeComponent_ == nullptr && probe_ != nullptr) probeComponent_ = probe_->GetOrDefault<AltitudeComponent>();
    return probeComponent_;
}

// Gives no value both for a probe without the component and for one without a target. The launch
// and flight checks treat that as a wrong aim.
std::optional<Int3Position> ScenarioControllerC::AimPosition() {
    AltitudeComponent* aim = ProbeAim();
    if (aim == nullptr || aim->Target().Kind() == TargetKind::None) return std::nullopt;
    return aim->Target().CenterPosition();
}

// Waits until the probe is in the world, then requires its aim to equal goal_. In a pair case it
// next moves the target aside, so that CheckFlight can tell a probe that keeps to the position
// from one that follows the target.
void ScenarioControllerC::CheckLaunch() {
    if (Gone(probe_)) {
        step_->Fail("The probe was gone before it was launched.");
        return;
    }
    if (!probe_->InWorld()) {
        // While a shooter has yet to launch, a line is logged at tick counts divisible by 100,
        // such as 100, 200 and 300. The null checks let it be written without a shooter or target.
        if (currentCase_->PairCase && step_->Ticks() % ProgressInterval == 0) {
            const Int3Position from = shooter_ != nullptr ? shooter_->CenterPosition() : Int3Position::Zero;
            const Int3Position to = target_ != nullptr ? target_->CenterPosition() : Int3Position::Zero;
            const auto action = shooter_ != nullptr ? shooter_->CurrentAction() : nullptr;
            const std::string actionName = action != nullptr ? action->Type().Name() : std::string(Placeholder);
            Log("progress",
                fmt::format("{}: shooter {}, target {}, apart {}, doing {}, target in world {}, target "
                            "dead {}",
                            currentCase_->Name, PositionText(from), PositionText(to), to.Difference(from).Length(),
                            actionName, target_ != nullptr && target_->InWorld() ? "yes" : "no",
                            target_ != nullptr && target_->IsDead() ? "yes" : "no"));
        }
        return;
    }
    const auto aim = AimPosition();
    if (!aim || *aim != goal_) {
        step_->Fail(fmt::format("The probe aims at {} instead of {}.",
                                aim ? PositionText(*aim) : std::string(Placeholder), PositionText(goal_)));
        return;
    }
    lockedOn_ = true;
    if (currentCase_->PairCase) {
        std::string why;
        try {
            // Thrown inside the try on purpose: a vanished target takes the same path as a failed
            // move and ends up in the failure message.
            if (Gone(target_)) throw InvalidOperationError("the target is gone");
            rules_.SetPosition(*target_, secondary_);
            // Read back instead of assumed. The second condition matters as well: if the side
            // position equalled goal_, the move would prove nothing about what the probe follows.
            relocated_ = target_->CenterPosition() == secondary_ && secondary_ != goal_;
        } catch (const std::exception& error) {
            relocated_ = false;
            why = fmt::format(" ({}: {})", ErrorKindName(error), error.what());
        }
        if (!relocated_) {
            step_->Fail(fmt::format("The target could not be moved aside to {}{}.", PositionText(secondary_), why));
            return;
        }
    } else {
        // Records the position at launch, so a single case's track starts one sample before
        // CheckFlight adds its own. A pair case's track starts with the first flight tick.
        RecordSample();
    }
    step_->ToFlight();
    Log("launch", fmt::format("{}: probe {} to {}, aside {}", currentCase_->Name, probe_->ID(), PositionText(goal_),
                              PositionText(secondary_)));
}

// Runs once per tick of the flight. The probe must still exist, its aim must be unchanged and its
// action must head for goal_ before the sample is taken and arrival is tested.
void ScenarioControllerC::CheckFlight() {
    if (probe_ == nullptr || probe_->Destroyed() || !probe_->InWorld()) {
        step_->Fail("The probe was lost in flight.");
        return;
    }
    const auto aim = AimPosition();
    if (!aim || *aim != goal_) {
        step_->Fail("The probe's aim moved off the goal in flight.");
        return;
    }
    // A probe with no current action passes this part. With one, a single target centre away from
    // goal_ is enough to fail the case.
    if (const auto action = probe_->CurrentAction()) {
        for (const CommandTarget& target : action->Targets()) {
            if (target.CenterPosition() != goal_) {
                step_->Fail("The probe's flight is heading for another position.");
                return;
            }
        }
    }
    // Taken before the arrival test, so the track includes the sample at the goal itself.
    RecordSample();
    // Arrival means equal coordinates, not nearness. A probe that passes close by goes on being
    // sampled.
    if (probe_->CenterPosition() != goal_) return;
    arrived_ = true;
    const std::vector<std::string> names = rules_.ReportedNames(*probe_);
    // Exactly one name is accepted. An empty list fails, and so does the expected name reported
    // twice.
    if (names.size() == 1 && names.front() == currentCase_->ExpectedName) {
        namesMatched_ = true;
        step_->ToAftermath();
        Log("arrival", fmt::format("{}: probe {} reported {}", currentCase_->Name, probe_->ID(), names.front()));
        return;
    }
    step_->Fail(
        fmt::format("The probe reported '{}' instead of '{}'.", fmt::join(names, ","), currentCase_->ExpectedName));
}

// Waits for the probe to leave the world or be destroyed, then looks for its traced arrival.
// Single types must also match the reference track; for other types the traced arrival is enough.
void ScenarioControllerC::CheckAftermath() {
    if (probe_ != nullptr && probe_->InWorld() && !probe_->Destroyed()) return;
    const TraceSnapshot snapshot = TraceEventRing::Snapshot();
    const uint32_t probeId = probe_ != nullptr ? probe_->ID() : 0;
    if (!ProbeArrivalTrace::HasRecordedEvent(&snapshot, probeId, currentCase_->ExpectedName, eventMark_)) {
        // Returns without FinishCase, so the result row is written on the next tick, when the
        // switch sees the failed state.
        step_->Fail("No arrival was traced for " + currentCase_->ExpectedName);
        return;
    }
    if (FlightTypes::IsSingleType(currentCase_->EntityType)) {
        // The two digests are handed over for the comparison to fill and are used in the message
        // and the result row. In cases that do not get here they stay empty, as StartCase left
        // them.
        if (TrackComparison::MatchesReference(currentCase_->EntityType, track_, referenceTrack_, referenceDigest_,
                                              trackDigest_))
            step_->Pass();
        else
            step_->Fail(fmt::format("The track does not match the reference: reference {}, track {}, {} samples.",
                                    referenceDigest_, trackDigest_, track_.size()));
    } else {
        step_->Pass();
    }
    // Called directly, so the case ends in this tick instead of waiting for the switch to see the
    // new state.
    FinishCase();
}

// Describes the probe at this tick and stores it twice: as a row in the track file and in track_
// for the comparisons. A ModeAction supplies mode and detail, another named action its type name,
// and without either the placeholder stays.
void ScenarioControllerC::RecordSample() {
    const auto action = probe_->CurrentAction();
    std::string actionText(Placeholder);
    std::string detailText(Placeholder);
    if (const auto* mode = dynamic_cast<const ModeAction*>(action.get())) {
        actionText = std::string(mode->ModeText());
        detailText = mode->Describe();
    } else if (action != nullptr && !action->Type().Name().empty()) {
        actionText = action->Type().Name();
    }
    const AltitudeComponent* aim = ProbeAim();
    const IntRotation orientation = aim != nullptr ? aim->Orientation() : IntRotation();
    TrackSample sample(probe_->CenterPosition(), orientation.Pitch().Angle(), orientation.Yaw().Angle(),
                       std::move(actionText), std::move(detailText));
    // Written before the sample is moved into track_, since the row still reads its text. The
    // flush keeps the rows so far in the file if the program ends early.
    trackFile_.WriteLineAndFlush(
        fmt::format("{},{},{},{},{},{},{},{},{}", ScenarioText::CsvQuote(currentCase_->Name), step_->Ticks(),
                    sample.Position.X, sample.Position.Y, sample.Position.Z, sample.SecondAngle, sample.ThirdAngle,
                    ScenarioText::CsvQuote(sample.ActionText), ScenarioText::CsvQuote(sample.DetailText)));
    track_.push_back(std::move(sample));
}

// The thirteen values follow the order of ResultHeader. Text from cases and messages is quoted
// because it may contain commas. FinishRun writes a row of the same shape by hand, so a new column
// has to be added there as well.
void ScenarioControllerC::WriteResultLine(std::string_view outcome) {
    resultFile_.WriteLineAndFlush(fmt::format(
        "{},{},{},{},{},{},{},{},{},{},{},{},{}", ScenarioText::CsvQuote(currentCase_->Name),
        ScenarioText::CsvQuote(currentCase_->EntityType), currentCase_->Distance, BoolText(currentCase_->SwitchMode),
        outcome, step_->Ticks(), BoolText(lockedOn_), BoolText(relocated_), BoolText(arrived_), BoolText(namesMatched_),
        ScenarioText::CsvQuote(step_->Message()), ScenarioText::CsvQuote(referenceDigest_),
        ScenarioText::CsvQuote(trackDigest_)));
}

// Counts and reports the case, destroys its entities and advances the index. The case and step are
// released last, because the row, the log line and the status still read them.
void ScenarioControllerC::FinishCase() {
    if (step_->State() == ProjectileCaseState::Passed) {
        ++passedCount_;
        // Tracks of failed cases are not kept, so a failed single case also makes the final
        // comparison fail for want of a track.
        if (FlightTypes::IsSingleType(currentCase_->EntityType)) tracksByType_[currentCase_->EntityType] = track_;
    } else {
        ++failedCount_;
    }
    const std::string outcome = LowerCase(ProjectileCaseStateName(step_->State()));
    WriteResultLine(outcome);
    Log("result", fmt::format("{}: {} {}", currentCase_->Name, outcome, step_->Message()));
    DestroyIfAlive(shooter_);
    DestroyIfAlive(target_);
    DestroyIfAlive(probe_);
    // Advanced before the status is written, so that the status counts this case: after the first
    // one it shows 1 check started.
    ++caseIndex_;
    const std::string name = currentCase_->Name;
    WriteStatus(false, name);
    currentCase_.reset();
    step_.reset();
    shooter_.reset();
    target_.reset();
    probe_.reset();
    // It pointed into the probe just released. Left set, ProbeAim would return it for the next
    // pair case instead of looking up the new probe.
    probeComponent_ = nullptr;
}

void ScenarioControllerC::FinishRun() {
    const auto a = tracksByType_.find(std::string(FlightTypes::SingleTypeA));
    const auto b = tracksByType_.find(std::string(FlightTypes::SingleTypeB));
    const bool bothPresent = a != tracksByType_.end() && b != tracksByType_.end();
    // bothPresent comes first because a and b may be end iterators, which must not be
    // dereferenced.
    const bool agree = bothPresent && TrackComparison::TracksEqual(a->second, b->second);
    // The comparison counts as a check of its own, so a run of eight cases that all pass reaches
    // nine here.
    if (agree)
        ++passedCount_;
    else
        ++failedCount_;
    resultFile_.WriteLineAndFlush(
        fmt::format("\"final comparison\",\"single tracks\",0,false,{},0,false,false,false,false,{},\"\",\"\"",
                    agree ? "passed" : "failed",
                    ScenarioText::CsvQuote(bothPresent ? "both single tracks recorded" : "a single track is missing")));
    finished_ = true;
    Log("end", fmt::format("Passed {}, failed {}", passedCount_, failedCount_));
    WriteStatus(true, "");
    // Comes after the last log line and status, since Log falls back to the general log once its
    // file is closed.
    CloseFiles();
    // Only a run in which every check passed reports success to whoever
    // started the program.
    const bool allPassed = failedCount_ == 0 && passedCount_ == static_cast<int32_t>(cases_.size()) + 1;
    EngineExitStatus::Set(allPassed ? 0 : 1);
}

// Relies on the ring handing out its records in order of sequence, with the newest at the back.
int64_t ScenarioControllerC::EventMark() {
    const TraceSnapshot snapshot = TraceEventRing::Snapshot();
    if (!snapshot.Valid || snapshot.Records.empty()) return 0;
    return snapshot.Records.back().Sequence;
}

std::string ScenarioControllerC::PositionText(Int3Position position) {
    return fmt::format("{};{};{}", position.X, position.Y, position.Z);
}

void ScenarioControllerC::Log(std::string_view tag, std::string_view message) {
    TraceEventRing::BeginScopeWithArgs(TraceCategory::ComponentCalls, fmt::format("{}{}", FlightTracePrefix, tag),
                                       caseIndex_, static_cast<int64_t>(cases_.size()));
    // Control characters are taken out because messages can carry exception text, and a line break
    // in it would split one entry into two.
    const std::string line = fmt::format("{} {} {}", ScenarioText::UtcTimeStamp(), ScenarioText::StripControls(tag),
                                         ScenarioText::StripControls(message));
    if (!logFile_.IsOpen()) {
        WriteLogLine(FlightLogChannel, line);
        return;
    }
    logFile_.WriteLineAndFlush(line);
}

// Replaces the whole status file with the current counts. The total is one more than the cases,
// for the final comparison. With eight cases a completed run has caseIndex_ 8 and so reports 9 of
// 9 started.
void ScenarioControllerC::WriteStatus(bool finished, std::string_view note) {
    const std::string caseName = currentCase_ ? currentCase_->Name : std::string();
    const std::string text = fmt::format(
        "{{\"finished\":{},\"caseTotal\":{},\"checksStarted\":{},\"passChecks\":{},\"failChecks\":{},\"case\":\"{}\","
        "\"note\":\"{}\"}}",
        BoolText(finished), cases_.size() + 1, finished ? caseIndex_ + 1 : caseIndex_, passedCount_, failedCount_,
        ScenarioText::JsonEscape(caseName), ScenarioText::JsonEscape(note));
    // Through the folder: a link planted at the status name is replaced,
    // never written through.
    int folder;
    // A signal can interrupt the open with EINTR, which is no real failure, so it is tried again;
    // other errors fall through to the throw below.
    do {
        folder = ::open(outputFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (folder < 0 && errno == EINTR);
    if (folder < 0) throw IoError(fmt::format("Could not open the run folder '{}'.", outputFolder_.string()), errno);
    // The descriptor is a plain int with no owner, so it has to be closed both on an error and on
    // the normal path.
    try {
        WriteFileAtomicallyAt(folder, std::string(StatusFileName),
                              std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                              outputFolder_ / StatusFileName);
    } catch (...) {
        ::close(folder);
        throw;
    }
    ::close(folder);
}

void ScenarioControllerC::CloseFiles() {
    // FinishRun, EndAfterError and the destructor can each get here, so a repeated call must do
    // nothing. The flag is set before closing, so a Close that throws is not tried again.
    if (filesClosed_) return;
    filesClosed_ = true;
    logFile_.Close();
    resultFile_.Close();
    trackFile_.Close();
}

// goal_ is overwritten by the set-up of the next case, so the answer refers to the case placed
// last.
bool ScenarioControllerC::TargetMoved(const CommandTarget& target) const { return target.CenterPosition() != goal_; }

} // namespace Veltor::Yarv2
