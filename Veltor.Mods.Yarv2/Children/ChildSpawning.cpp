/*
 * Checks child settings, picks missing entries, builds children outside the world and later sends
 * them into it. CreateChild gives a child its owner and a provisional cell; Release then picks an
 * exit and turns the child at once, but leaves placing, move orders and entry into the world to a
 * frame-end task. Nothing is kept here between calls: the entries and the generator belong to the
 * callers.
 */
#include "Veltor.Mods.Yarv2/Children/ChildSpawning.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/ExitPoint.h"
#include "Veltor.Mods.Common/Movement/FreePosition.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"
#include "Veltor.Mods.Yarv2/Children/SpawnEntry.h"

#include <fmt/format.h>

namespace Veltor::Yarv2::ChildSpawning {

namespace {

// The range in cells of the move that takes a released child off the
// parent's spot.
constexpr int32_t LeaveRangeCells = 2;

// An entity that has no facing counts as facing zero, so callers need no check of their own.
TurnAngle FacingOf(const SimEntity& entity) {
    const auto* facing = entity.GetOrDefault<Common::FacingMover>();
    return facing != nullptr ? facing->Facing() : TurnAngle::Zero;
}

// The first matching kind of position component wins, and a child with none of them is left where
// it is. For a ground child turned ByOrientation, the centre position is set last and so has the
// final word.
void PlaceChild(SimEntity& child, Int3Position position, ExitTurn turn) {
    if (Common::GroundMover* ground = Common::GroundMover::Of(child)) {
        if (turn == ExitTurn::ByOrientation) ground->SetPosition(position);
        ground->SetCenterPosition(position);
    } else if (Common::AirMover* air = Common::AirMover::Of(child)) {
        air->SetPosition(child, position);
    } else if (auto* free = child.GetOrDefault<Common::FreePosition>()) {
        free->SetPosition(child, position);
    } else if (auto* placement = child.GetOrDefault<Common::EntityPlacement>()) {
        placement->SetCenterPosition(position);
    }
}

// Actions are appended, so a ground child first returns to its cell and then moves to within two
// cells of the target cell. A child with neither mover gets no orders.
void SendOff(SimEntity& child, PackedCell cell) {
    if (Common::GroundMover* ground = Common::GroundMover::Of(child)) {
        child.AppendAction(ground->ReturnToCell(child));
        child.AppendAction(ground->MoveTo(cell, LeaveRangeCells, nullptr, true, std::nullopt));
    } else if (Common::AirMover* air = Common::AirMover::Of(child)) {
        child.AppendAction(air->MoveWithinRangeOfCell(child, cell, LeaveRangeCells, std::nullopt));
    }
}

} // namespace

void CheckInitialCount(std::string_view entityType, int32_t initialCount, std::size_t childTypes) {
    // The count of types is widened to a signed number. Compared with a size_t directly, -1 would
    // turn into a huge unsigned value and be refused, although it stands for one child per type.
    if (initialCount < -1 || initialCount > static_cast<int64_t>(childTypes))
        throw ContentError(fmt::format("The child spawner of '{}' builds {} children at first; it may build -1 (one "
                                       "per child type) up to its {} child types.",
                                       entityType, initialCount, childTypes));
}

// Stops at the first bad type. The lookup uses lower case, while the message shows the type as the
// rules wrote it.
void CheckChildTypes(const RuleSet& rules, std::string_view entityType, const std::vector<std::string>& childTypes,
                     const std::function<bool(const EntityDescriptor&)>& hasLink, std::string_view linkName) {
    for (const std::string& type : childTypes) {
        const EntityDescriptor* descriptor = rules.Descriptors().TryGetValue(AsciiLowerCase(type));
        if (descriptor == nullptr)
            throw ContentError(fmt::format(
                "The child spawner of '{}' names the child type '{}', which is no entity type.", entityType, type));
        if (!hasLink(*descriptor))
            throw ContentError(fmt::format("The child spawner of '{}' names the child type '{}', which has no {}.",
                                           entityType, type, linkName));
    }
}

SpawnEntry* PickMissing(std::span<SpawnEntry* const> entries, MtRandom& random) {
    std::vector<SpawnEntry*> missing;
    for (SpawnEntry* entry : entries)
        if (!entry->IsValid()) missing.push_back(entry);
    // The draw below needs at least one candidate, so the empty case returns before the generator
    // is touched.
    if (missing.empty()) return nullptr;
    return RandomElement(missing, random);
}

std::shared_ptr<SimEntity> CreateChild(SimEntity& parent, const std::string& childType, bool attachParent) {
    TypeIndexedSet values;
    // A parent without an owner gives the child no owner value at all, rather than an empty one.
    if (parent.Owner() != nullptr) values.Add(std::make_shared<OwnerInit>(*parent.Owner()));
    if (attachParent) values.Add(std::make_shared<Common::ParentEntityInit>(parent));
    // Position components want a cell to start in; the release places the
    // child properly.
    values.Add(std::make_shared<Common::LocationInit>(parent.Location()));
    return parent.World().CreateEntity(false, childType, values);
}

void SetChildFacing(const SimEntity& parent, SimEntity& child, const Common::ExitPoint* exit) {
    auto* facing = child.GetOrDefault<Common::FacingMover>();
    if (facing == nullptr) return;
    // No exit, or an exit that gives no facing, adds nothing: the child then faces just as the
    // parent does. A parent facing 256 and an exit facing of 128 add up to 384.
    TurnAngle extra = exit != nullptr && exit->Info().Facing.has_value() ? *exit->Info().Facing : TurnAngle::Zero;
    facing->SetFacing(FacingOf(parent) + extra);
}

void Release(SimEntity& parent, SimEntity& child, Int3Position spawnPosition, ExitTurn turn) {
    const Common::ExitPoint* exit = Common::ExitPoint::RandomExit(parent, parent.World(), std::string());
    SetChildFacing(parent, child, exit);
    // The offset is copied here so that the frame-end task does not have to reach back to the
    // exit. Without an exit it is zero, and the child appears at the spawn position itself.
    const Int3Offset offset = exit != nullptr ? exit->Info().SpawnOffset : Int3Offset{};
    parent.World().AddFrameEndTask([weakParent = parent.weak_from_this(), weakChild = child.weak_from_this(), offset,
                                    spawnPosition, turn](SimulationWorld& world) {
        std::shared_ptr<SimEntity> parent = weakParent.lock();
        std::shared_ptr<SimEntity> child = weakChild.lock();
        // The state is checked again because it may have changed since the call. The InWorld test
        // also makes a second release of the same child in one frame do nothing. If the parent has
        // died by now, the child stays out of the world.
        if (parent == nullptr || parent->IsDead() || child == nullptr || child->IsDead() || child->InWorld()) return;
        // The parent's rotation is read now, not when the exit was picked. With ByFacing a parent
        // facing 256 gives a yaw of 0, so the offset is not turned; a parent facing 0 gives a yaw
        // of 256.
        const IntRotation rotation = turn == ExitTurn::ByFacing
                                         ? IntRotation::FromYaw(TurnAngle(256) - FacingOf(*parent))
                                         : parent->Orientation();
        const Int3Position position = spawnPosition + offset.Rotate(rotation);
        PlaceChild(*child, position, turn);
        // The child is placed and has its orders before it is added, so it enters the world at the
        // exit and not at the provisional cell. Without a map it gets no move orders but is still
        // added.
        if (const GridMap* map = world.Map()) SendOff(*child, map->CellOfPosition(position));
        world.AddEntity(*child);
    });
}

} // namespace Veltor::Yarv2::ChildSpawning
