#pragma once

// The rule-set settings of a flying mover: flight style, speeds, heights of
// the airborne and cruising states, landing and the push that keeps flyers
// at one cruise height apart.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Data/EditorSliderOption.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityInit;
class EntityInitValues;
class GridMap;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

struct AirMoverStart;

// A flyer reaches every place over the ground: the computers' target
// listings need no path for it.
class AirMoverConfig : public TwoConditionComponentConfig,
                       public MoverConfig,
                       public EditorOptionProvider,
                       public ReachabilityExempt {
public:
    static constexpr std::string_view DefaultVoice = "Action";
    static constexpr std::string_view DefaultCursor = "move";
    static constexpr std::string_view DefaultBlockedCursor = "move-blocked";
    static constexpr std::string_view DefaultHostCursor = "enter";
    static constexpr std::string_view DefaultBlockedHostCursor = "enter-blocked";

    AirMoverConfig() = default;

    std::set<std::string> LandableTerrainTypes;
    std::set<std::string> ClearanceClasses;
    std::string Voice{DefaultVoice};
    std::string AirborneFlag;
    std::string CruisingFlag;
    std::vector<std::string> TakeoffSounds;
    std::vector<std::string> LandingSounds;
    // While true, move and host-entry orders need the forcing modifier.
    std::shared_ptr<const FlagExpression> ForceModifierCondition;
    std::string Cursor{DefaultCursor};
    std::string BlockedCursor{DefaultBlockedCursor};
    std::string HostCursor{DefaultHostCursor};
    std::string BlockedHostCursor{DefaultBlockedHostCursor};
    // 0 nothing, 1 land, 2 return to a host, 3 leave straight on, 4 leave
    // through the nearest map edge.
    int32_t IdleBehaviour = 0;
    int32_t CruiseHeight = 1280;
    bool Repulsable = true;
    int32_t RepulsionRadius = 1706;
    // -1: the movement speed.
    int32_t RepulsionSpeed = -1;
    TurnAngle InitialFacing{0};
    TurnAngle TurnSpeed{512};
    std::optional<TurnAngle> IdleTurnSpeed;
    TurnAngle FacingTolerance{2};
    int32_t Speed = 1;
    // Negative: the movement speed.
    int32_t IdleSpeed = -1;
    TurnAngle Pitch{0};
    TurnAngle PitchStep{0};
    TurnAngle Roll{0};
    std::optional<TurnAngle> IdleRoll;
    TurnAngle RollStep{0};
    int32_t MinAirborneHeight = 1;
    bool MoveIntoUnexplored = true;
    ArgbColor TargetLineColour{0xFF008000};
    bool CanHover = false;
    bool CanSlide = false;
    bool VerticalTakeOff = false;
    bool LandFacingInitial = false;
    bool ServiceOnlyWhenNeeded = false;
    // Takes off once serviced at a host, unless asked to stay on it.
    bool LeaveAfterService = true;
    bool StartAtCruise = true;
    bool ForceLandOnModifier = true;
    WorldLength LandingHeight{0};
    WorldLength LandingSearchRange{5120};
    TurnAngle ClimbAngle = TurnAngle::FromDegrees(10);
    int32_t VerticalSpeed = 43;
    int32_t HostRepulsionGap = 3072;
    int32_t HostWaitTicks = 150;
    TurnAngle PreviewFacing{384};
    int32_t EditorFacingOrder = 3;

    // The test for a planned placement, before any component exists: on the
    // map, on landable terrain and, when checking entities, with no entity
    // but the ignored one at the cell.
    bool CanEnterCell(const SimulationWorld& world, PackedCell cell, const SimEntity* ignored,
                      bool checkEntities) const;
    // The same, checking entities at any check level above 0; the slot is
    // not looked at, as aircraft take whole cells.
    bool CanEnterCell(const SimulationWorld& world, PackedCell cell, uint8_t, const SimEntity* ignored,
                      int32_t checkLevel) const override {
        return CanEnterCell(world, cell, ignored, checkLevel > 0);
    }
    bool UsesSlots() const override { return false; }
    // The terrain type of the cell is in the set.
    static bool IsLandableTerrain(const GridMap& map, PackedCell cell, const std::set<std::string>& landable);

    // ContentError for a climb angle whose tangent is 0: gliding down
    // divides by it.
    void CheckClimbAngle() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    // The facing of the start when it gives one, else InitialFacing.
    TurnAngle InitialFacingFor(const AirMoverStart& start) const;

    // The map editor's facing slider (0 to 1023 in 8 steps, at
    // EditorFacingOrder): it shows the entity's facing init, InitialFacing
    // without one, and replaces that init (truncated) when moved.
    std::vector<EditorSliderOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;
    // One facing init holding PreviewFacing, for previews of the kind. Each
    // call is a fresh sequence.
    Generator<std::shared_ptr<const EntityInit>> FacingInitValues() const;
    // A preview without a facing of its own shows the kind's InitialFacing.
    void AddPreviewFacing(EntityInitValues& preview) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
