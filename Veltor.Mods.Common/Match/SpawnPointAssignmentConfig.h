#pragma once

// Gives every participant of a match its spawn point: a lobby choice is
// kept; the others get a free point, spread apart from the taken ones while
// the lobby's spread option is on, drawn at random otherwise. Sits on the
// world entity. The lobby runs the same choice on a SpawnAssignmentState to
// show where everyone starts.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
class MtRandom;
class SessionClient;
class SessionInfo;
class UnusedSlotNumberSource;
} // namespace Veltor

namespace Veltor::Common {

class SpawnAssignmentState;

class SpawnPointAssignmentConfig : public ComponentConfig {
public:
    // The lobby option both assignment paths read.
    static constexpr std::string_view SpreadSpawnsOptionId = "separateteamspawns";

    std::string CheckboxLabel = "Separate Team Spawns";
    std::string CheckboxDescription = "Players without a chosen spawn point start far from the others";
    // Revealed around each home for its allies when the world has loaded.
    WorldLength InitialExploreRange = WorldLength(5120);
    bool SpreadSpawnsDefault = true;
    bool CheckboxLocked = false;
    bool CheckboxVisible = true;
    int32_t CheckboxDisplayOrder = 0;

    // One switch: whether to spread free spawn points apart.
    MatchOptionSequence LobbyOptions(const MapEntry& preview) const;

    // The preview's spawn points with the setup's choices taken.
    std::unique_ptr<SpawnAssignmentState> InitialiseState(const MapEntry& preview, const SessionInfo& session) const;
    std::unique_ptr<SpawnAssignmentState> InitialiseState(const MapEntry& preview, const SessionInfo& session,
                                                          const UnusedSlotNumberSource& slotNumbers) const;

    // The client's spawn number on the lobby's state (see
    // SpawnAssignmentState::ChooseNumber); the spread option is read from
    // the setup on every call. InvalidCastError for a state of another type.
    int32_t AssignSpawnNumber(Object& state, const SessionInfo& session, const SessionClient& client,
                              MtRandom& random) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
