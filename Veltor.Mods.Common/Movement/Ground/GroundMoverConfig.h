#pragma once

// The rule-set settings of a ground mover. The movement class is resolved
// once the rules are loaded; the component itself is made with the world's
// GroundMovementServices (found on the world entity).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Data/EditorSliderOption.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityInit;
}

namespace Veltor::Common {

class CellOccupancyMap;
class GroundMover;
class PathFinderService;
struct GroundMoverStart;
class TerrainMovementRules;
class TerrainMovementRulesConfig;

class GroundMoverConfig : public TwoConditionComponentConfig,
                          public MoverConfig,
                          public CrushingMoverConfig,
                          public EditorOptionProvider {
public:
    static constexpr std::string_view DefaultCursor = "move";
    static constexpr std::string_view DefaultBlockedCursor = "move-blocked";
    static constexpr std::string_view DefaultVoice = "Action";

    GroundMoverConfig() = default;

    // The Name of the movement class's rules.
    std::string MovementClass;
    std::string Cursor{DefaultCursor};
    // Terrain type name -> cursor over terrain of that type.
    OrderedMap<std::string, std::string> TerrainCursors;
    std::string BlockedCursor{DefaultBlockedCursor};
    std::string Voice{DefaultVoice};
    // While true the move command needs the force-move modifier.
    std::shared_ptr<const FlagExpression> ForceMoveCondition;
    // While true the mover counts as immovable.
    std::shared_ptr<const FlagExpression> ImmovableCondition;
    TurnAngle InitialFacing{0};
    TurnAngle TurnSpeed{512};
    int32_t Speed = 1;
    bool TurnsWhileMoving = false;
    // Steps never run on through a cell as an arc; every cell is driven to
    // its centre.
    bool NoCurves = false;
    ArgbColor TargetLineColour{0xFF008000};
    // Accepted from the rules; read elsewhere.
    TurnAngle PreviewFacing{384};
    int32_t EditorOrder = 3;
    bool MayReverse = false;
    int32_t ReverseTickLimit = 40;
    int32_t ReversePathLimit = 15;
    // Negative: the entity never tilts with the terrain.
    int32_t TerrainOrientationMargin = -1;
    // What the mover crushes when it drives into a cell, and the damage
    // kinds of that blow.
    CrushClassSet Crushes;
    DamageKindSet CrushDamage;

    // Picks the one movement class named MovementClass among the world's
    // classes and evaluates the default condition values. ContentError
    // naming MovementClass when none or more than one has that name.
    void RulesLoaded(std::span<const TerrainMovementRulesConfig* const> movementClasses);
    // The rule set's loaded step: RulesLoaded over the movement classes of
    // the rule set's world descriptor (none when it has no world).
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // One facing init holding PreviewFacing, for previews of the kind. Each
    // call is a fresh sequence.
    Generator<std::shared_ptr<const EntityInit>> FacingInitValues() const;
    // The map editor's facing slider (0 to 1023 in 8 steps, at EditorOrder).
    std::vector<EditorSliderOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;
    // The colour of the move command's target line.
    ArgbColor TargetLineColor() const noexcept { return TargetLineColour; }

    // Null until RulesLoaded.
    const TerrainMovementRulesConfig* MovementRulesConfig() const noexcept { return rulesConfig_; }

    // The world's rules of the movement class at the cell, for a mover of
    // nobody (NullReferenceError as Create's without them).
    bool CanEnterCell(const SimulationWorld& world, PackedCell cell, uint8_t slot, const SimEntity* ignored,
                      int32_t checkLevel) const override;
    // The movement class shares cells.
    bool UsesSlots() const override;
    std::optional<std::string> MovementRulesName() const override { return MovementClass; }
    CrushClassSet CrushClasses() const override { return Crushes; }
    DamageKindSet CrushDamageKinds() const override { return CrushDamage; }

    // Starts at the location and slot inits, when given. NullReferenceError
    // when the world entity has no GroundMovementServices or they know no
    // rules of the class.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The component Create makes once the start is read: a plain ground
    // mover here, a mover of its own in a derived configuration.
    virtual std::unique_ptr<GroundMover> MakeMover(TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                                                   PathFinderService* pathFinder, const GroundMoverStart& start) const;

private:
    const TerrainMovementRulesConfig* rulesConfig_ = nullptr;
};

} // namespace Veltor::Common
