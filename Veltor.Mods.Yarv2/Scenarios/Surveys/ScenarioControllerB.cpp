/*
 * Runs a queue of batch cases, one step per call of Tick, from spawning through killing and
 * observing to clean-up. Create picks the entity types and the constructor turns them into cases;
 * Step then starts a case or moves the current one on according to its timing. StartCase fills
 * currentCase_, records_ and timing_ together and EndCase clears them together, and the steps
 * between need all three. Errors caught around a member's spawn or kill stay in its record, while
 * other exceptions reach Tick and end the run.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioControllerB.h"

#include "Veltor.Game/Application/FrameLoop/EngineExitStatus.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <fmt/format.h>

#include <map>
#include <utility>

namespace Veltor::Yarv2 {
namespace ScenarioControllerBText {

constexpr std::string_view LogChannel = "scenarios";
// The first two reasons go with Failed, which is not retried; the third goes with Errored, which
// can lead to a retry.
constexpr std::string_view NoOwnerReason = "No participant may own this type.";
constexpr std::string_view NoCellReason = "No cell of the map takes this type.";
constexpr std::string_view VanishedReason = "The entity was gone before the kill.";

std::string DescribeError(std::string_view what, const std::exception& error) {
    return fmt::format("{} {}: {}", what, ErrorKindName(error), error.what());
}

} // namespace ScenarioControllerBText

std::unique_ptr<ScenarioControllerB> ScenarioControllerB::Create(SimulationWorld& world, WorldRenderer* renderer,
                                                                 const ScenarioSettingsC& settings) {
    // A null result means there is no survey to tick. A world without descriptors still gets a
    // controller, with an empty candidate list.
    if (!settings.Enabled || world.Kind() != WorldKind::Match) return nullptr;
    std::vector<NameAndKind> candidates;
    if (const ReadOnlyLookup* descriptors = world.EntityDescriptors(); descriptors != nullptr) {
        for (const auto& [name, descriptor] : *descriptors) {
            if (ScenarioSettingsC::Allows(settings, name) && ScenarioSettingsC::IsCandidate(name, *descriptor))
                candidates.push_back(NameAndKind{name, ScenarioSettingsC::Classify(*descriptor)});
        }
    }
    return std::make_unique<ScenarioControllerB>(world, renderer, settings, candidates);
}

// settings_ is declared before files_, so it is already filled when the run name is read from it;
// the parameter has been moved from by then.
ScenarioControllerB::ScenarioControllerB(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettingsC settings,
                                         const std::vector<NameAndKind>& candidates)
    : settings_(std::move(settings)), world_(&world), renderer_(renderer),
      files_(SurveyRunFiles::Names{RunFolder, LogFileName, ResultsFileName, ResultsHeader, StatusFileName},
             settings_.RunName) {
    for (ProbeCase& probeCase : ScenarioSettingsC::BatchCases(settings_, candidates)) {
        plannedSpawns_ += static_cast<int32_t>(probeCase.Members.size());
        queue_.push_back(std::move(probeCase));
    }
    // Retries join the queue later and are not in this total, so casesDone_ can end above it: 10
    // planned cases and 2 retries end with 12 done.
    caseTotal_ = static_cast<int32_t>(queue_.size());
    // Taken before the first spawn, because clean-up and IsNewEntity measure entities against this
    // set.
    initialIds_ = SurveySpawn::EntityIds(world);
    if (world.Map() != nullptr) cells_ = SurveySpawn::SpawnCells(*world.Map());
    std::map<int32_t, int32_t> membersByKind;
    for (const ProbeCase& probeCase : queue_)
        membersByKind[probeCase.Kind] += static_cast<int32_t>(probeCase.Members.size());
    std::string groups;
    // The ordered map lists kinds ascending: 12 members of kind 0 and 5 of kind 1 read 0x12 1x5.
    for (const auto& [kind, members] : membersByKind)
        groups += fmt::format("{}{}x{}", groups.empty() ? "" : " ", kind, members);
    Log("start", fmt::format("Spawns: {}, cases: {}, kinds: {}", plannedSpawns_, caseTotal_, groups));
    WriteStatusFile(false);
}

ScenarioControllerB::~ScenarioControllerB() { Dispose(); }

void ScenarioControllerB::Tick() {
    if (finished_) return;
    try {
        Step();
    } catch (const std::exception& error) {
        Abort(error);
    }
}

// With 50 observe ticks, a case starts in step 1, its members are killed in step 2, and it is
// cleaned up and ended in step 52. The timing counts 51 of these ticks, so a CaseTickLimit below
// 51 makes the case time out.
void ScenarioControllerB::Step() {
    if (!currentCase_) {
        if (queue_.empty()) {
            Finish();
            return;
        }
        ProbeCase next = std::move(queue_.front());
        queue_.pop_front();
        StartCase(next);
        return;
    }
    // Only these two phases are timed; a move made by this tick is acted on below in the same
    // step.
    if (timing_->Phase() == CasePhase::Starting || timing_->Phase() == CasePhase::Observing) timing_->Tick();
    if (timing_->Phase() == CasePhase::Completing)
        CleanUpCase();
    else if (timing_->Phase() == CasePhase::Acting)
        KillCaseEntities();
    // A time-out leaves the phase Errored, so neither branch above runs and the case ends here
    // directly.
    if (timing_->IsFinished()) EndCase();
}

// finished_ is set first, so no later tick runs a step. The log and the status have a catch each,
// so an exception from one does not stop the other or the exit status. The current case is not
// cleared, and the final status still names it.
void ScenarioControllerB::Abort(const std::exception& error) {
    finished_ = true;
    const std::string message = ScenarioControllerBText::DescribeError("The survey stopped:", error);
    try {
        Log("error", message);
    } catch (const std::exception& logError) {
        WriteLogLine(ScenarioControllerBText::LogChannel,
                     message + " " + ScenarioControllerBText::DescribeError("The log failed too:", logError));
    }
    try {
        WriteStatusFile(true);
    } catch (const std::exception& statusError) {
        WriteLogLine(
            ScenarioControllerBText::LogChannel,
            ScenarioControllerBText::DescribeError("The survey's final status could not be written:", statusError));
    }
    EngineExitStatus::Set(1);
}

// Fills the case, its records and its timing before the first spawn, since SpawnEntity logs the
// case's id and writes into the records. The single start tick puts the kill in the next step.
void ScenarioControllerB::StartCase(const ProbeCase& probeCase) {
    currentCase_ = probeCase;
    records_.clear();
    for (const BatchMember& member : probeCase.Members) records_.emplace_back(member);
    timing_.emplace(1, settings_.ObserveTicks, settings_.CaseTickLimit);
    std::string names;
    for (const BatchMember& member : probeCase.Members) names += (names.empty() ? "" : ",") + member.Name;
    Log("case", fmt::format("{} kind {} variant {}: {} members: {}", probeCase.Id, probeCase.Kind, probeCase.Variant,
                            probeCase.Members.size(), names));
    // Each case gets its own block of 20 slots: with two cases done, members 0 and 1 use slots 40
    // and 41. A case of more than 20 members would share slots with the next one.
    for (size_t i = 0; i < records_.size(); ++i)
        SpawnEntity(records_[i], casesDone_ * SlotsPerCase + static_cast<int32_t>(i));
    std::vector<SimEntity*> spawned;
    for (const SpawnRecord& record : records_)
        if (record.Entity() != nullptr) spawned.push_back(record.Entity().get());
    if (!spawned.empty() && renderer_ != nullptr) renderer_->Viewport().CentreOnEntities(spawned);
    timing_->BeginStarting();
    Log("spawned", fmt::format("{} spawned {}", probeCase.Id, spawned.size()));
}

// A missing owner or cell marks the member Failed and an exception while spawning marks it
// Errored, so the other members still get their turn. The check for missing descriptors lies
// outside the try block: it throws on to Tick and ends the run.
void ScenarioControllerB::SpawnEntity(SpawnRecord& record, int32_t slot) {
    const ReadOnlyLookup* descriptors = world_->EntityDescriptors();
    if (descriptors == nullptr) throw NullReferenceError("The world has no entity types.");
    const BatchMember& member = record.Member();
    const EntityDescriptor& descriptor = (*descriptors)[member.Name];
    ParticipantObject* owner = ChooseOwner(descriptor);
    if (owner == nullptr) {
        record.SetState(CasePhase::Failed);
        record.SetReason(std::string(ScenarioControllerBText::NoOwnerReason));
        return;
    }
    const SurveySpawn::CellChoice choice = FindSpawnCell(descriptor, slot);
    if (!choice.Found) {
        record.SetState(CasePhase::Failed);
        record.SetReason(std::string(ScenarioControllerBText::NoCellReason));
        return;
    }
    try {
        TraceScopeHandle scope =
            TraceEventRing::BeginScope(TraceCategory::ComponentCalls, "survey-spawn:" + member.Name);
        TypeIndexedSet inits;
        SurveySpawn::BuildInits(*world_, descriptor, *owner, choice.Cell, choice.Slot, inits);
        record.SetEntity(world_->CreateEntity(true, member.Name, inits));
        Log("spawn", fmt::format("{} {} is entity {} at {}", currentCase_ ? currentCase_->Id : std::string(),
                                 member.Id(), record.Entity()->ID(), SurveySpawn::CellText(choice.Cell)));
    } catch (const std::exception& error) {
        record.SetState(CasePhase::Errored);
        record.SetReason(ScenarioControllerBText::DescribeError("Spawning failed:", error));
    }
}

ParticipantObject* ScenarioControllerB::ChooseOwner(const EntityDescriptor& descriptor) const {
    return SurveySpawn::ChooseOwner(*world_, descriptor);
}

SurveySpawn::CellChoice ScenarioControllerB::FindSpawnCell(const EntityDescriptor& descriptor, int32_t slot) {
    return SurveySpawn::FindSpawnCell(*world_, descriptor, cells_, slot);
}

// State 0 marks a member that is still undecided; those that failed or errored while spawning are
// passed over. An error here settles only its own member, and the observation starts after the
// loop even if every member errored.
void ScenarioControllerB::KillCaseEntities() {
    Log("kill", currentCase_->Id);
    for (SpawnRecord& record : records_) {
        if (record.State() != 0) continue;
        const BatchMember& member = record.Member();
        if (SurveySpawn::IsVanished(record.Entity())) {
            record.SetState(CasePhase::Errored);
            record.SetReason(std::string(ScenarioControllerBText::VanishedReason));
            continue;
        }
        try {
            TraceScopeHandle scope = TraceEventRing::BeginScope(
                TraceCategory::ComponentCalls, fmt::format("survey-kill:{}:{}", member.Name, member.Variant));
            SimEntity& entity = *record.Entity();
            scope.Annotate(entity.ID(), member.Repetition);
            SurveySpawn::Kill(*world_, entity, member.Variant);
            Log("killed", fmt::format("{} {} entity {}", currentCase_->Id, member.Id(), entity.ID()));
        } catch (const std::exception& error) {
            record.SetState(CasePhase::Errored);
            record.SetReason(ScenarioControllerBText::DescribeError("Killing failed:", error));
        }
    }
    timing_->BeginObserving();
    Log("observe", currentCase_->Id);
}

// A member passes only by still being undecided here, after its kill, the observation and the
// destruction of new entities. An exception from the destruction ends the run before any member is
// marked. Pass makes the timing final, so the same Step goes on to EndCase.
void ScenarioControllerB::CleanUpCase() {
    Log("clean-up", currentCase_->Id);
    SurveySpawn::DestroyNewEntities(*world_, initialIds_);
    for (SpawnRecord& record : records_)
        if (record.State() == 0) record.SetState(CasePhase::Passed);
    timing_->Pass();
    Log("cleaned", currentCase_->Id);
}

// Writes one row per member, then either counts its outcome or queues it again. In a batch of 5
// with one errored member, 4 are counted now and the fifth after its own case, whose id starts
// with retry- and whose row shows attempt 2.
void ScenarioControllerB::EndCase() {
    const ProbeCase& probeCase = *currentCase_;
    const bool retry = probeCase.Id.starts_with(ProbeCase::RetryPrefix);
    const int32_t attempt = retry ? 2 : 1;
    int32_t passed = 0, failed = 0, errored = 0;
    for (const SpawnRecord& record : records_) {
        const BatchMember& member = record.Member();
        const int32_t outcome = record.State() == 0 ? static_cast<int32_t>(CasePhase::Errored) : record.State();
        // A time-out leaves its undecided members with the timing's reason.
        const std::string& reason =
            record.State() == 0 && record.Reason().empty() ? timing_->Message() : record.Reason();
        files_.WriteResult(fmt::format("{},{},{},{},{},{},{},{},{}", ScenarioText::CsvQuote(member.Id()),
                                       ScenarioText::CsvQuote(member.Name), ScenarioText::CsvQuote(member.Variant),
                                       member.Repetition, ScenarioText::CsvQuote(probeCase.Id), member.Kind, attempt,
                                       CasePhaseName(outcome), ScenarioText::CsvQuote(reason)));
        if (outcome == static_cast<int32_t>(CasePhase::Passed))
            ++passed;
        else if (outcome == static_cast<int32_t>(CasePhase::Failed))
            ++failed;
        else
            ++errored;
        // A retry is never retried, which bounds the run, and a member that was alone in its case
        // is not run again either.
        if (retry || outcome != static_cast<int32_t>(CasePhase::Errored) || records_.size() < 2) {
            CountOutcome(member.Id(), outcome);
        } else {
            ProbeCase again;
            again.Id = std::string(ProbeCase::RetryPrefix) + member.Id();
            again.Variant = member.Variant;
            again.Members = {member};
            again.Kind = member.Kind;
            Log("retry", fmt::format("{} alone as {}", member.Id(), again.Id));
            queue_.push_back(std::move(again));
        }
    }
    ++casesDone_;
    Log("case-done", fmt::format("{} passed {} failed {} errored {}", probeCase.Id, passed, failed, errored));
    // probeCase refers into currentCase_, so the reset has to follow its last use; the status
    // written afterwards names no case.
    currentCase_.reset();
    records_.clear();
    timing_.reset();
    WriteStatusFile(false);
}

// Only the first outcome for an id counts, because the insert reports a repeated one. The three
// counters therefore add up to Counted().
void ScenarioControllerB::CountOutcome(const std::string& memberId, int32_t outcome) {
    if (!counted_.insert(memberId).second) return;
    if (outcome == static_cast<int32_t>(CasePhase::Passed))
        ++passed_;
    else if (outcome == static_cast<int32_t>(CasePhase::Failed))
        ++failed_;
    else
        ++errored_;
}

// An empty queue at the first step comes here too and gives exit status 0, since no member failed
// or errored.
void ScenarioControllerB::Finish() {
    finished_ = true;
    Log("end", fmt::format("Passed {}, failed {}, errored {} in {} cases.", passed_, failed_, errored_, casesDone_));
    WriteStatusFile(true);
    // Only a run in which every member passed reports success.
    EngineExitStatus::Set(errored_ == 0 && failed_ == 0 ? 0 : 1);
}

std::string ScenarioControllerB::StatusText(bool final, int32_t plannedSpawns, int32_t counted, int32_t passed,
                                            int32_t failed, int32_t errored, int32_t caseTotal, int32_t casesDone,
                                            int32_t queued, std::string_view currentCase) {
    return fmt::format("{{\"final\":{},\"planSpawns\":{},\"membersScored\":{},\"scoredPass\":{},\"scoredFails\":{},"
                       "\"scoredErrs\":{},\"casesBeforeRetries\":{},\"casesDoneWithRetries\":{},"
                       "\"casesNotYetStarted\":{},\"currentCase\":\"{}\"}}",
                       final ? "true" : "false", plannedSpawns, counted, passed, failed, errored, caseTotal, casesDone,
                       queued, ScenarioText::JsonEscape(currentCase));
}

void ScenarioControllerB::WriteStatusFile(bool final) {
    files_.WriteStatus(StatusText(final, plannedSpawns_, Counted(), passed_, failed_, errored_, caseTotal_, casesDone_,
                                  static_cast<int32_t>(queue_.size()),
                                  currentCase_ ? std::string_view(currentCase_->Id) : std::string_view()));
}

// The counted and planned members go along as progress; a member awaiting its retry is not counted
// yet.
void ScenarioControllerB::Log(std::string_view category, std::string_view message) {
    files_.Log(category, message, Counted(), plannedSpawns_);
}

// The destructor calls this too, and the flag makes a second call do nothing. Closing errors come
// back as text and go to the scenarios channel, since the run's own log is closed by then.
void ScenarioControllerB::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    const std::string errors = files_.Dispose();
    if (!errors.empty()) WriteLogLine(ScenarioControllerBText::LogChannel, "Closing the survey's files: " + errors);
}

bool ScenarioControllerB::IsNewEntity(const SimEntity& entity) const { return !initialIds_.contains(entity.ID()); }

} // namespace Veltor::Yarv2
