/*
 * Turns the rule-set settings of a ground mover into a working component in two stages. While the
 * rules load, the movement class name is matched against the rule configurations on the world
 * descriptor and the match is kept in rulesConfig_, which answers questions about the kind itself,
 * such as whether it shares cells. Once a world exists, Create and CanEnterCell look the same name
 * up again in the world entity's GroundMovementServices, because the live rules and the occupancy
 * belong to that world. Both stages throw when the name cannot be resolved, so a mover is not
 * built without rules.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Movement/FacingSlider.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMovementServices.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Walks the whole list instead of stopping at the first match, since only a full pass can show
// that a name is used twice. With classes "wheeled", "tracked", "wheeled" and MovementClass
// "wheeled", the third entry finds found already set and throws.
void GroundMoverConfig::RulesLoaded(std::span<const TerrainMovementRulesConfig* const> movementClasses) {
    const TerrainMovementRulesConfig* found = nullptr;
    for (const TerrainMovementRulesConfig* c : movementClasses) {
        // Null entries are passed over, and names are compared as written, so a difference in case
        // counts as a different class.
        if (c == nullptr || c->Name != MovementClass) continue;
        if (found != nullptr)
            throw ContentError(fmt::format("The movement class '{}' of a ground mover is ambiguous.", MovementClass));
        found = c;
    }
    if (found == nullptr)
        throw ContentError(fmt::format("There is no movement class '{}' for a ground mover.", MovementClass));
    // Assigned only after both checks, so a failed load leaves the former value in place. The
    // pointer is borrowed: the configuration it points to has to outlive this one.
    rulesConfig_ = found;
    EvaluateDefaultConditions();
}

void GroundMoverConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The inherited step runs first; RulesLoaded may throw and would otherwise keep it from
    // running.
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    std::vector<const TerrainMovementRulesConfig*> classes;
    // The key is the world descriptor's name in lower case. A rule set without that descriptor
    // leaves the list empty, and RulesLoaded then reports the movement class as not found.
    if (const EntityDescriptor* world =
            rules.Descriptors().TryGetValue(AsciiLowerCase(DescriptorNameText(DescriptorName::World))))
        for (const TerrainMovementRulesConfig* config : world->Configs().All<TerrainMovementRulesConfig>())
            classes.push_back(config);
    RulesLoaded(classes);
}

namespace {

// A world without a world entity and a world entity without the component end in the same error,
// so callers get a usable reference and need no null check.
GroundMovementServices& ServicesOf(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    GroundMovementServices* services =
        worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<GroundMovementServices>();
    if (services == nullptr) throw NullReferenceError("The world has no ground movement services.");
    return *services;
}

// Looks the live rules up by name in the given services. This is separate from rulesConfig_, so a
// class that resolved at load time can still be unknown here, and that throws.
TerrainMovementRules& RulesOf(GroundMovementServices& services, const std::string& movementClass) {
    TerrainMovementRules* rules = services.RulesFor(movementClass);
    if (rules == nullptr)
        throw NullReferenceError(fmt::format("The world has no rules of the movement class '{}'.", movementClass));
    return *rules;
}

} // namespace

bool GroundMoverConfig::CanEnterCell(const SimulationWorld& world, PackedCell cell, uint8_t slot,
                                     const SimEntity* ignored, int32_t checkLevel) const {
    TerrainMovementRules& rules = RulesOf(ServicesOf(world), MovementClass);
    // Terrain is asked before anything else: an impassable cell is refused whatever the slot,
    // check level or ignored entity, and CanEnter is not called for it.
    if (rules.MovementCost(cell) == TerrainMovementRules::Impassable) return false;
    return rules.CanEnter(nullptr, cell, slot, checkLevel, ignored, false);
}

// Answers false until RulesLoaded has resolved the class, so a caller that asks too early sees a
// mover without slots rather than an error.
bool GroundMoverConfig::UsesSlots() const { return rulesConfig_ != nullptr && rulesConfig_->SharesCells; }

// Resolves services and rules before reading any init, so a badly equipped world fails before a
// mover exists. Each init is optional: the cell falls back to zero, and the slot, facing and
// centre position keep the defaults of GroundMoverStart.
std::unique_ptr<Object> GroundMoverConfig::Create(EntityInitContext& context) const {
    GroundMovementServices* services = &ServicesOf(context.World());
    TerrainMovementRules* rules = &RulesOf(*services, MovementClass);
    GroundMoverStart start;
    start.Cell = PackedCell::Zero;
    if (const LocationInit* location = context.Inits().GetOrDefault<LocationInit>()) start.Cell = location->Value();
    if (const SlotInit* slot = context.Inits().GetOrDefault<SlotInit>()) start.Slot = slot->Slot();
    if (const FacingInit* facing = context.Inits().GetOrDefault<FacingInit>()) start.Facing = facing->Value();
    // A unit let out of a producer starts where it appears and drives to its cell.
    if (const CenterPositionInit* centre = context.Inits().GetOrDefault<CenterPositionInit>())
        start.CenterPosition = centre->Value();
    // Construction goes through the virtual MakeMover, so a derived configuration can supply its
    // own mover while the reading of inits stays here. The terrain type names are handed over
    // afterwards, which covers derived movers too, but means that no mover constructor may rely on
    // them. They are passed as a pointer into the services, not as a copy.
    std::unique_ptr<GroundMover> mover = MakeMover(*rules, services->Occupancy(), &services->PathFinder(), start);
    mover->SetTerrainTypeNames(&services->TerrainTypeNames());
    return mover;
}

std::unique_ptr<GroundMover> GroundMoverConfig::MakeMover(TerrainMovementRules& rules, CellOccupancyMap& occupancy,
                                                          PathFinderService* pathFinder,
                                                          const GroundMoverStart& start) const {
    return std::make_unique<GroundMover>(*this, rules, occupancy, pathFinder, start);
}

// As a coroutine member it reaches the configuration through this and copies nothing up front, so
// the configuration must stay alive while the sequence is read.
Generator<std::shared_ptr<const EntityInit>> GroundMoverConfig::FacingInitValues() const {
    std::shared_ptr<const EntityInit> facing = std::make_shared<FacingInit>(PreviewFacing);
    co_yield facing;
}

// Both parameters are ignored, so the rows depend on this configuration alone. The options are
// moved out of the temporary vector, which lives until the loop ends.
std::vector<EditorOption> GroundMoverConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

std::vector<EditorSliderOption> GroundMoverConfig::EditorOptions() const {
    // The slider is given InitialFacing, not PreviewFacing; with the defaults that is 0 rather
    // than 384.
    return {MakeFacingSlider(EditorOrder, InitialFacing)};
}

// The description is built on the first call and the same object is returned afterwards. A new
// public setting needs its own Field entry here to be part of the description; rulesConfig_ has
// none because RulesLoaded works it out.
const TypeInfo& GroundMoverConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GroundMoverConfig>("GroundMoverConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Interface<MoverConfig>()
                                      .Interface<CrushingMoverConfig>()
                                      .Field("MovementClass", &GroundMoverConfig::MovementClass)
                                      .Field("Cursor", &GroundMoverConfig::Cursor)
                                      .Field("TerrainCursors", &GroundMoverConfig::TerrainCursors)
                                      .Field("BlockedCursor", &GroundMoverConfig::BlockedCursor)
                                      .Field("Voice", &GroundMoverConfig::Voice)
                                      .Field("ForceMoveCondition", &GroundMoverConfig::ForceMoveCondition)
                                      .Field("ImmovableCondition", &GroundMoverConfig::ImmovableCondition)
                                      .Field("InitialFacing", &GroundMoverConfig::InitialFacing)
                                      .Field("TurnSpeed", &GroundMoverConfig::TurnSpeed)
                                      .Field("Speed", &GroundMoverConfig::Speed)
                                      .Field("TurnsWhileMoving", &GroundMoverConfig::TurnsWhileMoving)
                                      .Field("NoCurves", &GroundMoverConfig::NoCurves)
                                      .Field("TargetLineColour", &GroundMoverConfig::TargetLineColour)
                                      .Field("PreviewFacing", &GroundMoverConfig::PreviewFacing)
                                      .Field("EditorOrder", &GroundMoverConfig::EditorOrder)
                                      .Field("MayReverse", &GroundMoverConfig::MayReverse)
                                      .Field("ReverseTickLimit", &GroundMoverConfig::ReverseTickLimit)
                                      .Field("ReversePathLimit", &GroundMoverConfig::ReversePathLimit)
                                      .Field("TerrainOrientationMargin", &GroundMoverConfig::TerrainOrientationMargin)
                                      .Field("Crushes", &GroundMoverConfig::Crushes)
                                      .Field("CrushDamage", &GroundMoverConfig::CrushDamage)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
