/*
 * Supplies the neutral behaviour that input modes start from and the decisions they share. A mode
 * that overrides nothing issues no command, names no cursor and draws nothing. For drawing, each
 * renderer pass asks the matching virtual method for a producer and takes its items. Entities a
 * mode depends on are kept as weak handles and examined when the world asks whether the mode has
 * lost one.
 */
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include "Veltor.Game/Presentation/EntityIndex.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SelectablePrioritySource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/World/WorldScreenIndex.h"

#include <algorithm>

namespace Veltor::Common {

// The empty coroutine gives callers a generator that ends at its first advance, so they can loop
// over it without a special case.
Generator<CommandRecord> CommandInputMode::Order(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    co_return;
}

std::optional<std::string> CommandInputMode::CursorAt(SimulationWorld&, PackedCell, Int2Pair, const PointerInput&) {
    return std::nullopt;
}

std::shared_ptr<DrawItemProducer> CommandInputMode::WorldRenderables(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

std::shared_ptr<DrawItemProducer> CommandInputMode::ScreenRenderables(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

std::shared_ptr<DrawItemProducer> CommandInputMode::Annotations(SimulationWorld&) const {
    return std::make_shared<EmptyBoundsProducer>();
}

void CommandInputMode::Deactivate(SimulationWorld&) {}

void CommandInputMode::HoldEntity(const SimEntity& entity) {
    // The world shares its entities; one that nothing shares (built by hand
    // outside a world) has no handle to watch and is not held.
    std::shared_ptr<SimEntity> shared = std::const_pointer_cast<SimEntity>(entity.weak_from_this().lock());
    if (shared != nullptr) held_.push_back(shared);
}

bool CommandInputMode::StillHeld(const std::weak_ptr<SimEntity>& entity) noexcept {
    // Locking keeps the entity alive while its two flags are read. The flags are needed besides
    // the null test, because another owner may still share an entity that is already disposed or
    // destroyed.
    const std::shared_ptr<SimEntity> alive = entity.lock();
    return alive != nullptr && !alive->Disposed() && !alive->Destroyed();
}

bool CommandInputMode::LostItsEntity() const {
    // One lost entity is enough, even if others remain. A mode that holds none gets false and is
    // not ended this way.
    return std::ranges::any_of(held_, [](const std::weak_ptr<SimEntity>& entity) { return !StillHeld(entity); });
}

namespace {

// An override may return a null producer to draw nothing; it gives an empty list here instead of
// being dereferenced.
RenderableList InputModeItems(const std::shared_ptr<DrawItemProducer>& producer) {
    return producer != nullptr ? producer->Items() : RenderableList{};
}

} // namespace

RenderableList CommandInputMode::WorldInteraction(WorldRenderer&, SimulationWorld& world) {
    return InputModeItems(WorldRenderables(world));
}

RenderableList CommandInputMode::OverlayInteraction(WorldRenderer&, SimulationWorld& world) {
    return InputModeItems(Annotations(world));
}

RenderableList CommandInputMode::ScreenInteraction(WorldRenderer&, SimulationWorld& world) {
    return InputModeItems(ScreenRenderables(world));
}

// The name is written out again in this class, so the build stops if the two texts ever differ;
// otherwise a landing order would start to count as a leaving command.
static_assert(CommandInputMode::LandCommand == AirMover::LandCommand);

bool CommandInputMode::IsLeavingCommand(const CommandRecord* command) noexcept {
    if (command == nullptr) return false;
    const std::string& name = command->Name();
    return name != GroupCommandName && name != CommandNames::Move && name != LandCommand;
}

// With modifier 4 and the leave flag set, a click that issued CreateGroup and a move keeps the
// mode, while one further command of another kind ends it. A click that issued nothing keeps it
// too.
bool CommandInputMode::ShouldLeaveAfterIssue(int32_t forcedModifier, bool leaveAfterIssue,
                                             std::span<const CommandRecord> issued) noexcept {
    if (!leaveAfterIssue) return false;
    // The whole value is compared, not the bit: a modifier of 5 contains bit 4 but still leaves
    // the mode at once.
    if (forcedModifier != ForceMoveModifier) return true;
    for (const CommandRecord& command : issued)
        if (IsLeavingCommand(&command)) return true;
    return false;
}

std::vector<SimEntity*> CommandInputMode::SelectableUnderPointer(const SimulationWorld& world,
                                                                 const PointerInput& input) {
    const EntityIndex* index = WorldScreenIndex(world);
    // Tested before the local participant, so a world that no presenter shows raises the error
    // even when the result would have been empty.
    if (index == nullptr) throw NullReferenceError("No presenter shows the world the input mode works on.");
    std::vector<SimEntity*> found;
    const ParticipantObject* local = world.LocalParticipant();
    const SimEntity* localEntity = local == nullptr ? nullptr : local->ParticipantEntity();
    if (localEntity == nullptr) return found;
    for (const EntityPolygonEntry& entry : index->ShapesAtScreen(input)) {
        SimEntity* entity = entry.Entity;
        // The index may list an entity more than once, so those already found are skipped; the
        // first mention sets the place in the result. The null test must stay first, as the later
        // ones use the pointer.
        if (entity == nullptr || entity->IsDead() || std::find(found.begin(), found.end(), entity) != found.end())
            continue;
        if (entity->Descriptor() == nullptr || !entity->Descriptor()->HasConfig<SelectablePrioritySource>()) continue;
        // The owner is tested before the relation, so unowned entities drop out without being
        // asked for their allegiance. The relation is the apparent one, which can differ from the
        // true owner's.
        if (entity->Owner() == nullptr || !AppearsAlliedTo(*entity, *localEntity) || world.HiddenFromViewer(*entity))
            continue;
        found.push_back(entity);
    }
    return found;
}

void CommandInputMode::CancelWorldInputMode(SimulationWorld& world) {
    // The reset may destroy the mode that called this, so such a caller must copy what it still
    // needs beforehand.
    if (world.DefaultInputModeType() != nullptr) world.ResetInputMode();
}

const TypeInfo& CommandInputMode::StaticType() {
    // Both interfaces are named so that the type description shows a mode as an input handler and
    // as a contributor to drawing.
    static const TypeInfo& info = TypeInfo::Describe<CommandInputMode>("CommandInputMode")
                                      .Interface<WorldInputMode>()
                                      .Interface<InteractionRenderer>();
    return info;
}

} // namespace Veltor::Common
