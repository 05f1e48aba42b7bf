#pragma once

// See SpawnPointAssignmentConfig. The world entity's runtime: filled when
// the world entity is created (before the participants, which ask it for
// their homes), and once the world has loaded it centres the local viewer on
// its home and explores each home's surroundings for its allies. A
// presenter that shows the world starts its view on the local player's home.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/StartPositionSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Match/SpawnAssignmentState.h"

#include <cstdint>
#include <functional>

namespace Veltor {
class UnusedSlotNumberSource;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class SpawnPointAssignmentConfig;

class SpawnPointAssignment final : public Object,
                                   public StartPositionSource,
                                   public CreatedListener,
                                   public WorldShownListener {
public:
    using CentreViewer = std::function<void(Int3Position)>;

    explicit SpawnPointAssignment(const SpawnPointAssignmentConfig& config);

    const SpawnPointAssignmentConfig& Config() const noexcept { return *config_; }
    const OrderedMap<int32_t, SessionClient>& Occupied() const noexcept { return state_.Occupied; }
    const std::vector<PackedCell>& SpawnCells() const noexcept { return state_.SpawnCells; }
    const std::vector<int32_t>& Available() const noexcept { return state_.Available; }
    bool SpreadSpawns() const noexcept { return spreadSpawns_; }

    // Where the free spawn numbers come from; the source must outlive this.
    // Set before the world entity is created.
    void UseSlotNumbers(const UnusedSlotNumberSource& source) noexcept { slotNumbers_ = &source; }

    // The world entity's creation: the spread option, the map's spawn
    // cells and the setup's choices (see SpawnAssignmentState::Initialise).
    // A world without a session keeps the option's default and no choices.
    void Created(SimEntity& worldEntity) override;

    // The cell of the client's spawn number (see
    // SpawnAssignmentState::ChooseNumber), drawn from the participants'
    // generator where it draws.
    PackedCell AssignHome(SimulationWorld& world, const SessionClient& client, MtRandom& random);
    // The number of the first taken point whose client is the participant's
    // client, 0 when none is.
    int32_t SpawnNumberOf(const ParticipantObject& participant) const;

    // The participants' home cells travel as cell bits.
    int32_t AssignSpawnPoint(SimulationWorld& world, const SessionClient& client, MtRandom& random) override {
        return AssignHome(world, client, random).Bits();
    }
    int32_t StartValueFor(const ParticipantObject& participant) const override { return SpawnNumberOf(participant); }

    // For each playable participant in world order: the viewer is centred
    // on the local one's home, and the cells within the explore range of
    // its home are explored for every participant allied with it.
    void WorldLoaded(SimulationWorld& world, WorldRenderer& renderer);
    void WorldLoaded(SimulationWorld& world, const CentreViewer& centreViewer);
    // The viewer is centred on the local playable participant's home (the
    // exploring belongs to the world's load, which runs without a
    // presenter too).
    void CentreOnLocalHome(SimulationWorld& world, const CentreViewer& centreViewer) const;
    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SpawnPointAssignmentConfig* config_;
    const UnusedSlotNumberSource* slotNumbers_;
    SpawnAssignmentState state_;
    bool spreadSpawns_ = false;
};

} // namespace Veltor::Common
