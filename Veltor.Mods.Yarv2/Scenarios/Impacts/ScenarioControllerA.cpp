#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioControllerA.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Application/Performance/PerfSeriesRegistry.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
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
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/NoBuildUpInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/Percentile95.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCatalogue.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioDefinition.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/SoundCheck.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

namespace Veltor::Yarv2 {
namespace {

constexpr std::string_view LogChannel = "scenarios";
constexpr std::string_view TracePrefix = "scenario:";
constexpr std::string_view CancelReason = "The run was cancelled.";
constexpr std::string_view VerdictReason = "The run ended without meeting every check.";
constexpr std::string_view PhaseMissingReason = "This build has no operation for the phase ";
constexpr std::string_view MissingSoundPrefix = "Missing sound file: ";
// Every blocker counts: the subject must be placeable as the match stands.
constexpr int32_t SubjectCellCheckLevel = 3;

std::string DescribeError(std::string_view what, const std::exception& error) {
    return fmt::format("{} {}: {}", what, ErrorKindName(error), error.what());
}

std::string Dump(const nlohmann::ordered_json& json) {
    // Rule texts are not guaranteed to be UTF-8; a broken sequence must not
    // cost the status line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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

std::string CellText(PackedCell cell) {
    const uint64_t pair =
        static_cast<uint32_t>(cell.X()) | (static_cast<uint64_t>(static_cast<uint32_t>(cell.Y())) << 32);
    return ScenarioText::FormatCellTriple(pair, cell.Layer());
}

} // namespace

std::unique_ptr<ScenarioControllerA> ScenarioControllerA::Create(SimulationWorld& world, WorldRenderer* renderer,
                                                                 const ScenarioSettingsB& settings) {
    if (!settings.Enabled || world.Kind() != WorldKind::Match) return nullptr;
    return std::make_unique<ScenarioControllerA>(world, renderer, settings);
}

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
    caseFile_.WriteLineAndFlush(CaseHeader);
    detailFile_.WriteLineAndFlush(DetailHeader);
    summaryFile_.WriteLineAndFlush(SummaryHeader);
    Log("start", fmt::format("Cases: {}, burst: {}", cases_.size(), BurstSize));
    WriteStatusEvent(0, "running", "");
}

ScenarioControllerA::~ScenarioControllerA() {
    *alive_ = false;
    const std::string errors = CloseOutputFiles();
    if (!errors.empty()) WriteLogLine(LogChannel, "Closing the impact run's files: " + errors);
}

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
    if (caseIndex_ < static_cast<int32_t>(cases_.size()))
        TickCase();
    else
        RunBurst();
}

void ScenarioControllerA::Cancel() {
    if (latch_.Begun() || latch_.Closed()) return;
    Fail(CancelReason);
}

void ScenarioControllerA::Prepare() {
    if (world_->ViewingParticipant() == nullptr)
        throw InvalidOperationError("The impact run needs a participant to view the match.");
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
    actingEntity_ = entity->shared_from_this();

    subjectCells_[0] = FindSubjectCell(ScenarioCaseVariant::Ground, GroundSubjectType);
    subjectCells_[1] = FindSubjectCell(ScenarioCaseVariant::Water, WaterSubjectType);

    for (const ScenarioDefinition* definition : ScenarioCatalogue::All()) {
        const std::shared_ptr<const WeaponDefinition> weapon = FindWeapon(definition->Name());
        if (weapon == nullptr)
            throw InvalidOperationError(fmt::format("The rules have no weapon '{}'.", definition->Name()));
        CheckWarheads(*definition, *weapon);
        CheckSequences(*definition);
    }

    const std::vector<std::string> missing = CheckSounds();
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

std::shared_ptr<const WeaponDefinition> ScenarioControllerA::FindWeapon(std::string_view name) const {
    const std::string key = AsciiLowerCase(name);
    if (findWeapon_) return findWeapon_(key);
    const GridMap* map = world_->Map();
    const auto* rules = map != nullptr ? dynamic_cast<const RuleSet*>(map->Rules().get()) : nullptr;
    if (rules == nullptr) return nullptr;
    const auto* weapon = rules->Weapons().Find(key);
    return weapon != nullptr ? *weapon : nullptr;
}

void ScenarioControllerA::CheckSequences(const ScenarioDefinition& definition) const {
    const SequenceLookup lookup =
        findSequence_ ? findSequence_
                      : [this](std::string_view image, std::string_view name) -> const SpriteSequenceBase* {
        // The cache keeps what it hands out for the world's life.
        const SequenceCache* sequences = Common::ShownSequences(*world_);
        if (sequences == nullptr || !sequences->HasSequence(image, name)) return nullptr;
        return sequences->GetSequence(image, name).get();
    };
    for (const bool alternate : {false, true}) {
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            const SpriteSequenceBase* sequence = lookup(part.Kind(), part.Value());
            if (sequence == nullptr)
                throw InvalidOperationError(
                    fmt::format("The rules lack the sequence {} {}.", part.Kind(), part.Value()));
            try {
                (void)sequence->SpriteForFrame(0);
            } catch (const Error&) {
                std::throw_with_nested(InvalidOperationError(
                    fmt::format("The sequence {} {} has no frame 0 to show.", part.Kind(), part.Value())));
            }
        }
    }
}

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
                    if (!checked.insert(name).second) continue;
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

PackedCell ScenarioControllerA::FindSubjectCell(ScenarioCaseVariant variant, std::string_view typeName) const {
    const ReadOnlyLookup* descriptors = world_->EntityDescriptors();
    if (descriptors == nullptr || !descriptors->ContainsKey(std::string(typeName)))
        throw InvalidOperationError(fmt::format("The rules have no subject type '{}'.", typeName));
    const EntityDescriptor& descriptor = (*descriptors)[std::string(typeName)];
    const auto& movers = descriptor.ConfigsOfType<Common::MoverConfig>();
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
    int32_t left = cells.front().X(), right = left, top = cells.front().Y(), bottom = top;
    for (PackedCell cell : cells) {
        left = std::min(left, cell.X());
        right = std::max(right, cell.X());
        top = std::min(top, cell.Y());
        bottom = std::max(bottom, cell.Y());
    }
    const int32_t centreX = (left + right) / 2;
    const int32_t centreY = (top + bottom) / 2;
    const auto distance = [&](PackedCell cell) {
        return CheckedAbs(cell.X() - centreX) + CheckedAbs(cell.Y() - centreY);
    };
    for (const int32_t margin : SubjectCellMargins) {
        std::vector<std::pair<int32_t, PackedCell>> candidates;
        for (PackedCell cell : cells)
            if (left + margin <= cell.X() && cell.X() <= right - margin && top + margin <= cell.Y() &&
                cell.Y() <= bottom - margin)
                candidates.emplace_back(distance(cell), cell);
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            if (a.second.Y() != b.second.Y()) return a.second.Y() < b.second.Y();
            return a.second.X() < b.second.X();
        });
        for (const auto& [unused, cell] : candidates) {
            (void)unused;
            if (map->Rules() == nullptr) break;
            const std::vector<std::string> types =
                map->Rules()->TileSet().TerrainTargetTypes(map->TerrainTypeIndexOfCell(cell));
            if (std::find(types.begin(), types.end(), target) == types.end()) continue;
            const uint8_t slot =
                occupancy != nullptr ? occupancy->FreeSlot(cell, Common::WorldCellMap::AnySlot, true) : uint8_t{0};
            if (slot == Common::WorldCellMap::NoSlot) continue;
            if (mover != nullptr && !mover->CanEnterCell(*world_, cell, slot, nullptr, SubjectCellCheckLevel)) continue;
            const Int3Position centre = map->CellCentre(cell);
            const auto near = world_->FindEntitiesInCircle(centre, SubjectClearance);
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

void ScenarioControllerA::CheckWarheads(const ScenarioDefinition& definition, const WeaponDefinition& weapon) {
    std::vector<const Common::SpawnEffectImpact*> effects;
    std::vector<const Common::ScreenShakeImpact*> shakes;
    for (const auto& warhead : weapon.warheads) {
        if (const auto* effect = dynamic_cast<const Common::SpawnEffectImpact*>(warhead.get()))
            effects.push_back(effect);
        else if (const auto* shake = dynamic_cast<const Common::ScreenShakeImpact*>(warhead.get()))
            shakes.push_back(shake);
    }
    const bool effectsFit =
        effects.size() == 6 && std::all_of(effects.begin(), effects.end(), [](const Common::SpawnEffectImpact* e) {
            return e->Sequences.size() == 1 && e->SoundChance == 100 && e->TestEntities && !e->AtGroundLevel;
        });
    if (!effectsFit)
        throw InvalidDataError(definition.Name() + ": the weapon needs six effect warheads of one sequence each.");
    for (const bool alternate : {false, true}) {
        const std::string_view target = alternate ? ScenarioCase::WaterText : ScenarioCase::GroundText;
        std::vector<const Common::SpawnEffectImpact*> valid;
        for (const auto* effect : effects)
            if (effect->ValidTargets.Contains(target)) valid.push_back(effect);
        if (valid.size() != 4)
            throw InvalidDataError(fmt::format("{}: variant {} needs 4 effect warheads for '{}', not {}.",
                                               definition.Name(), alternate ? 1 : 0, target, valid.size()));
        for (const ScenarioPart& part : definition.PartsFor(alternate)) {
            const auto matches = std::count_if(valid.begin(), valid.end(), [&](const Common::SpawnEffectImpact* e) {
                return e->Image == part.Kind() && e->Sequences == std::vector<std::string>{part.Value()} &&
                       e->Delay == part.TickOffset() && e->Sounds == part.ExpectedTexts();
            });
            if (matches != 1)
                throw InvalidDataError(fmt::format("{}: variant {} has no single warhead for {} {} at {}.",
                                                   definition.Name(), alternate ? 1 : 0, part.Kind(), part.Value(),
                                                   part.TickOffset()));
        }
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

void ScenarioControllerA::TickCase() {
    if (!currentCase_) {
        StartCase(cases_[static_cast<size_t>(caseIndex_)]);
        return;
    }
    step_->Tick();
    if (pendingFailure_) {
        step_->SetFailureMessage(std::move(*pendingFailure_));
        step_->SetState(ScenarioStepState::Failed);
        pendingFailure_.reset();
    }
    switch (step_->State()) {
    case ScenarioStepState::WaitReady:
        if (subjectReady_) step_->FinishWaitReady();
        break;
    case ScenarioStepState::CaptureBefore:
    case ScenarioStepState::Detonate:
    case ScenarioStepState::Observe:
    case ScenarioStepState::CaptureAfter:
    case ScenarioStepState::AwaitSettled:
    case ScenarioStepState::Done: RunPhase(step_->State()); break;
    case ScenarioStepState::Failed:
        if (!captureContext_.empty())
            step_->SetFailureMessage(step_->FailureMessage() + "; capture: " + captureContext_);
        FailCase();
        break;
    default: break;
    }
}

void ScenarioControllerA::RunPhase(ScenarioStepState state) {
    // The capture, detonation and observation phases are not part of this
    // build: rather than wait out the tick limit, the case fails at once
    // naming the phase it could not run.
    step_->Fail(std::string(PhaseMissingReason) + ScenarioStepStateName(state) + ".");
}

void ScenarioControllerA::StartCase(const ScenarioCase& scenarioCase) {
    currentCase_ = scenarioCase;
    step_ = std::make_unique<ScenarioStep>(settings_.StepTickLimit);
    weapon_ = FindWeapon(scenarioCase.WeaponName());
    subject_.reset();
    pendingFailure_.reset();
    captureContext_.clear();
    subjectReady_ = false;
    subjectPresent_ = !scenarioCase.TargetsEntity();
    statusText_.clear();
    Log("case", scenarioCase.Name());
    const uint64_t generation = ++caseGeneration_;
    std::weak_ptr<bool> alive = alive_;
    world_->AddFrameEndTask([this, alive, generation, scenarioCase](SimulationWorld&) {
        const auto living = alive.lock();
        if (living == nullptr || !*living || generation != caseGeneration_) return;
        SpawnSubject(scenarioCase);
    });
}

void ScenarioControllerA::FailCase() {
    ++failed_;
    const std::string reason = step_ != nullptr ? step_->FailureMessage() : std::string();
    const std::string name = currentCase_ ? currentCase_->Name() : std::string();
    caseFile_.WriteLineAndFlush(fmt::format("{},{},{}", ScenarioText::CsvQuote(name),
                                            ScenarioText::CsvQuote(FailedOutcome), ScenarioText::CsvQuote(reason)));
    Log("case-failed", name + ": " + reason);
    DestroyIfAlive(subject_);
    ++caseIndex_;
    ClearCase();
    Fail(reason);
}

void ScenarioControllerA::ClearCase() {
    subject_.reset();
    currentCase_.reset();
    step_.reset();
    weapon_.reset();
}

void ScenarioControllerA::RunBurst() {
    // The burst's shots are not part of this build; the verdict then finds
    // the burst figures missing and fails the run.
    burstStarted_ = true;
    FinishWithVerdict();
}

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

void ScenarioControllerA::WriteStatusEvent(int32_t kind, std::string_view outcome, std::string_view detail) {
    ScenarioLineFile::AppendLine(runDirectory_ / StatusFileName, StatusLine(kind, outcome, detail));
}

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

double ScenarioControllerA::ReadPerformanceStat(std::string_view name) {
    const auto* series = PerfSeriesRegistry::Shared().Items().Find(std::string(name));
    return series != nullptr && *series != nullptr ? (*series)->Newest() : 0.0;
}

void ScenarioControllerA::SampleMetrics() {
    samples_.emplace_back(world_->FrameNumber(), ReadPerformanceStat(MetricNames[0]),
                          ReadPerformanceStat(MetricNames[1]), ReadPerformanceStat(MetricNames[2]),
                          ReadPerformanceStat(MetricNames[3]), ReadPerformanceStat(MetricNames[4]));
}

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

double ScenarioControllerA::SafeAggregate(const std::vector<double>& series) {
    if (series.empty()) return 0.0;
    return std::accumulate(series.begin(), series.end(), 0.0) / static_cast<double>(series.size());
}

void ScenarioControllerA::Finish(std::string_view outcomeIn, std::optional<std::string_view> detailIn) {
    if (!latch_.TryBegin()) return;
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
        outcome = FailedOutcome;
        WriteLogLine(LogChannel, std::string("The impact run could not be completed: ") + error.what());
    }
    // Only a passed run reports success to whoever started the program.
    EngineExitStatus::Set(outcome == PassedOutcome ? 0 : 1);
}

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

void ScenarioControllerA::Fail(std::string_view reason) {
    if (latch_.Begun() || latch_.Closed()) return;
    if (failed_ == 0) failed_ = 1;
    Finish(FailedOutcome, reason);
}

void ScenarioControllerA::FinishOther(std::string_view detail) { Finish(OtherOutcome, detail); }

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
        file.Close();
    } catch (const IoError& error) {
        errors.push_back(fmt::format("{} could not be closed ({}: {}).", label, ErrorKindName(error), error.what()));
    } catch (const Error& error) {
        errors.push_back(fmt::format("{} failed on closing ({}: {}).", label, ErrorKindName(error), error.what()));
    } catch (const std::exception& error) {
        errors.push_back(fmt::format("{} ({}: {}).", label, ErrorKindName(error), error.what()));
    }
}

void ScenarioControllerA::SpawnSubject(const ScenarioCase& scenarioCase) {
    try {
        const bool alternate = scenarioCase.Variant() != ScenarioCaseVariant::Ground;
        const PackedCell cell = subjectCells_[alternate ? 1 : 0];
        if (scenarioCase.TargetsEntity()) {
            const std::string typeName(alternate ? WaterSubjectType : GroundSubjectType);
            if (actingEntity_ == nullptr || actingEntity_->Disposed() || actingEntity_->Owner() == nullptr)
                throw InvalidOperationError("The acting participant's entity is gone.");
            TypeIndexedSet inits;
            BuildSpawnInits(typeName, *actingEntity_->Owner(), cell, inits);
            subject_ = world_->CreateEntity(true, typeName, inits);
            subjectTarget_ = CommandTarget::Entity(subject_);
        } else {
            if (world_->Map() == nullptr) throw NullReferenceError("The world has no map.");
            subjectTarget_ = CommandTarget::Position(world_->Map()->CellCentre(cell));
        }
        targetPosition_ = RaiseToTerrain(subjectTarget_.CenterPosition());
        if (renderer_ != nullptr) renderer_->Viewport().CentreOn(targetPosition_);
        subjectPresent_ = !scenarioCase.TargetsEntity() || (subject_ != nullptr && subject_->InWorld());
        subjectReady_ = true;
    } catch (const std::exception& error) {
        pendingFailure_ = DescribeError("Setting up the case failed:", error);
    }
}

void ScenarioControllerA::BuildSpawnInits(const std::string& typeName, ParticipantObject& owner, PackedCell cell,
                                          TypeIndexedSet& inits) const {
    const ReadOnlyLookup* descriptors = world_->EntityDescriptors();
    if (descriptors == nullptr) throw NullReferenceError("The world has no entity types.");
    const EntityDescriptor& descriptor = (*descriptors)[typeName];
    uint8_t slot = 0;
    const auto& movers = descriptor.ConfigsOfType<Common::MoverConfig>();
    if (!movers.empty() && movers.front()->UsesSlots()) {
        SimEntity* worldEntity = world_->WorldEntity();
        const auto* cells = worldEntity != nullptr ? worldEntity->GetOrDefault<Common::WorldCellMap>() : nullptr;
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

void ScenarioControllerA::DestroyIfAlive(const std::shared_ptr<SimEntity>& entity) {
    if (entity == nullptr || entity->Destroyed() || entity->Disposed()) return;
    entity->Destroy();
}

} // namespace Veltor::Yarv2
