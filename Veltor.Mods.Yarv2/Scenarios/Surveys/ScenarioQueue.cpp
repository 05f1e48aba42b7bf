/*
 * Runs entity types one at a time, each in a case of its own that spawns, kills, observes, cleans
 * up and writes a result row. Tick drives Step, which starts the case at caseIndex_ or moves the
 * current one on by its timing. ScenarioCsvLine records an ended case, clears currentCase_,
 * currentEntity_ and timing_ together and advances caseIndex_. An errored case is not run again.
 * Exceptions not caught around the spawn or the kill reach Tick, and Abort ends the run.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ScenarioQueue.h"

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
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioText.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace Veltor::Yarv2 {
namespace ScenarioQueueText {

constexpr std::string_view LogChannel = "scenarios";

std::string DescribeError(std::string_view what, const std::exception& error) {
    return fmt::format("{} {}: {}", what, ErrorKindName(error), error.what());
}

} // namespace ScenarioQueueText

std::unique_ptr<ScenarioQueue> ScenarioQueue::Create(SimulationWorld& world, WorldRenderer* renderer,
                                                     const ScenarioSettingsC& settings) {
    if (!settings.Enabled || world.Kind() != WorldKind::Match) return nullptr;
    std::vector<std::string> names;
    if (const ReadOnlyLookup* descriptors = world.EntityDescriptors(); descriptors != nullptr) {
        for (const auto& [name, descriptor] : *descriptors)
            if (ScenarioSettingsC::IsCandidate(name, *descriptor)) names.push_back(name);
    }
    return std::make_unique<ScenarioQueue>(world, renderer, settings, names);
}

// cases_ and files_ read settings_ after the parameter has been moved into it, so settings_ has to
// be declared ahead of both. initialIds_ is taken before the first spawn, because clean-up
// measures new entities against it.
ScenarioQueue::ScenarioQueue(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettingsC settings,
                             const std::vector<std::string>& candidateNames)
    : settings_(std::move(settings)), cases_(ScenarioSettingsC::QueueCases(settings_, candidateNames)), world_(&world),
      renderer_(renderer), initialIds_(SurveySpawn::EntityIds(world)),
      files_(SurveyRunFiles::Names{RunFolder, LogFileName, ResultsFileName, ResultsHeader, StatusFileName},
             settings_.RunName) {
    if (world.Map() != nullptr) cells_ = SurveySpawn::SpawnCells(*world.Map());
    Log("start", fmt::format("Cases {}", cases_.size()));
    WriteStatus(false);
}

ScenarioQueue::~ScenarioQueue() { Dispose(); }

void ScenarioQueue::Tick() {
    if (finished_) return;
    try {
        Step();
    } catch (const std::exception& error) {
        Abort(error);
    }
}

void ScenarioQueue::Step() {
    if (!currentCase_) {
        if (caseIndex_ >= static_cast<int32_t>(cases_.size()))
            FinishRun();
        else
            StartCase(cases_[static_cast<size_t>(caseIndex_)]);
        // StartCase may already have ended the case and emptied timing_, which the lines below
        // dereference.
        return;
    }
    // A move made by this tick is acted on in the same step: with 50 observe ticks, a case started
    // in step 1 is killed in step 2 and cleaned up in step 52.
    if (timing_->Phase() == CasePhase::Starting || timing_->Phase() == CasePhase::Observing) timing_->Tick();
    if (timing_->Phase() == CasePhase::Completing)
        CompleteCase();
    else if (timing_->Phase() == CasePhase::Acting)
        KillSubject();
    // CompleteCase passes the timing, and a time-out or a failed kill errors it; each is recorded
    // in the step where it happens.
    if (timing_->IsFinished()) ScenarioCsvLine();
}

// The flag comes first, so later ticks do nothing even if reporting fails. The log and the status
// are tried separately, and the exit status is set after both.
void ScenarioQueue::Abort(const std::exception& error) {
    finished_ = true;
    const std::string message = ScenarioQueueText::DescribeError("The queue stopped:", error);
    try {
        Log("error", message);
    } catch (const std::exception& logError) {
        WriteLogLine(ScenarioQueueText::LogChannel,
                     message + " " + ScenarioQueueText::DescribeError("The log failed too:", logError));
    }
    try {
        WriteStatus(true);
    } catch (const std::exception& statusError) {
        WriteLogLine(ScenarioQueueText::LogChannel,
                     ScenarioQueueText::DescribeError("The queue's final status could not be written:", statusError));
    }
    EngineExitStatus::Set(1);
}

// Sets the case and its timing first, since ScenarioCsvLine reads both. Without an owner or a cell
// the case ends as Failed, and an exception while spawning ends it as Errored; these write their
// row at once, and the next step takes the next case. member must not refer into currentCase_,
// which ScenarioCsvLine resets; Step passes an element of cases_.
void ScenarioQueue::StartCase(const BatchMember& member) {
    currentCase_ = member;
    currentEntity_.reset();
    timing_.emplace(1, settings_.ObserveTicks, settings_.CaseTickLimit);
    Log("case", member.Id());
    const ReadOnlyLookup* descriptors = world_->EntityDescriptors();
    if (descriptors == nullptr) throw NullReferenceError("The world has no entity types.");
    const EntityDescriptor& descriptor = (*descriptors)[member.Name];
    ParticipantObject* owner = PickOwner(descriptor);
    if (owner == nullptr) {
        timing_->Fail(std::string(NoOwnerMessage));
        ScenarioCsvLine();
        return;
    }
    const SurveySpawn::CellChoice choice = PickSpawnCell(descriptor);
    if (!choice.Found) {
        timing_->Fail(std::string(NoCellMessage));
        ScenarioCsvLine();
        return;
    }
    Log("cell", fmt::format("{} at {}", member.Id(), SurveySpawn::CellText(choice.Cell)));
    try {
        SpawnSubject(descriptor, *owner, choice);
    } catch (const std::exception& error) {
        timing_->Error(ScenarioQueueText::DescribeError("Spawning failed:", error));
        ScenarioCsvLine();
    }
}

// An exception after the entity was created still ends the case as Errored, since StartCase then
// replaces the Starting phase.
void ScenarioQueue::SpawnSubject(const EntityDescriptor& descriptor, ParticipantObject& owner,
                                 SurveySpawn::CellChoice choice) {
    const BatchMember& member = *currentCase_;
    TraceScopeHandle scope = TraceEventRing::BeginScope(TraceCategory::ComponentCalls, "survey-spawn:" + member.Name);
    TypeIndexedSet inits;
    SurveySpawn::BuildInits(*world_, descriptor, owner, choice.Cell, choice.Slot, inits);
    currentEntity_ = world_->CreateEntity(true, member.Name, inits);
    if (renderer_ != nullptr) {
        const std::array<SimEntity*, 1> subject = {currentEntity_.get()};
        renderer_->Viewport().CentreOnEntities(subject);
    }
    timing_->BeginStarting();
    Log("spawned", fmt::format("{} entity {}", member.Id(), currentEntity_->ID()));
}

ParticipantObject* ScenarioQueue::PickOwner(const EntityDescriptor& descriptor) const {
    return SurveySpawn::ChooseOwner(*world_, descriptor);
}

// caseIndex_ serves as the slot, so consecutive cases search with neighbouring slots.
SurveySpawn::CellChoice ScenarioQueue::PickSpawnCell(const EntityDescriptor& descriptor) {
    return SurveySpawn::FindSpawnCell(*world_, descriptor, cells_, caseIndex_);
}

// Each early return leaves the timing Errored, so Step records the case without observing it.
void ScenarioQueue::KillSubject() {
    const BatchMember& member = *currentCase_;
    if (SurveySpawn::IsVanished(currentEntity_)) {
        timing_->Error(std::string(VanishedMessage));
        return;
    }
    // Logged ahead of the kill, so the entity and the variant are named even if the kill throws.
    Log("kill", fmt::format("{} entity {} by {}", member.Id(), currentEntity_->ID(), member.Variant));
    try {
        TraceScopeHandle scope = TraceEventRing::BeginScope(
            TraceCategory::ComponentCalls, fmt::format("survey-kill:{}:{}", member.Name, member.Variant));
        scope.Annotate(currentEntity_->ID(), member.Repetition);
        SurveySpawn::Kill(*world_, *currentEntity_, member.Variant);
    } catch (const std::exception& error) {
        timing_->Error(ScenarioQueueText::DescribeError("Killing failed:", error));
        return;
    }
    timing_->BeginObserving();
    Log("observe", fmt::format("{} entity {}", member.Id(), currentEntity_->ID()));
}

// The case passes only once the new entities are destroyed; an exception from that ends the run
// instead.
void ScenarioQueue::CompleteCase() {
    Log("clean-up", currentCase_->Id());
    SurveySpawn::DestroyNewEntities(*world_, initialIds_);
    timing_->Pass();
    Log("cleaned", currentCase_->Id());
}

// Needs a final phase in timing_, because any phase but Passed and Failed is counted as errored.
// The row and the log line read the case and must precede the resets. caseIndex_ moves on before
// the status is written, so that status names no case and already points to the next.
void ScenarioQueue::ScenarioCsvLine() {
    const CasePhase outcome = timing_->Phase();
    if (outcome == CasePhase::Passed)
        ++passed_;
    else if (outcome == CasePhase::Failed)
        ++failed_;
    else
        ++errored_;
    files_.WriteResult(ResultLine(*currentCase_, outcome, timing_->Message()));
    Log("case-done",
        fmt::format("{} ended {}: {}", currentCase_->Id(), AsciiLowerCase(CasePhaseName(outcome)), timing_->Message()));
    currentCase_.reset();
    currentEntity_.reset();
    timing_.reset();
    ++caseIndex_;
    WriteStatus(false);
}

// An empty case list comes here in the first step and gives exit status 0.
void ScenarioQueue::FinishRun() {
    finished_ = true;
    Log("end", fmt::format("Passed {}, failed {}, errored {}.", passed_, failed_, errored_));
    WriteStatus(true);
    // Only a run in which every case passed reports success.
    EngineExitStatus::Set(errored_ == 0 && failed_ == 0 ? 0 : 1);
}

// The outcome is printed in lower case and an empty message as two quotes:
// "01/tank/fire","tank","fire",1,passed,"".
std::string ScenarioQueue::ResultLine(const BatchMember& member, CasePhase outcome, std::string_view message) {
    return fmt::format("{},{},{},{},{},{}", ScenarioText::CsvQuote(member.Id()), ScenarioText::CsvQuote(member.Name),
                       ScenarioText::CsvQuote(member.Variant), member.Repetition,
                       AsciiLowerCase(CasePhaseName(outcome)), ScenarioText::CsvQuote(message));
}

// The quotes are added with the id rather than in the format, so having no case gives the JSON
// value null and not a quoted text.
std::string ScenarioQueue::StatusText(bool final, int32_t cases, int32_t caseIndex, int32_t passed, int32_t failed,
                                      int32_t errored, std::optional<std::string_view> currentCase) {
    const std::string current =
        currentCase ? fmt::format("\"{}\"", ScenarioText::JsonEscape(*currentCase)) : std::string("null");
    return fmt::format(
        "{{\"final\":{},\"cases\":{},\"caseIndex\":{},\"passed\":{},\"failed\":{},\"errored\":{},\"current\":{}}}",
        final ? "true" : "false", cases, caseIndex, passed, failed, errored, current);
}

// Id() builds a new string, so current keeps it alive while StatusText reads the view.
void ScenarioQueue::WriteStatus(bool final) {
    std::optional<std::string> current;
    if (currentCase_) current = currentCase_->Id();
    files_.WriteStatus(StatusText(final, static_cast<int32_t>(cases_.size()), caseIndex_, passed_, failed_, errored_,
                                  current ? std::optional<std::string_view>(*current) : std::nullopt));
}

void ScenarioQueue::Log(std::string_view category, std::string_view message) {
    files_.Log(category, message, caseIndex_, static_cast<int64_t>(cases_.size()));
}

// The destructor calls this as well, and the flag keeps the files from being closed twice. Errors
// go to the scenarios channel, as the run's log is closed by then.
void ScenarioQueue::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    const std::string errors = files_.Dispose();
    if (!errors.empty()) WriteLogLine(ScenarioQueueText::LogChannel, "Closing the queue's files: " + errors);
}

bool ScenarioQueue::IsNewEntity(const SimEntity& entity) const { return !initialIds_.contains(entity.ID()); }

} // namespace Veltor::Yarv2
