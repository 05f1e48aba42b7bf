/*
 * Runs the weapon impact cases in a live match, then a burst of two alternating weapons, and
 * writes the results to the run's folder. Tick drives it: the first call prepares, later calls
 * move one case on by a phase, and after the last case they run the burst. A detonation is judged
 * by the impact recorder, the trace ring and the effects alive in the world, the cases also by
 * screenshots. Marks are taken before a weapon fires to keep older events out. A failed case ends
 * the whole run, and the latch lets Finish through once.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioControllerA.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Simulation/OccupancyRadii.h"
#include "Veltor.Game/Support/Diagnostics/TraceSnapshot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactRecorder.h"
#include "Veltor.Mods.Common/Combat/Warheads/ScreenShakeImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/SpawnEffectImpact.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Geometry/HitShapeHolder.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectKindClass.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactTrace.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/Percentile95.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/SoundCheck.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <utility>

namespace Veltor::Yarv2 {
namespace {

constexpr std::string_view LogChannel = "scenarios";
constexpr std::string_view TracePrefix = "scenario:";
constexpr std::string_view CancelReason = "The run was cancelled.";
constexpr std::string_view VerdictReason = "The run ended without meeting every check.";
constexpr std::string_view MissingSoundPrefix = "Missing sound file: ";
// Every blocker counts: the subject must be placeable as the match stands.
constexpr int32_t SubjectCellCheckLevel = 3;

std::string DescribeError(std::string_view what, const std::exception& error) {
    return fmt::format("{} {}: {}", what, ErrorKindName(error), error.what());
}

// An indent of -1 keeps the record on one line, as files with one record to a line need. The
// ordered type keeps the keys in the order they were set.
std::string Dump(const nlohmann::ordered_json& json) {
    // Rule texts are not guaranteed to be UTF-8; a broken sequence must not
    // cost the status line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The flag picks the list of parts as it does in the checks: false for ground, true for water.
nlohmann::ordered_json PartEntries(const ScenarioDefinition& definition, bool alternate) {
    auto entries = nlohmann::ordered_json::array();
    for (const ScenarioPart& part : definition.PartsFor(alternate)) {
        nlohmann::ordered_json entry;
        entry["kind"] = part.Kind();
        entry["value"] = part.Value();
        entry["tickOffset"] = part.TickOffset();
        entry["expectedTexts"] = part.ExpectedTexts();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// X goes into the lower 32 bits and Y into the upper. The casts through uint32_t keep a negative X
// from spreading its sign over Y: X -1 and Y 2 give 0x2FFFFFFFF.
std::string CellText(PackedCell cell) {
    const uint64_t pair =
        static_cast<uint32_t>(cell.X()) | (static_cast<uint64_t>(static_cast<uint32_t>(cell.Y())) << 32);
    return ScenarioText::FormatCellTriple(pair, cell.Layer());
}

// This pair serves the text only. ImpactTrace::LocationKey puts X in the upper half, so the two
// values cannot stand in for each other.
std::string CellText(Int3Position position) {
    const uint64_t pair =
        static_cast<uint32_t>(position.X) | (static_cast<uint64_t>(static_cast<uint32_t>(position.Y)) << 32);
    return ScenarioText::FormatCellTriple(pair, position.Z);
}

} // namespace

// Returns null, and so no run, when the settings are off or the world is not a match; the caller
// has to expect that.
std::unique_ptr<ScenarioControllerA> ScenarioControllerA::Create(SimulationWorld& world, WorldRenderer* renderer,
                                                                 const ScenarioSettingsB& settings) {
    if (!settings.Enabled || world.Kind() != WorldKind::Match) return nullptr;
    return std::make_unique<ScenarioControllerA>(world, renderer, settings);
}

// A given case list replaces the enumerated one even when it is empty, and the run then goes
// straight to the burst. The recorder's switch is kept as a function, so Prepare asks for its
// state at that moment and not at construction.
ScenarioControllerA::ScenarioControllerA(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettingsB settings,
                                         std::optional<std::vector<ScenarioCase>> cases)
    : world_(&world), renderer_(renderer), settings_(std::move(settings)),
      cases_(cases ? std::move(*cases) : ScenarioSettingsB::EnumerateCases()),
      recorderEnabled_([] { return Common::ImpactRecorder::Enabled(); }) {
    runDirectory_ = std::filesystem::path(PlatformPaths::DefaultSupportDirectory()) / "ScenarioRuns" / "Impacts" /
                    settings_.RunName;
    afterImageDirectory_ = runDirectory_ / AfterImageFolder;
    beforeImageDirectory_ = runDirectory_ / BeforeImageFolder;
    std::filesystem::create_directories(afterImageDirectory_);
    std::filesystem::create_directories(beforeImageDirectory_);
    logFile_ = ScenarioLineFile(runDirectory_ / LogFileName, ScenarioLineFile::Mode::CreateNew);
    caseFile_ = ScenarioLineFile(runDirectory_ / CaseFileName, ScenarioLineFile::Mode::CreateNew);
    detailFile_ = ScenarioLineFile(runDirectory_ / DetailFileName, ScenarioLineFile::Mode::CreateNew);
    summaryFile_ = ScenarioLineFile(runDirectory_ / SummaryFileName, ScenarioLineFile::Mode::CreateNew);
    // The headers go in before a case can write a row. The files are opened after the folders
    // exist.
    caseFile_.WriteLineAndFlush(CaseHeader);
    detailFile_.WriteLineAndFlush(DetailHeader);
    summaryFile_.WriteLineAndFlush(SummaryHeader);
    // Log writes to the program's log while the run's own file is closed, so this call has to come
    // after the file is opened.
    Log("start", fmt::format("Cases: {}, burst: {}", cases_.size(), BurstSize));
    WriteStatusEvent(0, "running", "");
}

// Clearing the flag first tells a spawn task that is still queued that the controller is gone. The
// files are closed here for a run that never reached Finish; after Finish the call returns an
// empty text and nothing is logged.
ScenarioControllerA::~ScenarioControllerA() {
    *alive_ = false;
    const std::string errors = CloseOutputFiles();
    if (!errors.empty()) WriteLogLine(LogChannel, "Closing the impact run's files: " + errors);
}

// Preparation takes a tick of its own, so the first case starts on the next one at the earliest.
// Once the run has begun to finish, further ticks do nothing.
void ScenarioControllerA::Tick() {
    if (latch_.Begun() || latch_.Closed()) return;
    if (!prepared_) {
        // A preparation error would come back every tick: it ends the run.
        try {
            Prepare();
        } catch (const std::exception& error) {
            Fail(DescribeError("Preparation failed:", error));
        }
        return;
    }
    // An error out of a phase or the burst would come back every tick as
    // well: it ends the run with its type and message.
    try {
        TickRun();
    } catch (const std::exception& error) {
        const std::string reason = DescribeError("The impact run stopped on an error:", error);
        try {
            Log("error", reason);
        } catch (const std::exception&) {
            // Fail reports the log's own trouble.
        }
        Fail(reason);
    }
}

// CompleteCase and FailCase move the index on. When it reaches the number of cases, the burst
// takes over for the remaining ticks.
void ScenarioControllerA::TickRun() {
    if (caseIndex_ < static_cast<int32_t>(cases_.size()))
        TickCase();
    else
        RunBurst();
}

// A cancelled run is reported as failed; one that is already finishing keeps its outcome.
void ScenarioControllerA::Cancel() {
    if (latch_.Begun() || latch_.Closed()) return;
    Fail(CancelReason);
}

// Checks what the run relies on before a weapon fires. A problem is either thrown, which Tick
// turns into a failed run, or, for absent sound files, ends the run from here. The prepared flag
// is set last, so no case can start after a failure.
void ScenarioControllerA::Prepare() {
    // Without a viewer TargetHidden reports each target as hidden, and the first detonation would
    // fail.
    if (world_->ViewingParticipant() == nullptr)
        throw InvalidOperationError("The impact run needs a participant to view the match.");
    // The local participant fires the weapons. If there is none, the first playable one that is
    // not a non-combatant takes its place.
    ParticipantObject* acting = world_->LocalParticipant();
    if (acting == nullptr) {
        for (ParticipantObject* participant : world_->Participants()) {
            if (participant->Playable() && !participant->IsNonCombatant()) {
                acting = participant;
                break;
            }
        }
    }
    if (acting == nullptr) throw InvalidOperationError("The impact run found no participant to fire its weapons.");
    if (!recorderEnabled_ || !recorderEnabled_())
        throw InvalidOperationError(fmt::format("The impact run needs the impact recorder ({}=true).",
                                                Common::ImpactRecorder::EnabledVariable));
    SimEntity* entity = acting->ParticipantEntity();
    if (entity == nullptr)
        throw InvalidOperationError(fmt::format("The participant {} has no entity.", acting->InternalName()));
    // Shared ownership keeps the object in memory between ticks but does not keep the entity in
    // the match, so later uses still ask whether it has been disposed of.
    actingEntity_ = entity->shared_from_this();

    // Index 0 is the ground cell and index 1 the water cell. SpawnSubject picks by the same
    // numbers, and the burst uses index 0.
    subjectCells_[0] = FindSubjectCell(ScenarioCaseVariant::Ground, GroundSubjectType);
    subjectCells_[1] = FindSubjectCell(ScenarioCaseVariant::Water, WaterSubjectType);

    // A definition's name is also the weapon's name in the rules. Comparing the two here reports
    // rules that have drifted from the catalogue before a case fails in a less obvious way.
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        const std::shared_ptr<const WeaponDefinition> weapon = FindWeapon(definition->Name());
        if (weapon == nullptr)
            throw InvalidOperationError(fmt::format("The rules have no weapon '{}'.", definition->Name()));
        CheckWarheads(*definition, *weapon);
        CheckSequences(*definition);
    }

    const std::vector<std::string> missing = CheckSounds();
    // Absent sounds are collected, not thrown one by one, so that the problems file lists them all
    // after a single run.
    if (!missing.empty()) {
        std::string text;
        for (const std::string& name : missing) text += std::string(MissingSoundPrefix) + name + "\n";
        WriteFileAtomically(runDirectory_ / ProblemsFileName, text);
        Fail(fmt::format("{} sound file(s) are missing; see {}.", missing.size(), ProblemsFileName));
        return;
    }

    WriteCatalogueFile();
    ClearCase();
    prepared_ = true;
    Log("prepared", fmt::format("Cells: {} / {}", CellText(subjectCells_[0]), CellText(subjectCells_[1])));
}

// The name is lowered first, so FlakShell is sought as flakshell; the catalogue, in contrast,
// compares names with their case. The result is null without a map, without a rule set or without
// such a weapon, and callers test for it before they use the weapon.
std::shared_ptr<const WeaponDefinition> ScenarioControllerA::FindWeapon(std::string_view name) const {
    const std::string key = AsciiLowerCase(name);
    if (findWeapon_) return findWeapon_(key);
    const GridMap* map = world_->Map();
    const auto* rules = map != nullptr ? dynamic_cast<const RuleSet*>(map->Rules().get()) : nullptr;
    if (rules == nullptr) return nullptr;
    const auto* weapon = rules->Weapons().Find(key);
    return weapon != nullptr ? *weapon : nullptr;
}

// Tests both variants of a definition, since a sequence may appear in just one of them. A lookup
// set on the controller takes the place of the world's cache.
void ScenarioControllerA::CheckSequences(const ScenarioDefinition& definition) const {
    const SequenceLookup lookup =
        findSequence_ ? findSequence_
                      : [this](std::string_view image, std::string_view name) -> const SpriteSequenceBase* {
        // The cache keeps what it hands out for the world's life.
        const SequenceCache* sequences = Common::ShownSequences(*world_);
        // Asking first turns an unknown sequence into null, which gets the message below with its
        // image and name.
        if (sequences == nullptr || !sequences->HasSequence(image, name)) return nullptr;
        return sequences->GetSequence(image, name).get();
    };
    for (const bool alternate : {false, true}) {
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            const SpriteSequenceBase* sequence = lookup(part.Kind(), part.Value());
            if (sequence == nullptr)
                throw InvalidOperationError(
                    fmt::format("The rules lack the sequence {} {}.", part.Kind(), part.Value()));
            // A sequence can be listed and still have nothing to draw. Asking for its first frame
            // brings that out now, and the nested exception keeps the original cause.
            try {
                (void)sequence->SpriteForFrame(0);
            } catch (const Error&) {
                std::throw_with_nested(InvalidOperationError(
                    fmt::format("The sequence {} {} has no frame 0 to show.", part.Kind(), part.Value())));
            }
        }
    }
}

// Returns the names that were not found, in the order of the catalogue; a file that exists is
// opened and handed to SoundCheck.
std::vector<std::string> ScenarioControllerA::CheckSounds() const {
    const ReadOnlyFileSystem* files = soundFiles_;
    if (files == nullptr) {
        const ContentContext* content = ApplicationCore::Content();
        files = content != nullptr ? content->FileSystem() : nullptr;
    }
    std::vector<std::string> missing;
    std::set<std::string, std::less<>> checked;
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        for (const bool alternate : {false, true}) {
            for (const ScenarioPart& part : definition->PartsFor(alternate)) {
                for (const std::string& name : part.ExpectedTexts()) {
                    // The definitions may share sounds. The set has a name looked up once, so an
                    // absent one is listed once.
                    if (!checked.insert(name).second) continue;
                    // Without a file system nothing can be found, and each name counts as absent.
                    if (files == nullptr || !files->Exists(name)) {
                        missing.push_back(name);
                        continue;
                    }
                    const std::unique_ptr<Stream> stream = files->Open(name);
                    SoundCheck::Verify(stream.get(), soundLoaders_, name);
                }
            }
        }
    }
    return missing;
}

// Picks the cell for a variant's subject: the one nearest the map's centre with the right terrain,
// a free slot, leave for the subject's mover to enter and no neighbours. It throws when no cell
// fits, so a returned cell has passed all of these tests.
PackedCell ScenarioControllerA::FindSubjectCell(ScenarioCaseVariant variant, std::string_view typeName) const {
    const ReadOnlyLookup* descriptors = world_->EntityDescriptors();
    if (descriptors == nullptr || !descriptors->ContainsKey(std::string(typeName)))
        throw InvalidOperationError(fmt::format("The rules have no subject type '{}'.", typeName));
    const EntityDescriptor& descriptor = (*descriptors)[std::string(typeName)];
    const auto& movers = descriptor.ConfigsOfType<Common::MoverConfig>();
    // A type without a mover skips the entry test further down; terrain, slot and clearance then
    // decide alone.
    const Common::MoverConfig* mover = movers.empty() ? nullptr : movers.front();
    const GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world has no map.");
    const std::string_view target =
        variant == ScenarioCaseVariant::Ground ? ScenarioCase::GroundText : ScenarioCase::WaterText;
    SimEntity* worldEntity = world_->WorldEntity();
    const auto* occupancy = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;

    std::vector<PackedCell> cells;
    for (PackedCell cell : map->AllCells()) cells.push_back(cell);
    if (cells.empty()) throw InvalidOperationError("The map has no cells.");
    // The bounds come from the cells themselves, so the map need not start at 0. Cells from X 2 to
    // X 9 put the centre at 5, because the division drops the half.
    int32_t left = cells.front().X(), right = left, top = cells.front().Y(), bottom = top;
    for (PackedCell cell : cells) {
        left = std::min(left, cell.X());
        right = std::max(right, cell.X());
        top = std::min(top, cell.Y());
        bottom = std::max(bottom, cell.Y());
    }
    const int32_t centreX = (left + right) / 2;
    const int32_t centreY = (top + bottom) / 2;
    // Steps along X plus steps along Y, not the straight line: a cell 3 across and 4 down from the
    // centre is at distance 7.
    const auto distance = [&](PackedCell cell) {
        return CheckedAbs(cell.X() - centreX) + CheckedAbs(cell.Y() - centreY);
    };
    // The margins are tried in their listed order, and a later one is used only when no cell
    // passed under those before it. On a map from X 0 to 63 a margin of 8 keeps X 8 to 55.
    for (const int32_t margin : SubjectCellMargins) {
        std::vector<std::pair<int32_t, PackedCell>> candidates;
        for (PackedCell cell : cells)
            if (left + margin <= cell.X() && cell.X() <= right - margin && top + margin <= cell.Y() &&
                cell.Y() <= bottom - margin)
                candidates.emplace_back(distance(cell), cell);
        // Equal distances are settled by Y and then by X, so the same map and match state give the
        // same cell again.
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            if (a.second.Y() != b.second.Y()) return a.second.Y() < b.second.Y();
            return a.second.X() < b.second.X();
        });
        for (const auto& [unused, cell] : candidates) {
            (void)unused;
            // Without rules no terrain can be tested, so no candidate can pass and the search ends
            // in the exception below.
            if (map->Rules() == nullptr) break;
            const std::vector<std::string> types =
                map->Rules()->TileSet().TerrainTargetTypes(map->TerrainTypeIndexOfCell(cell));
            if (std::find(types.begin(), types.end(), target) == types.end()) continue;
            // Without an occupancy map slot 0 is assumed, and the cell is not refused for being
            // full.
            const uint8_t slot =
                occupancy != nullptr ? occupancy->FreeSlot(cell, Common::WorldCellMap::AnySlot, true) : uint8_t{0};
            if (slot == Common::WorldCellMap::NoSlot) continue;
            if (mover != nullptr && !mover->CanEnterCell(*world_, cell, slot, nullptr, SubjectCellCheckLevel)) continue;
            const Int3Position centre = map->CellCentre(cell);
            const auto near = world_->FindEntitiesInCircle(centre, SubjectClearance);
            // Entities that are out of the world or have no position source do not count as
            // neighbours.
            const bool crowded = std::any_of(near.begin(), near.end(), [](const SimEntity* e) {
                return e->InWorld() && e->GetOrDefault<PositionSource>() != nullptr;
            });
            if (crowded) continue;
            return cell;
        }
    }
    throw InvalidOperationError(fmt::format("No cell near the map's centre fits variant {} of the subject type '{}'.",
                                            ScenarioCaseVariantName(variant), typeName));
}

// Compares a weapon of the rules with its definition, so that a later failure speaks of what the
// engine did and not of changed rules. It demands six effect warheads, four of them for each
// variant, and one screen shake; warheads of other types are passed over.
void ScenarioControllerA::CheckWarheads(const ScenarioDefinition& definition, const WeaponDefinition& weapon) {
    std::vector<const Common::SpawnEffectImpact*> effects;
    std::vector<const Common::ScreenShakeImpact*> shakes;
    for (const auto& warhead : weapon.warheads) {
        if (const auto* effect = dynamic_cast<const Common::SpawnEffectImpact*>(warhead.get()))
            effects.push_back(effect);
        else if (const auto* shake = dynamic_cast<const Common::ScreenShakeImpact*>(warhead.get()))
            shakes.push_back(shake);
    }
    // One sequence to a warhead and a sound chance of 100 take chance out of the result, so the
    // trace can be compared exactly.
    const bool effectsFit =
        effects.size() == 6 && std::all_of(effects.begin(), effects.end(), [](const Common::SpawnEffectImpact* e) {
            return e->Sequences.size() == 1 && e->SoundChance == 100 && e->TestEntities && !e->AtGroundLevel;
        });
    if (!effectsFit)
        throw InvalidDataError(definition.Name() + ": the weapon needs six effect warheads of one sequence each.");
    // Four of six warheads must accept ground and four must accept water, so at least two serve
    // both.
    for (const bool alternate : {false, true}) {
        const std::string_view target = alternate ? ScenarioCase::WaterText : ScenarioCase::GroundText;
        std::vector<const Common::SpawnEffectImpact*> valid;
        for (const auto* effect : effects)
            if (effect->ValidTargets.Contains(target)) valid.push_back(effect);
        if (valid.size() != 4)
            throw InvalidDataError(fmt::format("{}: variant {} needs 4 effect warheads for '{}', not {}.",
                                               definition.Name(), alternate ? 1 : 0, target, valid.size()));
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            // Image, sequence, delay and sounds must all agree. No match means that the rules
            // differ; two matches would show the effect twice where the case expects it once.
            const auto matches = std::count_if(valid.begin(), valid.end(), [&](const Common::SpawnEffectImpact* e) {
                return e->Image == part.Kind() && e->Sequences == std::vector<std::string>{part.Value()} &&
                       e->Delay == part.TickOffset() && e->Sounds == part.ExpectedTexts();
            });
            if (matches != 1)
                throw InvalidDataError(fmt::format("{}: variant {} has no single warhead for {} {} at {}.",
                                                   definition.Name(), alternate ? 1 : 0, part.Kind(), part.Value(),
                                                   part.TickOffset()));
        }
        // The one sound may sit on whichever warhead carries it. Observe relies on this total when
        // it expects a single sound from a detonation.
        size_t sounds = 0;
        for (const auto* effect : valid) sounds += effect->Sounds.size();
        if (sounds != 1)
            throw InvalidDataError(
                fmt::format("{}: variant {} needs exactly one sound in all.", definition.Name(), alternate ? 1 : 0));
    }
    const bool shakeFits = shakes.size() == 1 && shakes[0]->Duration == definition.FirstSetting() &&
                           shakes[0]->Intensity == definition.SecondSetting() && shakes[0]->MultiplierX == 1.0f &&
                           shakes[0]->MultiplierY == 1.0f;
    if (!shakeFits)
        throw InvalidDataError(definition.Name() + ": the weapon needs one screen shake of the case's settings.");
}

// The first tick of a case only starts it; later ticks run the phase the step is in. FailCase and
// CompleteCase clear the case, so the tick after them starts the next one, unless the run has
// ended.
void ScenarioControllerA::TickCase() {
    if (!currentCase_) {
        StartCase(cases_[static_cast<size_t>(caseIndex_)]);
        return;
    }
    step_->Tick();
    // The spawn task runs at the end of a frame, outside this method, and leaves its error here.
    // It is moved into the step before the state is read, so the case fails in this same tick.
    if (pendingFailure_) {
        step_->SetFailureMessage(std::move(*pendingFailure_));
        step_->SetState(ScenarioStepState::Failed);
        pendingFailure_.reset();
    }
    switch (step_->State()) {
    // SpawnSubject sets the flag as its last act; until then the case just waits.
    case ScenarioStepState::WaitReady:
        if (subjectReady_) step_->FinishWaitReady();
        break;
    case ScenarioStepState::CaptureBefore: CaptureBefore(); break;
    case ScenarioStepState::Detonate: Detonate(); break;
    case ScenarioStepState::Observe: Observe(); break;
    case ScenarioStepState::CaptureAfter: CaptureAfter(); break;
    case ScenarioStepState::AwaitSettled: AwaitSettled(); break;
    case ScenarioStepState::Done: CompleteCase(); break;
    case ScenarioStepState::Failed:
        // The last note from SampleCapture tells what became of the picture, which the step's own
        // message does not know.
        if (!captureContext_.empty())
            step_->SetFailureMessage(step_->FailureMessage() + "; capture: " + captureContext_);
        FailCase();
        break;
    default: break;
    }
}

// Sets the case's members back before the first phase, so that nothing of the last case can count
// for this one. A weapon that is not found stays null here and is reported by Detonate.
void ScenarioControllerA::StartCase(const ScenarioCase& scenarioCase) {
    currentCase_ = scenarioCase;
    step_ = std::make_unique<ScenarioStep>(settings_.StepTickLimit);
    weapon_ = FindWeapon(scenarioCase.WeaponName());
    impact_.reset();
    subject_.reset();
    pendingFailure_.reset();
    captureContext_.clear();
    subjectReady_ = false;
    viewOnTarget_ = false;
    renderedComplete_ = false;
    renderedConfirmed_ = false;
    targetVisible_ = false;
    imageChanged_ = false;
    changedPixels_ = 0;
    // A position case has no subject that could be absent, so its flag starts out true.
    subjectPresent_ = !scenarioCase.TargetsEntity();
    occupants_ = CaseOccupants();
    beforeWatch_.reset();
    afterWatch_.reset();
    beforeSample_.reset();
    caseTracker_ = EffectTracker(CaseEffects);
    caseSecondaryIds_.clear();
    statusText_.clear();
    maxCaseEffects_ = 0;
    Log("case", scenarioCase.Name());
    // The number grows with each case and ties the queued spawn to the case that asked for it.
    const uint64_t generation = ++caseGeneration_;
    std::weak_ptr<bool> alive = alive_;
    // The subject is created at the end of the frame, not in the middle of a tick. The task holds
    // its own copy of the case and only a weak hold on the controller's flag, so it does not keep
    // the controller alive.
    world_->AddFrameEndTask([this, alive, generation, scenarioCase](SimulationWorld&) {
        const auto living = alive.lock();
        // The flag has to be tested first: the generation is a member, and reading it after the
        // controller is gone would touch freed memory. An outdated generation means that a newer
        // case has started.
        if (living == nullptr || !*living || generation != caseGeneration_) return;
        SpawnSubject(scenarioCase);
    });
}

// The reason and the name are copied, and the row written, before ClearCase drops the step and the
// case they come from. The closing call to Fail ends the run, so the remaining cases are not
// played.
void ScenarioControllerA::FailCase() {
    ++failed_;
    const std::string reason = step_ != nullptr ? step_->FailureMessage() : std::string();
    const std::string name = currentCase_ ? currentCase_->Name() : std::string();
    WriteCaseRow(FailedOutcome, reason);
    Log("case-failed", name + ": " + reason);
    DestroyIfAlive(subject_);
    ++caseIndex_;
    ClearCase();
    Fail(reason);
}

// Drops the objects of the case but leaves its counters and flags, which StartCase sets back. An
// empty current case is what makes TickCase start the next one.
void ScenarioControllerA::ClearCase() {
    subject_.reset();
    currentCase_.reset();
    step_.reset();
    impact_.reset();
    weapon_.reset();
}

// Marks the step and leaves the closing to FailCase, which TickCase calls when it finds the step
// failed. AwaitSettled and CompleteCase call FailCase themselves straight away.
void ScenarioControllerA::FailStep(std::string reason) { step_->Fail(std::move(reason)); }

// ---------------------------------------------------------------------------
// Engine services

Common::ImpactRecorder& ScenarioControllerA::Recorder() const {
    // A recorder, a ring, screen functions or an effect lookup set on the controller take the
    // place of the engine's own in the methods below; left unset, the shared ones are used.
    return recorder_ != nullptr ? *recorder_ : Common::ImpactRecorder::Shared();
}

TraceSnapshot ScenarioControllerA::Snapshot() const {
    return ring_ != nullptr ? ring_->SnapshotCore() : TraceEventRing::Snapshot();
}

int32_t ScenarioControllerA::RenderFrame() const {
    return screen_.RenderFrame ? screen_.RenderFrame() : ApplicationCore::RenderFrameCount();
}

// This only asks for the picture. SampleCapture looks for the file on later ticks.
void ScenarioControllerA::RequestCapture(const std::filesystem::path& path) {
    if (screen_.RequestCapture) {
        screen_.RequestCapture(path);
        return;
    }
    QuadBatchRenderer* renderer = QuadBatchRenderer::Current();
    if (renderer == nullptr) throw InvalidOperationError("The impact run needs a screen to capture.");
    renderer->SaveScreenshot(path);
}

void ScenarioControllerA::CentreView(Int3Position position) {
    if (renderer_ != nullptr) renderer_->Viewport().CentreOn(position);
}

// Without a renderer the origin is the default pair both at the shot and afterwards, so the view
// test in Observe holds.
Int2Pair ScenarioControllerA::ViewOrigin() const {
    return renderer_ != nullptr ? renderer_->Viewport().TopLeft() : Int2Pair();
}

Int2Pair ScenarioControllerA::ViewPoint(Int3Position position) const {
    if (renderer_ == nullptr) return Int2Pair();
    return renderer_->Viewport().WorldToScreenScaled(renderer_->ScreenPixelPosition(position));
}

// A target counts as hidden when nobody is viewing, when it is unexplored or when it is out of
// sight just now.
bool ScenarioControllerA::TargetHidden(Int3Position position) const {
    return world_->ViewingParticipant() == nullptr || world_->NotExploredAtPosition(position) ||
           world_->NotVisibleAtPosition(position);
}

// An empty result means that the effect has nothing to draw at the moment, or that there is no
// renderer to ask.
std::vector<Int3Position> ScenarioControllerA::EffectPlacesOf(const WorldEffect& effect) const {
    if (effectPlaces_) return effectPlaces_(effect);
    std::vector<Int3Position> places;
    if (renderer_ == nullptr) return places;
    for (const RenderablePtr& renderable : effect.Renderables(*renderer_))
        if (renderable != nullptr) places.push_back(renderable->Position());
    return places;
}

// Compares addresses and never follows the given pointer, so it can be asked about an effect that
// the world has already destroyed. Code that wants to use a recorded effect has to ask here first.
bool ScenarioControllerA::EffectInWorld(const WorldEffect* effect) const {
    if (effect == nullptr) return false;
    for (const std::unique_ptr<WorldEffect>& live : world_->Effects())
        if (live.get() == effect) return true;
    return false;
}

// Updates the tracker with what can be seen in this tick and returns how many recorded effects are
// alive. The off-target id is 0 when all are in place; recorded ids start at 1, so 0 is free for
// that.
int32_t ScenarioControllerA::TrackEffects(const std::vector<Common::RecordedEffect>& effects, Int3Position position,
                                          EffectTracker& tracker, int64_t& offTarget) const {
    offTarget = 0;
    int32_t live = 0;
    for (const Common::RecordedEffect& record : effects) {
        // A record may be there before its effect is attached. It is left out now and taken up by
        // a later tick.
        if (record.Effect() == nullptr || record.AttachedTick() < 0) continue;
        tracker.AddSeen(record.Id());
        // An effect that has ended stays counted as seen, but the pointer must not be used beyond
        // this point.
        if (!EffectInWorld(record.Effect())) continue;
        ++live;
        const std::vector<Int3Position> places = EffectPlacesOf(*record.Effect());
        // Alive but not drawing anything yet: it counts towards the living, not towards the
        // rendered.
        if (places.empty()) continue;
        // The whole position is compared, height included, and a single stray part is enough. The
        // count returned here is cut short, which does not matter because both callers fail at
        // once.
        if (std::any_of(places.begin(), places.end(), [&](Int3Position p) { return p != position; })) {
            offTarget = record.Id();
            return live;
        }
        tracker.AddRendered(record.Id());
    }
    return live;
}

// ---------------------------------------------------------------------------
// Case phases

void ScenarioControllerA::CaptureBefore() {
    // The first tick asks for the picture and later ones wait for it; the watch, which StartCase
    // removes, tells the two apart. The screen point is worked out after centring, because moving
    // the view changes it.
    if (!beforeWatch_) {
        CentreView(targetPosition_);
        beforePoint_ = ViewPoint(targetPosition_);
        beforeImagePath_ = beforeImageDirectory_ / (currentCase_->Name() + std::string(ImageExtension));
        const int32_t frame = RenderFrame();
        beforeWatch_.emplace(frame);
        RequestCapture(beforeImagePath_);
        Log("capture-requested", currentCase_->Name());
        return;
    }
    std::optional<ImageSample> sample;
    // False just means not ready yet, so the phase is repeated on the next tick.
    if (!SampleCapture(beforeImagePath_, &*beforeWatch_, beforePoint_, sample)) return;
    beforeSample_ = std::move(sample);
    step_->FinishCaptureBefore();
    Log("before-captured", currentCase_->Name());
}

// Makes sure that the shot can be seen and nobody unexpected is standing in it, takes the marks,
// and fires. A return before the impact leaves the match as it was, apart from the view.
void ScenarioControllerA::Detonate() {
    if (TargetHidden(targetPosition_)) return FailStep("The target is not visible to the viewing participant.");
    CentreView(targetPosition_);
    // Read after centring; Observe compares the view with this origin to tell whether it was on
    // the target.
    viewOrigin_ = ViewOrigin();
    const bool entityCase = currentCase_->TargetsEntity();
    if (entityCase && (subject_ == nullptr || subject_->Disposed()))
        return FailStep("The subject is gone before the detonation.");
    const Int3Position occupantPosition = entityCase ? subject_->CenterPosition() : subjectTarget_.CenterPosition();
    // Taken before the shot, since the impact may move or destroy whoever stands there.
    occupants_ = FindOccupants(occupantPosition);
    std::string reason;
    if (!CaseOccupants::Check(entityCase, subject_ != nullptr ? subject_->ID() : 0, &occupants_, reason))
        return FailStep(std::move(reason));
    if (weapon_ == nullptr) return FailStep("The case's weapon is not in the rules.");
    if (actingEntity_ == nullptr || actingEntity_->Disposed())
        return FailStep("The acting participant's entity is gone.");

    // Both marks must be taken before the impact, or its own first events would fall before them
    // and be left out. The frame number read with them is the zero point for the tick offsets in
    // the trace.
    const TraceSnapshot snapshot = Snapshot();
    detonationMark_ = ImpactTrace::MarkOf(&snapshot);
    Common::ImpactRecorder& recorder = Recorder();
    effectSequenceMark_ = recorder.IsEnabled() ? recorder.LastIdCore() : 0;
    detonationFrame_ = world_->FrameNumber();
    // Observe waits for a later render frame than this one before it asks for the second picture.
    detonationRenderFrame_ = RenderFrame();
    // An entity case aims at the subject itself, a position case at the point. Both are then
    // looked up by the same target position.
    const CommandTarget target =
        entityCase ? CommandTarget::Entity(subject_) : CommandTarget::Position(targetPosition_);
    weapon_->Impact(target, actingEntity_);
    step_->FinishDetonate();
    std::string ids;
    for (const uint32_t id : occupants_.Ids()) ids += (ids.empty() ? "" : ";") + std::to_string(id);
    Log("detonated",
        fmt::format("{} fired {} at frame {} on {}; occupants {}: {}", currentCase_->Name(), currentCase_->WeaponName(),
                    detonationFrame_, CellText(targetPosition_), occupants_.Count(), ids));
}

// Collects on each tick and judges only after the settling time, because effects may end before
// then and could not be counted afterwards. Whatever goes wrong on the way fails the case at once.
void ScenarioControllerA::Observe() {
    if (subject_ != nullptr && (!subject_->InWorld() || subject_->Destroyed() || subject_->Disposed()))
        return FailStep("The subject left the world during the observation.");
    subjectPresent_ = subject_ == nullptr || subject_->InWorld();
    // Once the view was on the target this stays true, even if the view moves away later.
    viewOnTarget_ = viewOnTarget_ || ViewOrigin() == viewOrigin_;
    // Asks for what was recorded after the mark at this position, so the answer grows from tick to
    // tick.
    const Common::RecordedImpacts effects = Recorder().QueryCore(effectSequenceMark_, targetPosition_);
    int64_t offTarget = 0;
    const int32_t live = TrackEffects(effects.Effects(), targetPosition_, caseTracker_, offTarget);
    if (offTarget != 0)
        return FailStep(fmt::format("The effect {} was drawn away from the target position of the case.", offTarget));
    // Kept for the report alone: effects can start at different ticks, so this peak may stay below
    // the number seen in all.
    maxCaseEffects_ = std::max(maxCaseEffects_, live);
    renderedComplete_ = caseTracker_.RenderedCount() == CaseEffects;
    renderedConfirmed_ = renderedComplete_;
    std::string reason;
    const auto setStatus = [this](std::string_view text) { statusText_ = std::string(text); };
    if (!CheckSecondaryRecords(effects.Sounds(), caseSecondaryIds_, setStatus, reason))
        return FailStep(std::move(reason));
    // Set anew on each tick, unlike the view flag, so the value at the time of judging is the one
    // that counts.
    targetVisible_ = !TargetHidden(targetPosition_);
    // If the settling time were 40 frames, a shot at frame 100 would be judged from frame 140 on.
    if (world_->FrameNumber() < detonationFrame_ + SettleFrames) return;

    const TraceSnapshot snapshot = Snapshot();
    const int32_t variant = static_cast<int32_t>(currentCase_->Variant());
    impact_ = ImpactTrace::BuildRecord(&snapshot, detonationMark_, targetPosition_, detonationFrame_,
                                       currentCase_->Definition(), variant);
    if (!impact_->Passed()) return FailStep(impact_->Message());
    const auto recordCount = static_cast<int32_t>(effects.Effects().size());
    // Three counts must agree: effects recorded, effects seen attached and effects seen drawn. An
    // effect that came and went between two ticks is in the first but not in the others.
    if (recordCount != CaseEffects || caseTracker_.SeenCount() != CaseEffects ||
        caseTracker_.RenderedCount() != CaseEffects)
        return FailStep(fmt::format("The detonation should leave 4 effects seen and drawn; records {}, seen {}, "
                                    "rendered {}, most alive at once {}.",
                                    recordCount, caseTracker_.SeenCount(), caseTracker_.RenderedCount(),
                                    maxCaseEffects_));
    // Sorted, because recorder and trace may list the effects in different order. BuildRecord has
    // already tied the attached effects to the recorded ones in the trace, so equal ids here join
    // all three.
    std::vector<int64_t> recordIds;
    for (const Common::RecordedEffect& record : effects.Effects()) recordIds.push_back(record.Id());
    std::vector<int64_t> mirrorIds;
    for (const ImpactEvent& event : impact_->MirrorEvents()) mirrorIds.push_back(event.EffectId());
    std::sort(recordIds.begin(), recordIds.end());
    std::sort(mirrorIds.begin(), mirrorIds.end());
    if (recordIds != mirrorIds) return FailStep("The recorded effects are not the ones the trace shows attached.");
    const auto soundCount = static_cast<int32_t>(effects.Sounds().size());
    const auto markerCount = static_cast<int32_t>(impact_->MarkerEvents().size());
    // The counts are tested first, so the first elements are only read when both lists hold one.
    if (soundCount != 1 || caseSecondaryIds_.size() != 1 || markerCount != 1 ||
        effects.Sounds().front().Id() != impact_->MarkerEvents().front().EffectId())
        return FailStep(fmt::format("The detonation should play one accepted sound the trace shows; sounds {}, "
                                    "accepted {}, traced {}.",
                                    soundCount, caseSecondaryIds_.size(), markerCount));
    if (!renderedComplete_ || !renderedConfirmed_ || !targetVisible_ || !viewOnTarget_ || !subjectPresent_)
        return FailStep(fmt::format("The case was not seen whole: complete {}, confirmed {}, visible {}, view {}, "
                                    "present {}.",
                                    renderedComplete_, renderedConfirmed_, targetVisible_, viewOnTarget_,
                                    subjectPresent_));
    // No frame has been drawn since the shot, so a picture would show the old scene. The phase
    // returns without failing and judges everything again on the next tick.
    if (detonationRenderFrame_ >= RenderFrame()) return;

    // Written after the last early return, so a case that had to wait does not get its rows twice.
    WriteDetail("case", currentCase_->Name(), currentCase_->WeaponName(), *impact_);
    afterImagePath_ = afterImageDirectory_ / (currentCase_->Name() + std::string(ImageExtension));
    afterPoint_ = ViewPoint(targetPosition_);
    afterWatch_.emplace(RenderFrame());
    RequestCapture(afterImagePath_);
    step_->FinishObserve();
    Log("after-requested", currentCase_->Name());
}

void ScenarioControllerA::CaptureAfter() {
    viewOnTarget_ = viewOnTarget_ || ViewOrigin() == viewOrigin_;
    std::optional<ImageSample> sample;
    // Until the picture has settled the phase is repeated; the sample is set only when this call
    // returns true.
    if (!SampleCapture(afterImagePath_, afterWatch_ ? &*afterWatch_ : nullptr, afterPoint_, sample)) return;
    changedPixels_ = ImageSample::CountChanged(beforeSample_ ? &*beforeSample_ : nullptr, &*sample);
    // One changed pixel in the cut around the target is enough; the content of the picture is not
    // judged.
    if (changedPixels_ < 1) return FailStep("The picture did not change around the target.");
    imageChanged_ = true;
    // Counted over the whole run; the verdict wants this number to equal that of the passed cases.
    ++imagesChanged_;
    step_->FinishCaptureAfter();
    Log("after-captured", fmt::format("{}: {} pixels changed", currentCase_->Name(), changedPixels_));
}

// Waits until the case's effects have left the world, so that they cannot run into the next case.
// The first one still alive ends the check for this tick.
void ScenarioControllerA::AwaitSettled() {
    const Common::RecordedImpacts effects = Recorder().QueryCore(effectSequenceMark_, targetPosition_);
    for (const Common::RecordedEffect& record : effects.Effects()) {
        if (record.Effect() == nullptr || EffectInWorld(record.Effect())) return;
        caseTracker_.AddGone(record.Id());
    }
    std::string reason;
    // All effects are gone by now; the tracker has the last word on whether those it followed add
    // up.
    if (!caseTracker_.Check(reason)) {
        FailStep(std::move(reason));
        FailCase();
        return;
    }
    step_->FinishAwaitSettled();
    CompleteCase();
}

// Compares or stores the fingerprint, counts the case and moves on. The row is written before
// ClearCase, because it reads the case, the step and the impact record.
void ScenarioControllerA::CompleteCase() {
    const std::string key = ScenarioCaseFingerprints::Key(*currentCase_);
    const std::string fingerprint =
        ScenarioCaseFingerprints::Of(impact_ ? impact_->PrimaryEvents() : std::vector<ImpactEvent>{});
    // An entity case must leave the same effects as the position case of its weapon and variant.
    // That one has to come earlier in the list: without its fingerprint nothing matches and the
    // case fails.
    if (currentCase_->TargetsEntity()) {
        if (!fingerprints_.Matches(key, fingerprint)) {
            FailStep("The entity case's effects are not those of its position case.");
            FailCase();
            return;
        }
    } else {
        fingerprints_.Record(key, fingerprint);
    }
    ++passed_;
    WriteCaseRow(PassedOutcome, "");
    Log("case-result", currentCase_->Name() + " passed");
    DestroyIfAlive(subject_);
    ++caseIndex_;
    // Written after the counters have moved, so the line already includes this case.
    WriteStatusEvent(0, "running", "");
    ClearCase();
}

// Returns true, with the sample set, once the file can be read and the watch calls it settled. A
// file that is absent, incomplete or unreadable gives false and is tried again on the next tick.
bool ScenarioControllerA::SampleCapture(const std::filesystem::path& path, CaptureFileWatch* watch, Int2Pair point,
                                        std::optional<ImageSample>& sample) {
    sample.reset();
    // With an error code the test returns false on trouble and does not throw.
    std::error_code missing;
    if (watch == nullptr || !std::filesystem::exists(path, missing)) return false;
    const int32_t frame = RenderFrame();
    // The picture may still be being written, so a reading error is no failure yet. It is noted
    // for a later message, and the watch hears of an unreadable file; a size that cannot be read
    // counts as 0.
    const auto readingProblem = [&](const std::exception& error) {
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(path, sizeError);
        captureContext_ = fmt::format("{}: {}", ErrorKindName(error), error.what());
        watch->Update(frame, sizeError ? 0 : static_cast<int64_t>(size), false);
        return false;
    };
    try {
        const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
        std::ifstream file(path, std::ios::binary);
        if (!file) throw IoError(fmt::format("The capture {} could not be opened.", path.string()));
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) throw IoError(fmt::format("The capture {} could not be read.", path.string()));
        // The size comes from the screen functions if they are set, otherwise from the window, and
        // is the default pair without either.
        const Int2Pair screen = screen_.ScreenSize                        ? screen_.ScreenSize()
                                : QuadBatchRenderer::Current() != nullptr ? QuadBatchRenderer::Current()->WindowSize()
                                                                          : Int2Pair();
        // The cut is made before the watch is told that the file was readable, so a half-written
        // picture that cannot be decoded takes the error path.
        ImageSample cut = ImageSample::Cut(bytes, screen.X, screen.Y, point.X, point.Y, CaptureEdge);
        captureContext_ = "waiting for the capture to settle";
        if (!watch->Update(frame, size, true)) return false;
        sample = std::move(cut);
        return true;
    } catch (const std::filesystem::filesystem_error& error) {
        // These error types are taken for a picture that is not ready. Other exceptions pass
        // through to Tick and end the run.
        return readingProblem(error);
    } catch (const IoError& error) {
        return readingProblem(error);
    } catch (const FormatError& error) {
        return readingProblem(error);
    } catch (const InvalidDataError& error) {
        return readingProblem(error);
    }
}

// Finds who stands at the position in two passes: a wide circle first, then the exact shapes. The
// circle uses the largest entity radius, because a big entity can cover the point while its centre
// is far away.
CaseOccupants ScenarioControllerA::FindOccupants(Int3Position position) const {
    const SimEntity* worldEntity = world_->WorldEntity();
    const OccupancyRadii* radii = worldEntity != nullptr ? worldEntity->GetOrDefault<OccupancyRadii>() : nullptr;
    const int32_t reach = radii != nullptr ? radii->LargestEntityRadius() : Common::SpawnEffectImpact::EntityReach;
    std::vector<uint32_t> ids;
    for (SimEntity* entity : world_->FindEntitiesInCircle(position, reach)) {
        if (!entity->InWorld() || entity->Destroyed() || entity->Disposed()) continue;
        bool standsThere = false;
        for (const Common::HitShapeHolder& shape : entity->All<Common::HitShapeHolder>()) {
            // A distance below 1 from the shape's edge counts as standing there. One enabled shape
            // is enough, and the break keeps an entity with several from being listed twice.
            if (!shape.IsHitShapeDisabled() && shape.DistanceFromEdge(*entity, position) < 1) {
                standsThere = true;
                break;
            }
        }
        if (standsThere) ids.push_back(entity->ID());
    }
    return CaseOccupants(std::move(ids));
}

// Sorts the sounds into accepted, refused and undecided. It is called on each tick with the same
// growing list; accepted ids are kept in the set, so a repeat does not add to the count. The burst
// passes an empty status function, hence the tests before the calls.
bool ScenarioControllerA::CheckSecondaryRecords(const std::vector<Common::RecordedSound>& records,
                                                std::set<int64_t>& ids,
                                                const std::function<void(std::string_view)>& setStatus,
                                                std::string& reason) {
    for (const Common::RecordedSound& record : records) {
        const EffectKindClass kind =
            EffectKindClass::Classify(record.Played().get(), record.Flag() ? 1 : 0, ids.contains(record.Id()));
        switch (kind.Class) {
        case 1:
            ids.insert(record.Id());
            if (setStatus) setStatus("sound flagged");
            break;
        case 2:
            ids.insert(record.Id());
            if (setStatus) setStatus("sound playing");
            break;
        // One refused sound stops the check, and the reason names it.
        case 3:
            reason = fmt::format("The sound {} ({}) was refused: {}", record.Sound(), record.Id(), kind.Detail);
            return false;
        // No decision yet; the sound is looked at again when the next tick calls.
        default: break;
        }
    }
    reason.clear();
    return true;
}

// Writes the 23 columns that stand under CaseHeader, so the two have to change together. A case
// that failed early has no impact record, and its counts are written as 0.
void ScenarioControllerA::WriteCaseRow(std::string_view outcome, std::string_view message) {
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    std::string ids;
    // Joined with semicolons, as in 7;12, so that the ids stay one column.
    for (const uint32_t id : occupants_.Ids()) ids += (ids.empty() ? "" : ";") + std::to_string(id);
    const std::string name = currentCase_ ? currentCase_->Name() : std::string();
    const std::string weapon = currentCase_ ? currentCase_->WeaponName() : std::string();
    const std::string_view variant =
        currentCase_ ? ScenarioCaseVariantName(currentCase_->Variant()) : std::string_view();
    const std::string_view target =
        currentCase_ && currentCase_->TargetsEntity() ? ScenarioCase::EntityText : ScenarioCase::PositionText;
    // Names, weapon, status, ids and message are quoted, because a comma in them would shift the
    // columns after it.
    caseFile_.WriteLineAndFlush(fmt::format(
        "{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}", ScenarioText::CsvQuote(name),
        ScenarioText::CsvQuote(weapon), variant, target, outcome, step_ != nullptr ? step_->Ticks() : 0,
        impact_ ? impact_->PrimaryEvents().size() : 0, caseTracker_.SeenCount(), caseTracker_.RenderedCount(),
        caseTracker_.GoneCount(), maxCaseEffects_, impact_ ? impact_->MarkerEvents().size() : 0,
        ScenarioText::CsvQuote(statusText_), flag(viewOnTarget_), flag(renderedComplete_), flag(renderedConfirmed_),
        flag(targetVisible_), flag(subjectPresent_), occupants_.Count(), ScenarioText::CsvQuote(ids),
        flag(imageChanged_), changedPixels_, ScenarioText::CsvQuote(message)));
}

// ---------------------------------------------------------------------------
// The burst

void ScenarioControllerA::StartBurst() {
    // Sets the marks for the burst and fires nothing; the first shot comes from a later tick.
    burstStarted_ = true;
    const GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world has no map.");
    // The burst goes to the ground cell, which is why VerifyBurst expects the ground parts.
    burstPosition_ = RaiseToTerrain(map->CellCentre(subjectCells_[0]));
    CentreView(burstPosition_);
    // As for a single case, ring and recorder are marked before the first shot, here once for the
    // whole burst.
    const TraceSnapshot snapshot = Snapshot();
    burstScreenMark_ = ImpactTrace::MarkOf(&snapshot);
    Common::ImpactRecorder& recorder = Recorder();
    burstSequenceMark_ = recorder.IsEnabled() ? recorder.LastIdCore() : 0;
    burstStartFrame_ = burstLastShotFrame_ = world_->FrameNumber();
    // Starts from the effects already in the world, so the peak never reads lower than the state
    // before the burst.
    burst_.MaxWorldEffects = static_cast<int32_t>(world_->Effects().size());
    Log("burst", fmt::format("Burst of {} shots every {} frames at {}", ScenarioSettingsB::ConstSixteen(),
                             ScenarioSettingsB::ConstTwo(), CellText(burstPosition_)));
}

// One tick of the burst: fire if a shot is due, collect effects and sounds, take a sample, and
// after the settling time check the burst once. From then on it only waits for the effects to go.
// Calls to Fail end the run, so each of them is a return.
void ScenarioControllerA::RunBurst() {
    if (!burstStarted_) {
        StartBurst();
        return;
    }
    const int32_t frame = world_->FrameNumber();
    const int32_t elapsed = frame - burstStartFrame_;
    if (settings_.LimitBelow(elapsed)) return Fail(fmt::format("The burst ran out of time after {} frames.", elapsed));

    const int32_t n = burst_.ShotsFired;
    // At most one shot a tick. With an interval of 2, shot 0 is due 2 frames after the start and
    // shot 1 after 4. A tick that comes late delays a shot but does not drop it.
    if (n < BurstSize && elapsed >= BurstInterval * n + BurstInterval) {
        // Even shots use the first weapon and odd ones the second. VerifyBurst repeats this rule,
        // so the two must stay alike.
        const std::string_view name = n % 2 == 0 ? FirstBurstWeapon : SecondBurstWeapon;
        const std::shared_ptr<const WeaponDefinition> weapon = FindWeapon(name);
        if (weapon == nullptr) return Fail(fmt::format("The rules have no burst weapon '{}'.", name));
        if (actingEntity_ == nullptr || actingEntity_->Disposed())
            return Fail("The acting participant's entity is gone.");
        weapon->Impact(CommandTarget::Position(burstPosition_), actingEntity_);
        if (burstFirstFrame_ < 0) burstFirstFrame_ = frame;
        // The frame of the actual shot is kept, not the planned one, so that the expected offsets
        // still fit when a shot was late.
        shotFrames_.push_back(frame);
        burstLastShotFrame_ = frame;
        burst_.ShotsFired = n + 1;
        // Numbers in the report start at 1, while the weapon follows from the count starting at 0.
        burstShots_.push_back(BurstShot{burst_.ShotsFired, frame, n % 2});
    }

    // Collected on each tick, as in Observe, because an effect may end before the burst does.
    burstEffects_ = Recorder().QueryCore(burstSequenceMark_, burstPosition_);
    int64_t offTarget = 0;
    const int32_t live = TrackEffects(burstEffects_.Effects(), burstPosition_, burstTracker_, offTarget);
    if (offTarget != 0) return Fail(fmt::format("The burst effect {} was drawn away from its target.", offTarget));
    std::string reason;
    if (!CheckSecondaryRecords(burstEffects_.Sounds(), burstSecondaryIds_, {}, reason)) return Fail(reason);
    burst_.MaxBurstEffects = std::max(burst_.MaxBurstEffects, live);
    burst_.MaxWorldEffects = std::max(burst_.MaxWorldEffects, static_cast<int32_t>(world_->Effects().size()));

    // Samples run from the frame after the first shot to the end of the settling time, that last
    // frame included. They are taken before the check below, so the last one is still in the
    // summary.
    if (burstFirstFrame_ >= 0 && burstFirstFrame_ < frame &&
        (burst_.ShotsFired < BurstSize || burstLastShotFrame_ + SettleFrames >= frame))
        RecordSample(frame);

    if (burst_.ShotsFired < BurstSize || frame - burstLastShotFrame_ < SettleFrames) return;

    // Checked and reported once; later ticks skip this block and only wait for the effects to end.
    if (!burstChecked_) {
        std::vector<ImpactEvent> entries;
        if (!VerifyBurst(reason, entries)) return Fail(reason);
        burst_.RecordCount =
            static_cast<int32_t>(std::count_if(entries.begin(), entries.end(), [](const ImpactEvent& e) {
                return e.EventKind() == ImpactEvent::PrimaryKind;
            }));
        burst_.Seen = burstTracker_.SeenCount();
        burst_.Rendered = burstTracker_.RenderedCount();
        const auto records = static_cast<int32_t>(burstEffects_.Effects().size());
        const auto sounds = static_cast<int32_t>(burstEffects_.Sounds().size());
        const auto accepted = static_cast<int32_t>(burstSecondaryIds_.size());
        // Sixteen shots of four effects and one sound each give the 64 and 16 of the message.
        if (records != BurstRecords || burst_.Seen != BurstRecords || burst_.Rendered != BurstRecords ||
            sounds != BurstSounds || accepted != BurstSounds)
            return Fail(fmt::format("The burst should leave 64 effects and 16 sounds: records {}, seen {}, "
                                    "rendered {}, sounds {}, accepted {}.",
                                    records, burst_.Seen, burst_.Rendered, sounds, accepted));
        // Ids of one kind in ascending order, ready to compare with the recorder's sorted lists.
        const auto sortedIds = [&](int32_t kind) {
            std::vector<int64_t> ids;
            for (const ImpactEvent& e : entries)
                if (e.EventKind() == kind) ids.push_back(e.EffectId());
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        std::vector<int64_t> effectIds;
        for (const Common::RecordedEffect& record : burstEffects_.Effects()) effectIds.push_back(record.Id());
        std::vector<int64_t> soundIds;
        for (const Common::RecordedSound& record : burstEffects_.Sounds()) soundIds.push_back(record.Id());
        std::sort(effectIds.begin(), effectIds.end());
        std::sort(soundIds.begin(), soundIds.end());
        // Attached effects are compared with the recorder's effects and markers with its sounds.
        // Equal counts alone would not show that both speak of the same ones.
        if (effectIds != sortedIds(ImpactEvent::MirrorKind) || soundIds != sortedIds(ImpactEvent::MarkerKind))
            return Fail("The burst's recorded effects and sounds are not the ones the trace shows.");
        WriteDetailRow("burst", "burst", "alternating", entries);
        WriteSummary();
        burstChecked_ = true;
    }

    // Asked again on each tick. One living effect is enough to wait, and the time limit above
    // keeps the wait from lasting for ever.
    burstEffects_ = Recorder().QueryCore(burstSequenceMark_, burstPosition_);
    for (const Common::RecordedEffect& record : burstEffects_.Effects())
        if (EffectInWorld(record.Effect())) return;
    for (const Common::RecordedEffect& record : burstEffects_.Effects()) burstTracker_.AddGone(record.Id());
    if (!burstTracker_.Check(reason)) return Fail(reason);
    // The frames from the last shot until the last effect was found gone.
    burst_.SettleFrames = frame - burstLastShotFrame_;
    burst_.Gone = burstTracker_.GoneCount();
    // Has to be set before the verdict, which requires it.
    burst_.Done = true;
    FinishWithVerdict();
}

// Compares the trace of the whole burst with what the fired shots should have left. The entries
// are handed back even when the check fails; the reason is empty when it passes.
bool ScenarioControllerA::VerifyBurst(std::string& reason, std::vector<ImpactEvent>& entries) {
    const TraceSnapshot snapshot = Snapshot();
    // Reading before the ring is checked does no harm: an unusable snapshot gives an empty list,
    // and the next test reports it.
    entries = ReadRecorderEntries(&snapshot, burstScreenMark_, burstPosition_, burstStartFrame_);
    if (!ImpactTrace::IsSameRing(&snapshot, burstScreenMark_.Sequence, burstScreenMark_.RingToken)) {
        reason = "The trace of the burst is of another ring or was busy.";
        return false;
    }
    // A ring that dropped or overwrote events since the mark cannot show
    // the whole burst; counting what is left would mislead.
    if (snapshot.Dropped > burstScreenMark_.Dropped) {
        reason = fmt::format("{}: the ring dropped {} events during the burst.", ImpactTrace::IncompleteText,
                             snapshot.Dropped - burstScreenMark_.Dropped);
        return false;
    }
    if (!snapshot.Records.empty() && snapshot.Records.front().Sequence > burstScreenMark_.Sequence + 1) {
        reason = fmt::format("{}: the ring starts at event {}, past the burst's mark at {}.",
                             ImpactTrace::IncompleteText, snapshot.Records.front().Sequence, burstScreenMark_.Sequence);
        return false;
    }
    std::vector<ImpactEvent> created;
    std::vector<ImpactEvent> secondary;
    for (const ImpactEvent& entry : entries) {
        if (entry.EventKind() == ImpactEvent::PrimaryKind) created.push_back(entry);
        if (entry.EventKind() == ImpactEvent::MarkerKind) secondary.push_back(entry);
    }
    // One expected effect or sound with its offset from the start of the burst; for a sound the
    // kind stays empty.
    struct Occurrence {
        std::string Kind;
        std::string Value;
        int32_t Offset;
    };
    std::vector<Occurrence> occurrences;
    std::vector<Occurrence> pairs;
    for (size_t i = 0; i < shotFrames_.size() && i < static_cast<size_t>(BurstSize); ++i) {
        const ScenarioDefinition& definition =
            ScenarioCatalogue::Lookup(i % 2 == 0 ? FirstBurstWeapon : SecondBurstWeapon);
        for (const ScenarioPart& part : definition.PrimaryParts()) {
            // A shot at frame 1010 in a burst that began at 1000 expects a part with tick 4 at
            // offset 14, the same zero point ReadEvents was given.
            const int32_t offset = shotFrames_[i] + part.TickOffset() - burstStartFrame_;
            occurrences.push_back({part.Kind(), part.Value(), offset});
            for (const std::string& text : part.ExpectedTexts()) pairs.push_back({"", text, offset});
        }
    }
    // The second comparison also catches a catalogue whose parts no longer add up to the fixed
    // number.
    if (created.size() != occurrences.size() || occurrences.size() != static_cast<size_t>(BurstRecords)) {
        reason =
            fmt::format("The burst should record {} effects; the trace shows {}.", occurrences.size(), created.size());
        return false;
    }
    // A found effect is taken out, so two equal expectations need two entries. With equal counts,
    // nothing is left when the loop ends.
    for (const Occurrence& occurrence : occurrences) {
        const auto found = std::find_if(created.begin(), created.end(), [&](const ImpactEvent& e) {
            return e.KindText() == occurrence.Kind && e.ValueText() == occurrence.Value &&
                   e.FrameOffset() == occurrence.Offset;
        });
        if (found == created.end()) {
            reason = fmt::format("No effect {} {} at {}.", occurrence.Kind, occurrence.Value, occurrence.Offset);
            return false;
        }
        created.erase(found);
    }
    if (!ImpactEvent::CheckMirrored(entries, BurstRecords, reason)) return false;
    const bool allPlaying =
        std::all_of(secondary.begin(), secondary.end(), [](const ImpactEvent& e) { return e.FirstFlag(); });
    if (secondary.size() != pairs.size() || !allPlaying) {
        reason =
            fmt::format("The burst should play {} sounds, all playing; {} traced.", pairs.size(), secondary.size());
        return false;
    }
    // Sounds are matched in whatever order they appear, since shots can overlap; a single case, in
    // contrast, compares them by position.
    for (const Occurrence& pair : pairs) {
        const auto found = std::find_if(secondary.begin(), secondary.end(), [&](const ImpactEvent& e) {
            return e.ValueText() == pair.Value && e.FrameOffset() == pair.Offset;
        });
        if (found == secondary.end()) {
            reason = fmt::format("No sound {} at {}.", pair.Value, pair.Offset);
            return false;
        }
        secondary.erase(found);
    }
    reason.clear();
    return true;
}

std::vector<ImpactEvent> ScenarioControllerA::ReadRecorderEntries(const TraceSnapshot* snapshot, const TraceMark& mark,
                                                                  Int3Position position, int32_t referenceFrame) {
    return ImpactTrace::ReadEvents(snapshot, mark.Sequence, position, referenceFrame);
}

// The names fill Value1 to Value5 in the order of MetricNames. MetricSeries maps the index back in
// the same order, so the two must change together.
void ScenarioControllerA::RecordSample(int32_t frame) {
    samples_.emplace_back(frame, ReadPerformanceStat(MetricNames[0]), ReadPerformanceStat(MetricNames[1]),
                          ReadPerformanceStat(MetricNames[2]), ReadPerformanceStat(MetricNames[3]),
                          ReadPerformanceStat(MetricNames[4]));
}

// Rows come out by kind, primaries, then mirrors, then markers. The burst hands over its list as
// read, so its rows are in trace order.
void ScenarioControllerA::WriteDetail(std::string_view category, std::string_view name, std::string_view weapon,
                                      const ImpactRecord& record) {
    std::vector<ImpactEvent> entries = record.PrimaryEvents();
    entries.insert(entries.end(), record.MirrorEvents().begin(), record.MirrorEvents().end());
    entries.insert(entries.end(), record.MarkerEvents().begin(), record.MarkerEvents().end());
    WriteDetailRow(category, name, weapon, entries);
}

// One row for each event, all with the same first three columns. An empty list writes nothing.
void ScenarioControllerA::WriteDetailRow(std::string_view category, std::string_view name, std::string_view weapon,
                                         const std::vector<ImpactEvent>& entries) {
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    for (const ImpactEvent& e : entries)
        detailFile_.WriteLineAndFlush(
            fmt::format("{},{},{},{},{},{},{},{},{},{}", ScenarioText::CsvQuote(category), ScenarioText::CsvQuote(name),
                        ScenarioText::CsvQuote(weapon), e.EventKind(), e.EffectId(), e.FrameOffset(),
                        ScenarioText::CsvQuote(e.KindText()), ScenarioText::CsvQuote(e.ValueText()),
                        flag(e.FirstFlag()), flag(e.SecondFlag())));
}

void ScenarioControllerA::WriteSummary() {
    // The flag is set after the last line, so a summary that broke off with an error does not
    // count as written. The verdict asks for it.
    if (burst_.SummaryWritten) return;
    for (const BurstShot& shot : burstShots_)
        Log("burst-shot", fmt::format("Shot {} at frame {}: {}", shot.Number, shot.Frame,
                                      shot.Selector == 0 ? FirstBurstWeapon : SecondBurstWeapon));
    for (const PerformanceSample& sample : samples_)
        summaryFile_.WriteLineAndFlush(
            fmt::format("{},{},{},{},{},{}", sample.Stamp(), ScenarioText::FormatNumber(sample.Value1()),
                        ScenarioText::FormatNumber(sample.Value2()), ScenarioText::FormatNumber(sample.Value3()),
                        ScenarioText::FormatNumber(sample.Value4()), ScenarioText::FormatNumber(sample.Value5())));
    // Joins the figures as name=value with commas between them; the label in front tells the
    // percentile line from the mean line and from the samples above.
    const auto pairs = [](const std::map<std::string, double>& summary) {
        std::string text;
        for (const auto& [metric, value] : summary)
            text += fmt::format("{}{}={}", text.empty() ? "" : ",", metric, ScenarioText::FormatNumber(value));
        return text;
    };
    summaryFile_.WriteLineAndFlush(
        "p95," + pairs(SummariseMetrics([](const std::vector<double>& series) { return Percentile95(series); })));
    summaryFile_.WriteLineAndFlush("mean," + pairs(SummariseMetrics(&ScenarioControllerA::SafeAggregate)));
    burst_.SummaryWritten = true;
}

// Sends a message to the trace, with the case index and the number of cases, and to the log file.
// Control characters are stripped so that a message stays on one line. While the file is not open,
// the line goes to the program's log.
void ScenarioControllerA::Log(std::string_view category, std::string_view message) {
    TraceEventRing::BeginScopeWithArgs(TraceCategory::ComponentCalls, fmt::format("{}{}", TracePrefix, category),
                                       caseIndex_, static_cast<int64_t>(cases_.size()));
    const std::string line = fmt::format("{} {} {}", ScenarioText::UtcTimeStamp(),
                                         ScenarioText::StripControls(category), ScenarioText::StripControls(message));
    if (!logFile_.IsOpen()) {
        WriteLogLine(LogChannel, line);
        return;
    }
    logFile_.WriteLineAndFlush(line);
}

// Builds the record from the counters as they stand, so callers update those first. Kind 0 is
// written while the run goes on and kind 1 at its end. Some values appear under two names, such as
// outcome and result.
std::string ScenarioControllerA::StatusLine(int32_t kind, std::string_view outcome, std::string_view detail) const {
    nlohmann::ordered_json record;
    record["kind"] = kind;
    record["outcome"] = outcome;
    record["result"] = outcome;
    record["outcomeClass"] = outcome == PassedOutcome ? "pass" : "fail";
    record["caseCount"] = cases_.size();
    record["caseIndex"] = caseIndex_;
    record["passed"] = passed_;
    record["failed"] = failed_;
    record["imagesChanged"] = imagesChanged_;
    record["burstDone"] = burst_.Done;
    record["shotsFired"] = burst_.ShotsFired;
    record["burstRecordCount"] = burst_.RecordCount;
    record["burstSeen"] = burst_.Seen;
    record["burstRendered"] = burst_.Rendered;
    record["burstGone"] = burst_.Gone;
    record["maxBurstEffects"] = burst_.MaxBurstEffects;
    record["maxWorldEffects"] = burst_.MaxWorldEffects;
    record["burstSettleFrames"] = burst_.SettleFrames;
    record["sampleCount"] = samples_.size();
    record["samples"] = samples_.size();
    record["percentile95"] = SummariseMetrics([](const std::vector<double>& series) { return Percentile95(series); });
    record["aggregate"] = SummariseMetrics(&ScenarioControllerA::SafeAggregate);
#ifdef NDEBUG
    record["build"] = "optimised";
#else
    record["build"] = "debug";
#endif
    record["format"] = "impact-run-1";
    record["detail"] = detail;
    return Dump(record);
}

// Goes to the path directly and not through one of the open files, so that Finish can still write
// the result after it has closed them.
void ScenarioControllerA::WriteStatusEvent(int32_t kind, std::string_view outcome, std::string_view detail) {
    ScenarioLineFile::AppendLine(runDirectory_ / StatusFileName, StatusLine(kind, outcome, detail));
}

// Writes down what the run compares against, as a single JSON line. Prepare calls it after its
// checks, so the file appears only when they passed.
void ScenarioControllerA::WriteCatalogueFile() {
    auto definitions = nlohmann::ordered_json::array();
    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        nlohmann::ordered_json entry;
        entry["name"] = definition->Name();
        entry["primaryParts"] = PartEntries(*definition, false);
        entry["alternateParts"] = PartEntries(*definition, true);
        entry["firstSetting"] = definition->FirstSetting();
        entry["secondSetting"] = definition->SecondSetting();
        definitions.push_back(std::move(entry));
    }
    nlohmann::ordered_json record;
    record["definitions"] = std::move(definitions);
    ScenarioLineFile::AppendLine(runDirectory_ / CatalogueFileName, Dump(record));
}

// A metric that is not registered reads as 0, so the sample still gets its five values.
double ScenarioControllerA::ReadPerformanceStat(std::string_view name) {
    const auto* series = PerfSeriesRegistry::Shared().Items().Find(std::string(name));
    return series != nullptr && *series != nullptr ? (*series)->Newest() : 0.0;
}

// Picks one metric out of the samples, one value for each. An unknown name keeps the index at -1
// and gives zeros: three samples, three zeros.
std::vector<double> ScenarioControllerA::MetricSeries(std::string_view name) const {
    int32_t index = -1;
    for (size_t i = 0; i < MetricNames.size(); ++i)
        if (MetricNames[i] == name) index = static_cast<int32_t>(i);
    std::vector<double> series;
    series.reserve(samples_.size());
    for (const PerformanceSample& sample : samples_) {
        switch (index) {
        case 0: series.push_back(sample.Value1()); break;
        case 1: series.push_back(sample.Value2()); break;
        case 2: series.push_back(sample.Value3()); break;
        case 3: series.push_back(sample.Value4()); break;
        case 4: series.push_back(sample.Value5()); break;
        default: series.push_back(0.0); break;
        }
    }
    return series;
}

// Applies the given function to each metric's series. The map sorts by name, so the output does
// not follow the order of MetricNames.
std::map<std::string, double>
ScenarioControllerA::SummariseMetrics(const std::function<double(const std::vector<double>&)>& aggregate) const {
    std::map<std::string, double> summary;
    for (std::string_view name : MetricNames) summary[std::string(name)] = aggregate(MetricSeries(name));
    return summary;
}

double ScenarioControllerA::MetricPercentile95(std::string_view name) const { return Percentile95(MetricSeries(name)); }

double ScenarioControllerA::MetricAggregate(std::string_view name) const {
    if (samples_.empty()) return 0.0;
    return SafeAggregate(MetricSeries(name));
}

// The arithmetic mean. An empty series gives 0, where the division would give NaN.
double ScenarioControllerA::SafeAggregate(const std::vector<double>& series) {
    if (series.empty()) return 0.0;
    return std::accumulate(series.begin(), series.end(), 0.0) / static_cast<double>(series.size());
}

// Closes the run: log, subject, files, status line, exit status, in that order. The latch lets the
// first caller through and turns later ones away. Trouble on the way turns a pass into a failure
// but does not stop the remaining steps.
void ScenarioControllerA::Finish(std::string_view outcomeIn, std::optional<std::string_view> detailIn) {
    if (!latch_.TryBegin()) return;
    // A copy, because the steps below may change the outcome to failed. The log category is chosen
    // before that and keeps the outcome the caller gave.
    std::string outcome(outcomeIn);
    try {
        std::string detail(detailIn.value_or(""));
        const std::string_view category = outcome == PassedOutcome   ? "run-passed"
                                          : outcome == FailedOutcome ? "run-failed"
                                                                     : "run-ended";
        // A log that cannot take the summary must not cost the status line.
        try {
            Log(category, fmt::format("Outcome {}: {} passed, {} failed, {} changed images. {}", outcome, passed_,
                                      failed_, imagesChanged_, detail));
        } catch (const std::exception& error) {
            outcome = FailedOutcome;
            // Keeps the counters in line with the outcome: a failed run reports at least one
            // failure.
            if (failed_ == 0) failed_ = 1;
            detail = ScenarioText::AppendMessage(detail, DescribeError("Writing the log failed:", error));
        }
        try {
            DestroyIfAlive(subject_);
            subject_.reset();
        } catch (const std::exception& error) {
            outcome = FailedOutcome;
            if (failed_ == 0) failed_ = 1;
            detail = ScenarioText::AppendMessage(detail, DescribeError("Releasing the subject failed:", error));
        }
        // The files are closed before the status line is written, so that a closing error can
        // still be named in it.
        const std::string closeErrors = CloseOutputFiles();
        if (!closeErrors.empty()) {
            outcome = FailedOutcome;
            if (failed_ == 0) failed_ = 1;
            detail = ScenarioText::AppendMessage(detail, closeErrors);
        }
        latch_.MarkReported();
        WriteStatusEvent(1, outcome, detail);
        latch_.MarkClosed();
    } catch (const std::exception& error) {
        // Reached when the status line itself cannot be written; the program's log and the exit
        // status are then all that tell of it.
        outcome = FailedOutcome;
        WriteLogLine(LogChannel, std::string("The impact run could not be completed: ") + error.what());
    }
    // Only a passed run reports success to whoever started the program.
    EngineExitStatus::Set(outcome == PassedOutcome ? 0 : 1);
}

// The run passes only if all cases passed with a changed picture each, and the burst fired all its
// shots. Its 64 effects, four for each of 16 shots, must have been traced, seen, drawn and found
// gone, and at least one sample must have been taken.
void ScenarioControllerA::FinishWithVerdict() {
    const bool passed = passed_ == static_cast<int32_t>(cases_.size()) && failed_ == 0 && imagesChanged_ == passed_ &&
                        burst_.Done && burst_.ShotsFired == BurstSize && burst_.RecordCount == 64 &&
                        burst_.Seen == 64 && burst_.Rendered == 64 && burst_.Gone == 64 && burst_.SummaryWritten &&
                        !samples_.empty();
    if (passed)
        Finish(PassedOutcome, "");
    else
        Fail(VerdictReason);
}

// Makes sure that at least one failure is counted, even when no case failed, as with an error in
// Prepare. FailCase has already counted its own, which is then not counted twice.
void ScenarioControllerA::Fail(std::string_view reason) {
    if (latch_.Begun() || latch_.Closed()) return;
    if (failed_ == 0) failed_ = 1;
    Finish(FailedOutcome, reason);
}

// Ends the run as neither passed nor failed; the exit status is 1 all the same.
void ScenarioControllerA::FinishOther(std::string_view detail) { Finish(OtherOutcome, detail); }

// The flag is set before the closing starts, so a second call, as from the destructor after
// Finish, returns an empty text. Each file is closed by itself, and an error with one does not
// keep the others open.
std::string ScenarioControllerA::CloseOutputFiles() {
    if (outputClosed_) return "";
    outputClosed_ = true;
    std::vector<std::string> errors;
    CloseFilePair("log file", logFile_, errors);
    CloseFilePair("case file", caseFile_, errors);
    CloseFilePair("detail file", detailFile_, errors);
    CloseFilePair("summary file", summaryFile_, errors);
    std::string joined;
    for (const std::string& error : errors) joined = ScenarioText::AppendMessage(joined, error);
    return joined;
}

void ScenarioControllerA::CloseFilePair(std::string_view label, ScenarioLineFile& file,
                                        std::vector<std::string>& errors) {
    try {
        // The handlers below are tried from top to bottom, so the narrow type must stay above the
        // wider ones to give its own message.
        file.Close();
    } catch (const IoError& error) {
        errors.push_back(fmt::format("{} could not be closed ({}: {}).", label, ErrorKindName(error), error.what()));
    } catch (const Error& error) {
        errors.push_back(fmt::format("{} failed on closing ({}: {}).", label, ErrorKindName(error), error.what()));
    } catch (const std::exception& error) {
        errors.push_back(fmt::format("{} ({}: {}).", label, ErrorKindName(error), error.what()));
    }
}

// Runs as a task at the end of a frame, where Tick's handlers do not reach. An error is therefore
// kept for TickCase, which fails the step with it.
void ScenarioControllerA::SpawnSubject(const ScenarioCase& scenarioCase) {
    try {
        const bool alternate = scenarioCase.Variant() != ScenarioCaseVariant::Ground;
        const PackedCell cell = subjectCells_[alternate ? 1 : 0];
        if (scenarioCase.TargetsEntity()) {
            const std::string typeName(alternate ? WaterSubjectType : GroundSubjectType);
            // Asked again although Prepare found the entity: it may have been destroyed since, and
            // its owner is needed just below.
            if (actingEntity_ == nullptr || actingEntity_->Disposed() || actingEntity_->Owner() == nullptr)
                throw InvalidOperationError("The acting participant's entity is gone.");
            TypeIndexedSet inits;
            BuildSpawnInits(typeName, *actingEntity_->Owner(), cell, inits);
            subject_ = world_->CreateEntity(true, typeName, inits);
            subjectTarget_ = CommandTarget::Entity(subject_);
        } else {
            if (world_->Map() == nullptr) throw NullReferenceError("The world has no map.");
            // A position case spawns nothing. The subject stays null and the target is the centre
            // of the same cell.
            subjectTarget_ = CommandTarget::Position(world_->Map()->CellCentre(cell));
        }
        // The recorder and the trace are later searched by this position, so it must not change
        // once the weapon has fired.
        targetPosition_ = RaiseToTerrain(subjectTarget_.CenterPosition());
        if (renderer_ != nullptr) renderer_->Viewport().CentreOn(targetPosition_);
        subjectPresent_ = !scenarioCase.TargetsEntity() || (subject_ != nullptr && subject_->InWorld());
        // Set last: if a line above throws, the case stays unready and TickCase finds the error
        // instead.
        subjectReady_ = true;
    } catch (const std::exception& error) {
        pendingFailure_ = DescribeError("Setting up the case failed:", error);
    }
}

// Gathers what the new entity starts with: owner, cell, slot, facing and the owner's faction. The
// facing is fixed at zero, so the subjects of the entity cases all start out alike.
void ScenarioControllerA::BuildSpawnInits(const std::string& typeName, ParticipantObject& owner, PackedCell cell,
                                          TypeIndexedSet& inits) const {
    const ReadOnlyLookup* descriptors = world_->EntityDescriptors();
    if (descriptors == nullptr) throw NullReferenceError("The world has no entity types.");
    const EntityDescriptor& descriptor = (*descriptors)[typeName];
    // Slot 0 stays for a type that does not use slots and for a world without a cell map.
    uint8_t slot = 0;
    const auto& movers = descriptor.ConfigsOfType<Common::MoverConfig>();
    if (!movers.empty() && movers.front()->UsesSlots()) {
        SimEntity* worldEntity = world_->WorldEntity();
        const auto* cells = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;
        // Asked at the time of spawning, because the slot that was free during preparation may be
        // taken by now.
        if (cells != nullptr) slot = cells->FreeSlot(cell, Common::WorldCellMap::AnySlot, true);
    }
    inits.Add(std::make_shared<OwnerInit>(owner));
    inits.Add(std::make_shared<Common::LocationInit>(cell));
    inits.Add(std::make_shared<Common::SlotInit>(slot));
    inits.Add(std::make_shared<Common::FacingInit>(TurnAngle::Zero));
    inits.Add(std::make_shared<Common::FactionInit>(owner.FactionName()));
    inits.Add(std::make_shared<Common::NoBuildUpInit>());
}

Int3Position ScenarioControllerA::RaiseToTerrain(Int3Position position) const {
    const GridMap* map = world_->Map();
    if (map == nullptr) throw NullReferenceError("The world has no map.");
    const int32_t height = position.Z - map->HeightAboveTerrain(position);
    return Int3Position(position.X, position.Y, position.Z + height);
}

// Does nothing for an entity that is null, destroyed or disposed of, so the ends of a case and of
// the run can call it without asking first.
void ScenarioControllerA::DestroyIfAlive(const std::shared_ptr<SimEntity>& entity) {
    if (entity == nullptr || entity->Destroyed() || entity->Disposed()) return;
    entity->Destroy();
}

} // namespace Veltor::Yarv2
