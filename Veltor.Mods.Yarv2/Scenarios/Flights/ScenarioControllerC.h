#pragma once

// Follows projectile flights in a live match without a player. For each
// case of the catalogue it places a probe (launched by a shooter at a
// target, or created already aimed), checks tick by tick that the probe
// keeps to the position it was first aimed at, that it reports the
// expected name on arrival and that the arrival was traced, and records
// every flight tick as a track line. The two single cases' tracks are held
// against the reference file and then against each other.
//
// Its run folder holds a log, the result rows, the track rows and a status
// file replaced whole on every write. The process exit status is 0 only
// when all nine checks (eight cases and the final comparison) passed.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProbeRules.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCase.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseStep.h"
#include "Veltor.Mods.Yarv2/Scenarios/Flights/TrackSample.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioLineFile.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettings.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandTarget;
class ParticipantObject;
class SimEntity;
class SimulationWorld;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {
class MoverConfig;
}

namespace Veltor::Yarv2 {

class AltitudeComponent;

class ScenarioControllerC {
public:
    static constexpr std::string_view LogFileName = "flights.log";
    static constexpr std::string_view ResultFileName = "results.csv";
    static constexpr std::string_view TrackFileName = "tracks.csv";
    static constexpr std::string_view StatusFileName = "status.json";
    static constexpr std::string_view ResultHeader =
        "case,type,distance,switch,outcome,ticks,locked,relocated,arrived,named,message,reference,track";
    static constexpr std::string_view TrackHeader = "case,tick,x,y,z,second,third,action,detail";
    static constexpr std::string_view Placeholder = "-";
    static constexpr std::string_view AttackCommand = "Attack";
    static constexpr int32_t ProgressInterval = 100;
    // Where a single case's probe appears, from the centre of its start cell.
    static constexpr Int3Offset SpawnOffset{0, 640, 300};

    // None when the group is off or the world is not a regular match.
    static std::unique_ptr<ScenarioControllerC> Create(SimulationWorld& world, WorldRenderer* renderer,
                                                       const ScenarioSettings& settings);

    // Reads the reference track, checks that the two single-case types fly
    // alike and opens the run folder <support>/ScenarioRuns/Flights/<run
    // name>, appending to files an earlier run of the name left.
    ScenarioControllerC(SimulationWorld& world, WorldRenderer* renderer, ScenarioSettings settings,
                        ProbeRules rules = ProbeRules::Defaults(),
                        std::optional<std::vector<ProjectileCase>> cases = std::nullopt);
    ~ScenarioControllerC();
    ScenarioControllerC(const ScenarioControllerC&) = delete;
    ScenarioControllerC& operator=(const ScenarioControllerC&) = delete;

    // A write error out of a step is logged and ends the run as failed.
    void Tick();

    void StartCase(const ProjectileCase& projectileCase);
    void SetUpPairCase(const ProjectileCase& projectileCase);
    void SetUpSingleCase(const ProjectileCase& projectileCase);
    struct CellTriple {
        PackedCell A = PackedCell::Zero;
        PackedCell B = PackedCell::Zero;
        PackedCell C = PackedCell::Zero;
    };
    std::optional<CellTriple> FindCells(int32_t distance) const;
    bool CanOccupy(const Common::MoverConfig* mover, PackedCell cell) const;
    // Adds the owner, cell, slot (a free one for types that share cells),
    // facing, faction and the no-build-up marker, in that order.
    void BuildPlacement(const std::string& type, ParticipantObject& owner, PackedCell cell, TurnAngle facing,
                        TypeIndexedSet& inits) const;
    void CheckLaunch();
    void CheckFlight();
    void CheckAftermath();
    void RecordSample();
    void FinishCase();
    void FinishRun();

    // The newest trace event's sequence; 0 for an empty or busy ring.
    static int64_t EventMark();
    // "X;Y;Z".
    static std::string PositionText(Int3Position position);
    void Log(std::string_view tag, std::string_view message);
    void WriteStatus(bool finished, std::string_view note);
    void CloseFiles();

    const std::filesystem::path& OutputFolder() const noexcept { return outputFolder_; }
    const std::vector<ProjectileCase>& Cases() const noexcept { return cases_; }
    const std::vector<TrackSample>& ReferenceTrack() const noexcept { return referenceTrack_; }
    const ProjectileCase* CurrentCase() const noexcept { return currentCase_ ? &*currentCase_ : nullptr; }
    ProjectileCaseStep* Step() noexcept { return step_.get(); }
    const std::vector<TrackSample>& Track() const noexcept { return track_; }
    const std::map<std::string, std::vector<TrackSample>>& TracksByType() const noexcept { return tracksByType_; }
    const std::shared_ptr<SimEntity>& Probe() const noexcept { return probe_; }
    const std::shared_ptr<SimEntity>& Shooter() const noexcept { return shooter_; }
    const std::shared_ptr<SimEntity>& Target() const noexcept { return target_; }
    Int3Position Goal() const noexcept { return goal_; }
    Int3Position Secondary() const noexcept { return secondary_; }
    bool Finished() const noexcept { return finished_; }
    bool SetupDone() const noexcept { return setupDone_; }
    bool Relocated() const noexcept { return relocated_; }
    bool LockedOn() const noexcept { return lockedOn_; }
    bool Arrived() const noexcept { return arrived_; }
    bool NamesMatched() const noexcept { return namesMatched_; }
    int32_t CaseIndex() const noexcept { return caseIndex_; }
    int32_t PassedCount() const noexcept { return passedCount_; }
    int32_t FailedCount() const noexcept { return failedCount_; }
    const std::string& ReferenceDigest() const noexcept { return referenceDigest_; }
    const std::string& TrackDigest() const noexcept { return trackDigest_; }

    // Whether the target's centre lies anywhere but the position the pair
    // case's target stood at when it was ordered (Goal).
    bool TargetMoved(const CommandTarget& target) const;

private:
    void TickSteps();
    void EndAfterError(const std::exception& error);
    ParticipantObject* FirstOwner() const;
    AltitudeComponent* ProbeAim();
    std::optional<Int3Position> AimPosition();
    void WriteResultLine(std::string_view outcome);

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    ScenarioSettings settings_;
    ProbeRules rules_;
    std::vector<ProjectileCase> cases_;
    std::filesystem::path outputFolder_;
    ScenarioLineFile logFile_;
    ScenarioLineFile resultFile_;
    ScenarioLineFile trackFile_;
    std::map<std::string, std::vector<TrackSample>> tracksByType_;
    std::vector<TrackSample> referenceTrack_;
    std::optional<ProjectileCase> currentCase_;
    std::unique_ptr<ProjectileCaseStep> step_;
    std::shared_ptr<SimEntity> shooter_;
    std::shared_ptr<SimEntity> target_;
    // Owned here while it is outside the world; the world shares it once
    // added.
    std::shared_ptr<SimEntity> probe_;
    AltitudeComponent* probeComponent_ = nullptr;
    std::vector<TrackSample> track_;
    std::optional<std::string> pendingFailure_;
    std::string referenceDigest_;
    std::string trackDigest_;
    Int3Position goal_{};
    Int3Position secondary_{};
    int64_t eventMark_ = 0;
    bool setupDone_ = false;
    bool relocated_ = false;
    bool lockedOn_ = false;
    bool arrived_ = false;
    bool namesMatched_ = false;
    bool finished_ = false;
    bool filesClosed_ = false;
    int32_t caseIndex_ = 0;
    int32_t passedCount_ = 0;
    int32_t failedCount_ = 0;
    // Bumped by every case start, so a set-up task queued for a case that
    // has since ended does nothing.
    uint64_t caseGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Yarv2
