#pragma once

// Runs the survey one entity type at a time: every case spawns one entity
// of its type, kills it with the case's damage kind, observes the world,
// removes what the case left and writes one result row. The scenario
// selection starts controller B for the survey settings; the queue is for
// a host that creates and ticks it itself.
//
// Its run folder <support>/ScenarioRuns/Queue/<run name> holds the log, the
// results (appended by later runs of the same name) and a status file
// replaced after every case. The run ends with exit status 0 when every
// case passed and 1 otherwise, after the final status is written.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/BatchMember.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CaseTiming.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveyRunFiles.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveySpawn.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Yarv2 {

class ScenarioQueue {
public:
    static constexpr std::string_view RunFolder = "Queue";
    static constexpr std::string_view LogFileName = "queue.log";
    static constexpr std::string_view ResultsFileName = "queue.csv";
    static constexpr std::string_view StatusFileName = "status.json";
    static constexpr std::string_view ResultsHeader = "case,type,variant,repetition,outcome,message";
    static constexpr std::string_view NoOwnerMessage = "No participant may own this type.";
    static constexpr std::string_view NoCellMessage = "No cell of the map takes this type.";
    static constexpr std::string_view VanishedMessage = "The entity was gone before the kill.";

    // None when the group is off or the world is not a regular match. The
    // candidates are the types that pass the candidate test.
    static std::unique_ptr<ScenarioQueue> Create(SimulationWorld& world, WorldRenderer* renderer,
                                                 const ScenarioSettingsC& settings);

    ScenarioQueue(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettingsC settings,
                  const std::vector<std::string>& candidateNames);
    ~ScenarioQueue();
    ScenarioQueue(const ScenarioQueue&) = delete;
    ScenarioQueue& operator=(const ScenarioQueue&) = delete;

    // One step a world tick: a case moves by at most one phase handler, and
    // its row is written in the tick it reaches a final phase. An error
    // that escapes a step ends the run: logged, a final status, exit 1.
    void Tick();

    void StartCase(const BatchMember& member);
    ParticipantObject* PickOwner(const EntityDescriptor& descriptor) const;
    SurveySpawn::CellChoice PickSpawnCell(const EntityDescriptor& descriptor);
    void KillSubject();
    void CompleteCase();
    // Counts the finished case, writes its row and goes on to the next.
    void ScenarioCsvLine();
    void FinishRun();
    void WriteStatus(bool final);
    void Log(std::string_view category, std::string_view message);
    // Closes the log, then the results file.
    void Dispose();
    bool IsNewEntity(const SimEntity& entity) const;

    // The six fields of a result row, quoted where they are texts.
    static std::string ResultLine(const BatchMember& member, CasePhase outcome, std::string_view message);
    // The status object: the final flag, the number of cases, the index of
    // the current or next case, passed, failed, errored, and the current
    // case (null without one).
    static std::string StatusText(bool final, int32_t cases, int32_t caseIndex, int32_t passed, int32_t failed,
                                  int32_t errored, std::optional<std::string_view> currentCase);

    const std::filesystem::path& RunDirectory() const noexcept { return files_.RunDirectory(); }
    const std::vector<BatchMember>& Cases() const noexcept { return cases_; }
    const std::vector<PackedCell>& SpawnCells() const noexcept { return cells_; }
    const BatchMember* CurrentCase() const noexcept { return currentCase_ ? &*currentCase_ : nullptr; }
    const std::shared_ptr<SimEntity>& CurrentEntity() const noexcept { return currentEntity_; }
    const CaseTiming* Timing() const noexcept { return timing_ ? &*timing_ : nullptr; }
    int32_t CaseIndex() const noexcept { return caseIndex_; }
    int32_t Passed() const noexcept { return passed_; }
    int32_t Failed() const noexcept { return failed_; }
    int32_t Errored() const noexcept { return errored_; }
    bool Finished() const noexcept { return finished_; }

private:
    void Step();
    void Abort(const std::exception& error);
    void SpawnSubject(const EntityDescriptor& descriptor, ParticipantObject& owner, SurveySpawn::CellChoice choice);

    ScenarioSettingsC settings_;
    std::vector<BatchMember> cases_;
    SimulationWorld* world_;
    WorldRenderer* renderer_;
    std::set<uint32_t> initialIds_;
    std::vector<PackedCell> cells_;
    SurveyRunFiles files_;
    std::optional<CaseTiming> timing_;
    std::optional<BatchMember> currentCase_;
    std::shared_ptr<SimEntity> currentEntity_;
    int32_t caseIndex_ = 0;
    int32_t passed_ = 0;
    int32_t failed_ = 0;
    int32_t errored_ = 0;
    bool finished_ = false;
    bool disposed_ = false;
};

} // namespace Veltor::Yarv2
