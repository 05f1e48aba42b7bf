#pragma once

// The match statistics of a participant that the statistics panels show.
// Every 30 seconds of game time the income of the last minute and the force
// value are sampled; a series stops for good once the participant's game is
// decided and its value has dropped to 0 (the income series never starts
// without an account). Once a second the account's earned total is taken
// into a window of the last 60 such totals, and the income of the last
// minute is the total now less the one that left the window; IncomeShown
// approaches it linearly over the following second.
//
// The kills, losses, force and holdings are kept by the entities'
// StatisticsContribution components; the commands by the world's command
// dispatch, which shows this component (a CommandValidator that refuses
// nothing) every ordinary command. A panel for a participant without
// statistics makes a fresh one, all zero.
//
// All of it is integer arithmetic wrapping like every simulation int.

#include "Veltor.Game/Network/Commands/CommandValidator.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Participants/ForceTypeRecord.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatisticsConfig.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
}

namespace Veltor::Common {

class ParticipantExperience;
class ResourceAccount;

class ParticipantStatistics final : public Object,
                                    public CreatedListener,
                                    public TickingComponent,
                                    public EntityDisposingListener,
                                    public CommandValidator {
public:
    // Game time between two samples of the series, and between two earned
    // totals of the window, in milliseconds; the window's length.
    static constexpr int32_t SeriesInterval = 30000;
    static constexpr int32_t WindowInterval = 1000;
    static constexpr std::size_t WindowLength = 60;
    // Chat travels as a command but is no order.
    static constexpr std::string_view UncountedCommand = "Chat";

    ParticipantStatistics();

    // The statistics of the participant's own entity; null without them.
    static ParticipantStatistics* Of(const ParticipantObject* participant);

    const std::vector<int32_t>& IncomeSamples() const noexcept { return incomeSamples_; }
    const std::vector<int32_t>& ForceSamples() const noexcept { return forceSamples_; }
    const std::deque<int32_t>& EarnedWindow() const noexcept { return earnedWindow_; }
    bool ForceSeriesStopped() const noexcept { return forceSeriesStopped_; }
    bool IncomeSeriesStopped() const noexcept { return incomeSeriesStopped_; }
    const ResourceAccount* Account() const noexcept { return account_; }

    // The record of the key, made on first access for the rules' entity type
    // of that name.
    ForceTypeRecord& ForceType(const std::string& key);
    const OrderedMap<std::string, ForceTypeRecord>& ForceTypes() const noexcept { return forceTypes_; }

    int32_t CommandsIssued = 0;
    int32_t IncomeShown = 0;
    int32_t ValueDestroyed = 0;
    int32_t ValueLost = 0;
    int32_t MobilesDestroyed = 0;
    int32_t MobilesLost = 0;
    int32_t StructuresDestroyed = 0;
    int32_t StructuresLost = 0;
    int32_t ForceValue = 0;
    int32_t HoldingsValue = 0;

    int32_t IncomeLastMinute() const noexcept { return incomeLastMinute_; }
    void SetIncomeLastMinute(int32_t value) noexcept { incomeLastMinute_ = value; }

    // Finds the account and the score, and follows the end of the match and
    // the world's commands.
    void OnCreated(SimEntity& entity);
    void Created(SimEntity& entity) override { OnCreated(entity); }
    void Tick(SimEntity& entity) override;
    void OnCommand(const CommandRecord& command);
    // OnCommand for a command to an entity of the participant.
    void CountCommand(const CommandRecord& command);
    // A last sample of each running series.
    void OnMatchEnd(SimEntity& entity);
    // The participant's experience total; 0 without it.
    int32_t Score() const;

    void Disposing(SimEntity& entity) override;
    bool AcceptsCommand(const CommandRecord& record, SimulationWorld& world, FrameCommandManager& manager,
                        int32_t client) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SampleSeries(const SimEntity& entity);

    SimEntity* entity_ = nullptr;
    ResourceAccount* account_ = nullptr;
    const ParticipantExperience* scoreSource_ = nullptr;
    std::vector<int32_t> incomeSamples_;
    std::vector<int32_t> forceSamples_;
    std::deque<int32_t> earnedWindow_;
    OrderedMap<std::string, ForceTypeRecord> forceTypes_;
    int32_t incomeLastMinute_ = 0;
    int32_t previousIncome_ = 0;
    int32_t lastSampleFrame_ = 0;
    int32_t sampleTicks_ = 0;
    bool forceSeriesStopped_ = false;
    bool incomeSeriesStopped_ = false;
    bool validatorAdded_ = false;
    EventHandlerId gameOverId_ = 0;
};

} // namespace Veltor::Common
