#pragma once

// Surveys the rule set's entity types in batches: every case spawns one
// entity of each member type, kills each with the case's damage kind,
// watches the world for a while, removes everything the case made and
// records one outcome per member. A member that errors in a batch of
// several runs again alone, so the culprit stands apart from its batch;
// only that retry counts for it.
//
// Its run folder <support>/ScenarioRuns/Surveys/<run name> holds the log,
// the results (one row per member and run, appended by later runs of the
// same name) and a status file replaced after every case. The process
// ends with exit status 0 when every member passed and 1 otherwise, after
// the final status is written: an unattended run always ends.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CaseTiming.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/NameAndKind.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/ProbeCase.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SpawnRecord.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveyRunFiles.h"
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/SurveySpawn.h"

#include <cstdint>
#include <deque>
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

class ScenarioControllerB {
public:
    static constexpr std::string_view RunFolder = "Surveys";
    static constexpr std::string_view LogFileName = "impacts.log";
    static constexpr std::string_view ResultsFileName = "surveys.csv";
    static constexpr std::string_view StatusFileName = "status.json";
    static constexpr std::string_view ResultsHeader = "member,type,variant,repetition,case,kind,attempt,outcome,reason";
    // How far apart the cell searches of consecutive cases start.
    static constexpr int32_t SlotsPerCase = 20;

    // None when the group is off or the world is not a regular match.
    // The candidates are the types that pass the name filter and the
    // candidate test.
    static std::unique_ptr<ScenarioControllerB> Create(SimulationWorld& world, WorldRenderer* renderer,
                                                       const ScenarioSettingsC& settings);

    ScenarioControllerB(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettingsC settings,
                        const std::vector<NameAndKind>& candidates);
    ~ScenarioControllerB();
    ScenarioControllerB(const ScenarioControllerB&) = delete;
    ScenarioControllerB& operator=(const ScenarioControllerB&) = delete;

    // One step a world tick; nothing once finished. An error that escapes
    // a step ends the run: logged, a final status, exit status 1.
    void Tick();

    void StartCase(const ProbeCase& probeCase);
    void SpawnEntity(SpawnRecord& record, int32_t slot);
    ParticipantObject* ChooseOwner(const EntityDescriptor& descriptor) const;
    SurveySpawn::CellChoice FindSpawnCell(const EntityDescriptor& descriptor, int32_t slot);
    void KillCaseEntities();
    void CleanUpCase();
    void EndCase();
    void CountOutcome(const std::string& memberId, int32_t outcome);
    void Finish();
    void WriteStatusFile(bool final);
    void Log(std::string_view category, std::string_view message);
    // Closes the log, then the results file.
    void Dispose();
    bool IsNewEntity(const SimEntity& entity) const;

    // The status object: the final flag, planned spawns, counted members,
    // passed, failed, errored, the case total, the cases done and still
    // queued, and the current case (empty without one).
    static std::string StatusText(bool final, int32_t plannedSpawns, int32_t counted, int32_t passed, int32_t failed,
                                  int32_t errored, int32_t caseTotal, int32_t casesDone, int32_t queued,
                                  std::string_view currentCase);

    const std::filesystem::path& RunDirectory() const noexcept { return files_.RunDirectory(); }
    const std::deque<ProbeCase>& Queue() const noexcept { return queue_; }
    const std::vector<PackedCell>& CandidateCells() const noexcept { return cells_; }
    const ProbeCase* CurrentCase() const noexcept { return currentCase_ ? &*currentCase_ : nullptr; }
    const std::vector<SpawnRecord>& CurrentRecords() const noexcept { return records_; }
    const CaseTiming* CurrentTiming() const noexcept { return timing_ ? &*timing_ : nullptr; }
    int32_t CaseTotal() const noexcept { return caseTotal_; }
    int32_t PlannedSpawns() const noexcept { return plannedSpawns_; }
    int32_t CasesDone() const noexcept { return casesDone_; }
    int32_t Passed() const noexcept { return passed_; }
    int32_t Failed() const noexcept { return failed_; }
    int32_t Errored() const noexcept { return errored_; }
    int32_t Counted() const noexcept { return static_cast<int32_t>(counted_.size()); }
    bool Finished() const noexcept { return finished_; }

private:
    void Step();
    void Abort(const std::exception& error);

    ScenarioSettingsC settings_;
    std::deque<ProbeCase> queue_;
    SimulationWorld* world_;
    WorldRenderer* renderer_;
    std::set<uint32_t> initialIds_;
    std::vector<PackedCell> cells_;
    std::set<std::string, std::less<>> counted_;
    SurveyRunFiles files_;
    std::optional<ProbeCase> currentCase_;
    std::vector<SpawnRecord> records_;
    std::optional<CaseTiming> timing_;
    int32_t caseTotal_ = 0;
    int32_t plannedSpawns_ = 0;
    int32_t casesDone_ = 0;
    int32_t passed_ = 0;
    int32_t failed_ = 0;
    int32_t errored_ = 0;
    bool finished_ = false;
    bool disposed_ = false;
};

} // namespace Veltor::Yarv2
