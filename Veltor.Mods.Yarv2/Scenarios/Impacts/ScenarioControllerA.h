#pragma once

// Runs the weapon impact cases in a live match without a player, one after
// the other, and ends the program when the run is over. Everything it does
// goes into its run folder: a log, the case, detail and summary rows, a
// status file that outside tools read (one JSON object a line, start and
// end; the last complete line is the run's state) and the catalogue of the
// cases it judges by.
//
// The process exit status tells the outcome too: 0 only for a passed run,
// 1 for any other, set after the final status line is written.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/Combat/Warheads/RecordedImpacts.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CaptureFileWatch.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CaseOccupants.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CompletionLatch.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectTracker.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImageSample.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactEvent.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactRecord.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/TraceMark.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/PerformanceSample.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCase.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCaseFingerprints.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioCaseVariant.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioStep.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioLineFile.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsB.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class Object;
class TraceEventRing;
class WorldEffect;
struct TraceSnapshot;
class ParticipantObject;
class ReadOnlyFileSystem;
class SimEntity;
class SimulationWorld;
class SpriteSequenceBase;
class WeaponDefinition;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {
class ImpactRecorder;
class RecordedSound;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class ScenarioDefinition;

class ScenarioControllerA {
public:
    static constexpr std::string_view PassedOutcome = "passed";
    static constexpr std::string_view FailedOutcome = "failed";
    static constexpr std::string_view OtherOutcome = "ended";
    static constexpr int32_t BurstSize = 16;
    // The five engine series sampled while cases run, in sample order.
    static constexpr std::array<std::string_view, 5> MetricNames = {"tick_time", "tick_world", "render", "render_world",
                                                                    "batches"};

    static constexpr std::string_view LogFileName = "impacts.log";
    static constexpr std::string_view CaseFileName = "cases.csv";
    static constexpr std::string_view DetailFileName = "details.csv";
    static constexpr std::string_view SummaryFileName = "summary.csv";
    static constexpr std::string_view StatusFileName = "status.jsonl";
    static constexpr std::string_view CatalogueFileName = "catalogue.json";
    static constexpr std::string_view ProblemsFileName = "problems.txt";
    static constexpr std::string_view AfterImageFolder = "after";
    static constexpr std::string_view BeforeImageFolder = "before";
    // Cells from the bounds of the map's cells that the subject cell search
    // keeps clear, tried in this order.
    static constexpr std::array<int32_t, 3> SubjectCellMargins = {8, 4, 0};
    // How near a positioned entity may stand to a subject cell's centre.
    static constexpr int32_t SubjectClearance = 5120;

    static constexpr std::string_view CaseHeader =
        "case,weapon,variant,target,outcome,ticks,primaries,seen,rendered,gone,max_effects,markers,status,"
        "view_on_target,rendered_complete,rendered_confirmed,target_visible,subject_present,occupant_count,"
        "occupants,image_changed,changed_pixels,message";
    static constexpr std::string_view DetailHeader =
        "category,name,weapon,event_kind,effect_id,frame_offset,kind_text,value_text,first_flag,second_flag";
    static constexpr std::string_view SummaryHeader = "frame,tick_time,tick_world,render,render_world,batches";
    // The two weapons the burst fires by turns, both of the catalogue.
    static constexpr std::string_view FirstBurstWeapon = "Grenade";
    static constexpr std::string_view SecondBurstWeapon = "MortarShell";
    static constexpr int32_t BurstInterval = 2;
    static constexpr int32_t SettleFrames = 5;
    static constexpr int32_t BurstRecords = 64;
    static constexpr int32_t BurstSounds = 16;
    static constexpr int32_t CaseEffects = 4;
    static constexpr int32_t CaptureEdge = 128;
    static constexpr std::string_view ImageExtension = ".png";

    // None when the group is off or the world is not a regular match; the
    // run folder is then left alone.
    static std::unique_ptr<ScenarioControllerA> Create(SimulationWorld& world, WorldRenderer* renderer,
                                                       const ScenarioSettingsB& settings);

    // The run folder is <support>/ScenarioRuns/Impacts/<run name>. Opening a
    // result file that already exists raises IoError: a run never writes
    // over another's rows. Without cases the run goes to its burst once
    // prepared.
    ScenarioControllerA(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettingsB settings,
                        std::optional<std::vector<ScenarioCase>> cases = std::nullopt);
    ~ScenarioControllerA();
    ScenarioControllerA(const ScenarioControllerA&) = delete;
    ScenarioControllerA& operator=(const ScenarioControllerA&) = delete;

    void Tick();
    // Ends a run still going as failed; nothing once it is ending.
    void Cancel();

    // Picks the acting participant, finds the two subject cells and checks
    // every catalogue weapon, its sprite sequences and its sounds. Its
    // errors leave the controller unprepared; missing sound files are listed
    // in the problems file and fail the run.
    void Prepare();
    // The cell nearest the map's centre, within the first margin that has
    // one, whose terrain is of the variant's target text, that has a free
    // slot the type may enter, and that no positioned entity stands within
    // five cells of. Ties go to the lower Y, then the lower X.
    // InvalidOperationError naming the variant and the type when none fits
    // or the rules lack the type.
    PackedCell FindSubjectCell(ScenarioCaseVariant variant, std::string_view typeName) const;
    // InvalidDataError naming the definition unless the weapon's warheads
    // are the definition's: six effect warheads of one sequence each (sound
    // chance 100, entities tested, not drawn at ground level), four of them
    // valid against each variant's target text, matching that variant's
    // parts one to one and carrying one sound among them; and one screen
    // shake of the definition's two settings at multipliers 1.
    static void CheckWarheads(const ScenarioDefinition& definition, const WeaponDefinition& weapon);
    void TickCase();
    void StartCase(const ScenarioCase& scenarioCase);
    void FailCase();
    void ClearCase();
    void RunBurst();

    // The case phases, one call a tick while the step is in theirs.
    void CaptureBefore();
    void Detonate();
    void Observe();
    void CaptureAfter();
    void AwaitSettled();
    void CompleteCase();
    // Whether the capture at the path has stopped growing over two rendered
    // frames, with its square around the point (screen pixels) cut out. A
    // file that cannot be read yet or is not of the screen's size is noted
    // in the capture context and waited for.
    bool SampleCapture(const std::filesystem::path& path, CaptureFileWatch* watch, Int2Pair point,
                       std::optional<ImageSample>& sample);
    // The live entities whose enabled hit shape reaches the position.
    CaseOccupants FindOccupants(Int3Position position) const;
    // Accepts the sounds the detonation played, adding each accepted id to
    // the set and telling its class through the setter; false with the
    // reason at the first one refused.
    static bool CheckSecondaryRecords(const std::vector<Common::RecordedSound>& records, std::set<int64_t>& ids,
                                      const std::function<void(std::string_view)>& setStatus, std::string& reason);
    void WriteCaseRow(std::string_view outcome, std::string_view message);

    // The burst.
    void StartBurst();
    bool VerifyBurst(std::string& reason, std::vector<ImpactEvent>& entries);
    static std::vector<ImpactEvent> ReadRecorderEntries(const TraceSnapshot* snapshot, const TraceMark& mark,
                                                        Int3Position position, int32_t referenceFrame);
    void RecordSample(int32_t frame);
    void WriteDetail(std::string_view category, std::string_view name, std::string_view weapon,
                     const ImpactRecord& record);
    void WriteDetailRow(std::string_view category, std::string_view name, std::string_view weapon,
                        const std::vector<ImpactEvent>& entries);
    void WriteSummary();

    void Log(std::string_view category, std::string_view message);
    void WriteStatusEvent(int32_t kind, std::string_view outcome, std::string_view detail);
    void WriteCatalogueFile();

    static double ReadPerformanceStat(std::string_view name);
    // One value a sample, of the metric's place in MetricNames; zeros for a
    // name that is not there.
    std::vector<double> MetricSeries(std::string_view name) const;
    std::map<std::string, double>
    SummariseMetrics(const std::function<double(const std::vector<double>&)>& aggregate) const;
    double MetricPercentile95(std::string_view name) const;
    // The mean of the series; 0 without samples.
    double MetricAggregate(std::string_view name) const;
    static double SafeAggregate(const std::vector<double>& series);

    void Finish(std::string_view outcome, std::optional<std::string_view> detail);
    void FinishWithVerdict();
    void Fail(std::string_view reason);
    void FinishOther(std::string_view detail);
    // The close errors of the four files, joined; empty once closed.
    std::string CloseOutputFiles();
    static void CloseFilePair(std::string_view label, ScenarioLineFile& file, std::vector<std::string>& errors);

    void SpawnSubject(const ScenarioCase& scenarioCase);
    // Adds the owner, cell, slot (a free one for types that share cells),
    // facing, faction and the no-build-up marker, in that order.
    void BuildSpawnInits(const std::string& typeName, ParticipantObject& owner, PackedCell cell,
                         TypeIndexedSet& inits) const;
    Int3Position RaiseToTerrain(Int3Position position) const;
    static void DestroyIfAlive(const std::shared_ptr<SimEntity>& entity);

    // The engine switch that preparation needs (the impact recorder is on);
    // tests put their own in.
    void SetRecorderSwitch(std::function<bool()> recorderEnabled) { recorderEnabled_ = std::move(recorderEnabled); }
    // Where preparation and the cases find weapons (by lower-case name) and
    // sprite sequences (null for one the rules lack), and the files and
    // loaders the sounds are checked with. By default the match's rule set,
    // the world's impact sequences and the loaded content; tests put their
    // own in.
    using WeaponLookup = std::function<std::shared_ptr<const WeaponDefinition>(const std::string&)>;
    using SequenceLookup = std::function<const SpriteSequenceBase*(std::string_view, std::string_view)>;
    void SetWeaponLookup(WeaponLookup lookup) { findWeapon_ = std::move(lookup); }
    void SetSequenceLookup(SequenceLookup lookup) { findSequence_ = std::move(lookup); }
    void SetSoundFiles(const ReadOnlyFileSystem* files, std::span<const std::unique_ptr<Object>> loaders) {
        soundFiles_ = files;
        soundLoaders_ = loaders;
    }
    // The recorder whose entries the phases query and the ring they read
    // the trace from; the process's by default.
    void UseRecorder(Common::ImpactRecorder* recorder, TraceEventRing* ring) {
        recorder_ = recorder;
        ring_ = ring;
    }
    // The screen services: asking for a capture file, the screen's size and
    // the count of rendered frames; the running engine's by default.
    struct ScreenServices {
        std::function<void(const std::filesystem::path&)> RequestCapture;
        std::function<Int2Pair()> ScreenSize;
        std::function<int32_t()> RenderFrame;
    };
    void SetScreenServices(ScreenServices services) { screen_ = std::move(services); }
    // Where an effect is drawn (the positions of its renderables; none when
    // it draws nothing); by default asked of the world renderer.
    using EffectPlaces = std::function<std::vector<Int3Position>(const WorldEffect&)>;
    void SetEffectPlaces(EffectPlaces places) { effectPlaces_ = std::move(places); }

    const std::filesystem::path& RunDirectory() const noexcept { return runDirectory_; }
    const std::vector<ScenarioCase>& Cases() const noexcept { return cases_; }
    const CompletionLatch& Latch() const noexcept { return latch_; }
    const ScenarioStep* Step() const noexcept { return step_.get(); }
    ScenarioStep* Step() noexcept { return step_.get(); }
    const ScenarioCase* CurrentCase() const noexcept { return currentCase_ ? &*currentCase_ : nullptr; }
    bool Prepared() const noexcept { return prepared_; }
    bool SubjectReady() const noexcept { return subjectReady_; }
    bool OutputClosed() const noexcept { return outputClosed_; }
    bool BurstStarted() const noexcept { return burstStarted_; }
    int32_t CaseIndex() const noexcept { return caseIndex_; }
    int32_t Passed() const noexcept { return passed_; }
    int32_t Failed() const noexcept { return failed_; }
    int32_t ImagesChanged() const noexcept { return imagesChanged_; }
    const std::shared_ptr<SimEntity>& Subject() const noexcept { return subject_; }
    const std::shared_ptr<SimEntity>& ActingEntity() const noexcept { return actingEntity_; }
    const CommandTarget& SubjectTarget() const noexcept { return subjectTarget_; }
    Int3Position TargetPosition() const noexcept { return targetPosition_; }
    Int3Position BurstPosition() const noexcept { return burstPosition_; }
    const EffectTracker& CaseTracker() const noexcept { return caseTracker_; }
    const EffectTracker& BurstTracker() const noexcept { return burstTracker_; }
    const CaseOccupants& Occupants() const noexcept { return occupants_; }
    const std::optional<ImpactRecord>& Impact() const noexcept { return impact_; }
    const ScenarioCaseFingerprints& Fingerprints() const noexcept { return fingerprints_; }
    const std::string& CaptureContext() const noexcept { return captureContext_; }
    const std::string& StatusText() const noexcept { return statusText_; }
    int32_t DetonationFrame() const noexcept { return detonationFrame_; }
    int32_t ChangedPixels() const noexcept { return changedPixels_; }
    const std::vector<int32_t>& ShotFrames() const noexcept { return shotFrames_; }
    int32_t BurstStartFrame() const noexcept { return burstStartFrame_; }
    int32_t BurstFirstFrame() const noexcept { return burstFirstFrame_; }
    bool BurstChecked() const noexcept { return burstChecked_; }
    const std::array<PackedCell, 2>& SubjectCells() const noexcept { return subjectCells_; }
    std::vector<PerformanceSample>& Samples() noexcept { return samples_; }
    ScenarioLineFile& LogFile() noexcept { return logFile_; }

    // What the phases post from outside the tick; turned into a failed step
    // at the next one.
    void SetPendingFailure(std::string reason) { pendingFailure_ = std::move(reason); }
    void SetCaptureContext(std::string context) { captureContext_ = std::move(context); }

    // The figures the verdict asks for, set by the case phases and the burst.
    struct BurstFigures {
        bool Done = false;
        int32_t ShotsFired = 0;
        int32_t RecordCount = 0;
        int32_t Seen = 0;
        int32_t Rendered = 0;
        int32_t Gone = 0;
        int32_t MaxBurstEffects = 0;
        int32_t MaxWorldEffects = 0;
        int32_t SettleFrames = 0;
        bool SummaryWritten = false;
    };
    BurstFigures& Burst() noexcept { return burst_; }
    void SetCounts(int32_t passed, int32_t failed, int32_t imagesChanged) {
        passed_ = passed;
        failed_ = failed;
        imagesChanged_ = imagesChanged;
    }

    // The subject types of the two variants.
    static constexpr std::string_view GroundSubjectType = "impact-target-ground";
    static constexpr std::string_view WaterSubjectType = "impact-target-water";

private:
    std::string StatusLine(int32_t kind, std::string_view outcome, std::string_view detail) const;
    void TickRun();
    Common::ImpactRecorder& Recorder() const;
    TraceSnapshot Snapshot() const;
    int32_t RenderFrame() const;
    void RequestCapture(const std::filesystem::path& path);
    void CentreView(Int3Position position);
    Int2Pair ViewOrigin() const;
    Int2Pair ViewPoint(Int3Position position) const;
    bool TargetHidden(Int3Position position) const;
    std::vector<Int3Position> EffectPlacesOf(const WorldEffect& effect) const;
    // Follows the effects recorded since the mark at the position into the
    // tracker; the number still in the world, or the id of one drawn off the
    // position in offTarget.
    int32_t TrackEffects(const std::vector<Common::RecordedEffect>& effects, Int3Position position,
                         EffectTracker& tracker, int64_t& offTarget) const;
    bool EffectInWorld(const WorldEffect* effect) const;
    void FailStep(std::string reason);
    void EndCase();
    std::shared_ptr<const WeaponDefinition> FindWeapon(std::string_view name) const;
    void CheckSequences(const ScenarioDefinition& definition) const;
    // The sound names that have no file, each once, after checking that the
    // others decode.
    std::vector<std::string> CheckSounds() const;

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    ScenarioSettingsB settings_;
    std::vector<ScenarioCase> cases_;
    std::filesystem::path runDirectory_;
    std::filesystem::path afterImageDirectory_;
    std::filesystem::path beforeImageDirectory_;
    ScenarioLineFile logFile_;
    ScenarioLineFile caseFile_;
    ScenarioLineFile detailFile_;
    ScenarioLineFile summaryFile_;
    std::vector<PerformanceSample> samples_;
    CompletionLatch latch_;
    std::optional<ScenarioCase> currentCase_;
    std::unique_ptr<ScenarioStep> step_;
    std::shared_ptr<const WeaponDefinition> weapon_;
    std::shared_ptr<SimEntity> actingEntity_;
    std::shared_ptr<SimEntity> subject_;
    CommandTarget subjectTarget_;
    std::optional<std::string> pendingFailure_;
    std::string captureContext_;
    std::string statusText_;
    std::array<PackedCell, 2> subjectCells_{PackedCell::Zero, PackedCell::Zero};
    Int3Position targetPosition_{};
    Common::ImpactRecorder* recorder_ = nullptr;
    TraceEventRing* ring_ = nullptr;
    ScreenServices screen_;
    EffectPlaces effectPlaces_;
    ScenarioCaseFingerprints fingerprints_;
    std::optional<ImpactRecord> impact_;
    std::filesystem::path beforeImagePath_;
    std::filesystem::path afterImagePath_;
    std::optional<CaptureFileWatch> beforeWatch_;
    std::optional<CaptureFileWatch> afterWatch_;
    std::optional<ImageSample> beforeSample_;
    EffectTracker caseTracker_{CaseEffects};
    std::set<int64_t> caseSecondaryIds_;
    CaseOccupants occupants_;
    int32_t detonationFrame_ = 0;
    int32_t detonationRenderFrame_ = 0;
    Int2Pair viewOrigin_{};
    Int2Pair beforePoint_{};
    Int2Pair afterPoint_{};
    TraceMark detonationMark_{};
    int64_t effectSequenceMark_ = 0;
    int32_t changedPixels_ = 0;
    int32_t maxCaseEffects_ = 0;
    bool viewOnTarget_ = false;
    bool renderedComplete_ = false;
    bool renderedConfirmed_ = false;
    bool targetVisible_ = false;
    bool imageChanged_ = false;
    // The burst.
    struct BurstShot {
        int32_t Number = 0;
        int32_t Frame = 0;
        int32_t Selector = 0;
    };
    std::vector<BurstShot> burstShots_;
    std::vector<int32_t> shotFrames_;
    EffectTracker burstTracker_{BurstRecords};
    std::set<int64_t> burstSecondaryIds_;
    Common::RecordedImpacts burstEffects_;
    Int3Position burstPosition_{};
    TraceMark burstScreenMark_{};
    int64_t burstSequenceMark_ = 0;
    int32_t burstStartFrame_ = 0;
    int32_t burstFirstFrame_ = -1;
    int32_t burstLastShotFrame_ = 0;
    bool burstChecked_ = false;
    BurstFigures burst_;
    std::function<bool()> recorderEnabled_;
    WeaponLookup findWeapon_;
    SequenceLookup findSequence_;
    const ReadOnlyFileSystem* soundFiles_ = nullptr;
    std::optional<std::span<const std::unique_ptr<Object>>> soundLoaders_;
    bool prepared_ = false;
    bool subjectReady_ = false;
    bool subjectPresent_ = false;
    bool outputClosed_ = false;
    bool burstStarted_ = false;
    int32_t caseIndex_ = 0;
    int32_t passed_ = 0;
    int32_t failed_ = 0;
    int32_t imagesChanged_ = 0;
    // Bumped by every case set-up, so a frame-end task queued for a case
    // that has since ended does nothing.
    uint64_t caseGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Yarv2
