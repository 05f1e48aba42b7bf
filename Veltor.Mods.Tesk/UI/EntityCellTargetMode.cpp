/*
 * Lets the player click the cell an entity relocates to and turns that click into one command.
 * BeginAiming installs the mode; Order then handles clicks, CursorAt shows whether a cell is open,
 * and Tick closes the mode once the subject has left the world. Order and CursorAt both rely on
 * SubjectMayGo, so pointer and click follow the same entity conditions. Both annotation methods
 * draw through RangeCircle.
 */
#include "Veltor.Mods.Tesk/UI/EntityCellTargetMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/EntityCellTargetComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/GeneratedItemProducer.h"

namespace Veltor::Tesk {

namespace {

constexpr int32_t PrimaryButtonNumber = 1;
constexpr int32_t SecondaryButtonNumber = 2;

// The cell the subject already stands on is refused. A subject without a cooldown component skips
// that test; with one, it must be enabled, unpaused and down to 0 ticks.
bool SubjectMayGo(const SimEntity& subject, PackedCell cell) {
    if (!subject.InWorld() || subject.Location() == cell) return false;
    if (const CooldownComponent* state = subject.GetOrDefault<CooldownComponent>())
        if (state->IsDisabled() || state->IsPaused() || state->RemainingTicks() > 0) return false;
    return Common::IsExploredByOwner(&subject, cell);
}

// The subject is taken by value, so the coroutine holds its own share and does not depend on the
// mode's member after the mode is cancelled.
Generator<CommandRecord> CellRelocationCommand(SimulationWorld& world, std::shared_ptr<SimEntity> subject,
                                               PackedCell cell, bool cancels, bool queued) {
    if (cancels) {
        Common::CommandInputMode::CancelWorldInputMode(world);
        co_return;
    }
    const GridMap* map = world.Map();
    // A refused cell yields nothing and leaves the mode open, so the player can pick another.
    if (map == nullptr || !SubjectMayGo(*subject, cell)) co_return;
    Common::CommandInputMode::CancelWorldInputMode(world);
    CommandRecord command =
        CommandRecord::CreateWithTarget(std::string(EntityCellTargetComponent::CommandName), std::move(subject),
                                        CommandTarget::Cell(*map, cell, 0), queued);
    co_yield command;
}

// Gives Order an empty sequence to return, as Order is a plain function and not a coroutine.
Generator<CommandRecord> NoCellRelocation() { co_return; }

} // namespace

// The subject is shared, but the configuration is kept by address and must outlive the mode. The
// null test has to come before HoldEntity, which takes a reference.
EntityCellTargetMode::EntityCellTargetMode(std::shared_ptr<SimEntity> subject,
                                           const EntityCellTargetComponentConfig& circleConfig)
    : subject_(std::move(subject)), circleConfig_(&circleConfig) {
    if (subject_ == nullptr) throw NullReferenceError("A cell relocation mode needs an entity to relocate.");
    HoldEntity(*subject_);
}

Generator<CommandRecord> EntityCellTargetMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                     const PointerInput& input) {
    // Moves, scrolls and the other halves of clicks pass by.
    if (!IsModeClick(input)) return NoCellRelocation();
    // With LeftButtonCommands on, button 2 cancels and button 1 picks; with it off, the two swap.
    const int32_t cancelButton =
        world.GameSettingsSection().LeftButtonCommands ? SecondaryButtonNumber : PrimaryButtonNumber;
    return CellRelocationCommand(world, subject_, cell, ButtonOf(input) == cancelButton, Queues(input));
}

std::optional<std::string> EntityCellTargetMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                          const PointerInput&) {
    const GridMap* map = world.Map();
    // The order matters: a cell off the map is turned away before SubjectMayGo asks whether it is
    // explored.
    const bool open = map != nullptr && map->Contains(cell) && SubjectMayGo(*subject_, cell);
    return std::string(open ? Common::CommandNames::DefaultPointer : Common::CommandNames::DefaultBlockedPointer);
}

void EntityCellTargetMode::Tick(SimulationWorld& world) {
    if (!subject_->InWorld()) CancelWorldInputMode(world);
}

Generator<RenderablePtr> EntityCellTargetMode::AnnotationItems(const SimulationWorld& world) const {
    return RangeCircle(world, subject_, circleConfig_);
}

// The lambda captures the subject and the configuration instead of the mode, so the producer does
// not need the mode to stay alive. It does need the world and the configuration to.
std::shared_ptr<Common::DrawItemProducer> EntityCellTargetMode::Annotations(SimulationWorld& world) const {
    return std::make_shared<GeneratedItemProducer>(
        [w = &world, subject = subject_, config = circleConfig_] { return RangeCircle(*w, subject, config); });
}

Generator<RenderablePtr> EntityCellTargetMode::RangeCircle(const SimulationWorld& world,
                                                           std::shared_ptr<SimEntity> subject,
                                                           const EntityCellTargetComponentConfig* config) {
    const EntityCellTargetComponentConfig& c = *config;
    // A null owner is tested on its own; otherwise it would match a null local participant.
    if (!subject->InWorld() || subject->Owner() == nullptr || subject->Owner() != world.LocalParticipant() ||
        !c.RangeCircleVisible)
        co_return;
    // RangeCircleCells sets the size, so 8 gives 8 * 1024 = 8192. Radius is not used, and the two
    // settings can differ.
    RenderablePtr circle = std::make_shared<Common::RangeCircleItem>(
        subject->CenterPosition(), c.RangeCircleCells * 1024, 0, c.RangeCircleColour, c.RangeCircleWidth,
        c.RangeCircleBorderColour, c.RangeCircleBorderWidth);
    co_yield circle;
}

const TypeInfo& EntityCellTargetMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntityCellTargetMode>("EntityCellTargetMode").Base<Common::CommandInputMode>();
    return info;
}

// The component's aiming hook is defined here, beside the mode it opens:
// the interface stands above the rules, which cannot include it.
bool EntityCellTargetComponent::BeginAiming(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    // Only the local participant's own entity opens the mode; a false return leaves the current
    // input mode in place.
    if (IsDisabled() || !entity.InWorld() || entity.Owner() == nullptr || entity.Owner() != world.LocalParticipant())
        return false;
    world.SetInputMode(std::make_unique<EntityCellTargetMode>(entity.shared_from_this(), Config()));
    return true;
}

} // namespace Veltor::Tesk
