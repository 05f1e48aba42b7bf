/*
 * Keeps a box's cell and centre in step with the world's indexes and decides how the box ends.
 * Created gives it its first position, AddedToWorld files and counts it and may start a fall, and
 * RemovedFromWorld undoes the filing and the count. OnCrush and Landed both lead to Collect, which
 * activates at most one effect, while Tick ends a box whose lifetime has run out. The placing
 * questions go to the config together with the box's world.
 */
#include "Veltor.Mods.Common/Pickups/PickupBox.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/FallToGroundAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawner.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxCounter.h"
#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

// Keeps the config by address, so the config must outlive the box. Only the cell is set here; the
// centre follows in Created.
PickupBox::PickupBox(EntityInitContext& context, const PickupBoxConfig& config)
    : entity_(&context.Entity()), config_(&config), cell_(0, 0) {
    if (const LocationInit* location = context.GetOrDefault<LocationInit>()) cell_ = location->Value();
}

void PickupBox::Created(SimEntity& entity) {
    // The box is placed before the listeners are gathered, so they aren't told of this first
    // position.
    SetToCell(entity, cell_);
    positionListeners_.clear();
    for (GroundPositionListener& listener : entity.All<GroundPositionListener>())
        positionListeners_.push_back(&listener);
}

void PickupBox::SetToCell(SimEntity& entity, PackedCell cell) {
    SetCell(entity, cell);
    SetCenterPosition(entity, entity.World().Map()->CellCentre(cell));
}

void PickupBox::SetToPosition(SimEntity& entity, Int3Position position) {
    const GridMap& map = *entity.World().Map();
    const PackedCell cell = map.CellOfPosition(position);
    SetCell(entity, cell);
    // The centre supplies the horizontal place, and the height above terrain is measured at the
    // given position, so a falling box snaps to its cell without losing height.
    SetCenterPosition(entity, map.CellCentre(cell) + Int3Offset(0, 0, map.HeightAboveTerrain(position)));
}

// Changes only the centre: cell_ stays as it is, so a caller that crosses into another cell must
// call SetCell too. The new centre is stored before the indexes are updated, because they are
// handed this box as the position source.
void PickupBox::SetCenterPosition(SimEntity& entity, Int3Position position) {
    centre_ = position;
    entity.World().UpdateIndexes(entity, this);
    for (GroundPositionListener* listener : positionListeners_)
        listener->PositionChanged(entity, PackedCell(), PackedCell());
}

void PickupBox::SetCell(SimEntity& entity, PackedCell cell) {
    // Before the box is in the world it is filed nowhere yet.
    const bool filed = entity.InWorld();
    // The box must leave the indexes while CellsTaken still reports the old cell, and return once
    // it reports the new one; otherwise an entry could be left behind under the old cell.
    if (filed) entity.World().RemoveFromIndexes(entity, this);
    cell_ = cell;
    if (filed) entity.World().AddToIndexes(entity, this);
}

bool PickupBox::CanStandOn(PackedCell cell) const { return config_->CanStandOn(entity_->World(), cell); }

CellSlot PickupBox::AvailableSlot(PackedCell cell, const SimEntity* ignore, int32_t checkLevel) const {
    return config_->AvailableSlot(entity_->World(), cell, ignore, checkLevel);
}

bool PickupBox::CanEnterCell(PackedCell cell, const SimEntity* ignore, int32_t checkLevel) const {
    return config_->CanEnterCell(entity_->World(), cell, ignore, checkLevel);
}

// True during the last tick of a limited lifetime. With LifetimeTicks 100 it turns true at age 99,
// as the next Tick raises the age to 100 and destroys the box.
bool PickupBox::IsLeavingCell(PackedCell cell) const {
    return cell == cell_ && config_->LifetimeTicks != 0 && age_ + 1 == config_->LifetimeTicks;
}

void PickupBox::Collect(SimEntity& collector) {
    // Several crushers may reach the same box, and a landing may add another; the flag lets just
    // the first one draw an effect.
    if (collected_) return;
    SimEntity& box = *entity_;
    std::vector<PickupEffect*> effects;
    for (PickupEffect& effect : box.All<PickupEffect>()) effects.push_back(&effect);
    box.Destroy();
    collected_ = true;
    // A box without effects returns before the draw, leaving the shared generator's sequence as it
    // was.
    if (effects.empty()) return;
    std::vector<int32_t> shares;
    // Shares stand in the same order as effects, zeros included, because the picked index is used
    // on both lists.
    for (PickupEffect* effect : effects) shares.push_back(effect->GetShare(collector));
    const int32_t picked = PickByRoll(shares, box.World().SharedRandom().Next(TotalShare(shares)));
    if (picked >= 0) effects[static_cast<size_t>(picked)]->Activate(collector);
}

// Sums in 64 bits so that large weights can't overflow before the cap is applied.
int32_t PickupBox::TotalShare(const std::vector<int32_t>& shares) noexcept {
    int64_t total = 0;
    for (int32_t share : shares) total += std::max(share, 0);
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

// Takes each share off the roll until the rest fits. With shares 10, 0 and 5 a roll of 12 leaves 2
// after the first, passes the zero share and falls in the third, giving index 2.
int32_t PickupBox::PickByRoll(const std::vector<int32_t>& shares, int32_t roll) noexcept {
    for (size_t i = 0; i < shares.size(); ++i) {
        const int32_t share = std::max(shares[i], 0);
        if (roll < share) return static_cast<int32_t>(i);
        roll -= share;
    }
    return -1;
}

bool PickupBox::CanBeCrushedBy(const SimEntity&, const SimEntity&, CrushClassSet classes) const {
    return classes.Contains(config_->CrushClass);
}

// Gives the answer of CanBeCrushedBy for all participants at once: the full mask or none. Both
// must keep the same test, or the two would disagree.
uint64_t PickupBox::CrushableMask(const SimEntity& entity, CrushClassSet classes) const {
    return classes.Contains(config_->CrushClass) ? entity.World().AllParticipantsMask() : 0;
}

void PickupBox::OnCrush(SimEntity&, SimEntity& crusher, CrushClassSet classes) {
    if (classes.Contains(config_->CrushClass)) Collect(crusher);
}

// Settles what happens to whatever shares the cell. A box landing alone stays; otherwise the first
// entity able to crush it collects it, and if there is none the box is destroyed.
void PickupBox::Landed(SimEntity& entity) {
    const CellIndexService* index = entity.World().CellIndex();
    if (index == nullptr) return;
    std::vector<SimEntity*> others = index->EntitiesAt(entity.Location());
    // The cell's list may hold the box itself, which must not count as an occupant.
    std::erase(others, &entity);
    if (others.empty()) return;
    SimEntity* collector = nullptr;
    const bool grounded = IsEntityAtGroundLevel(entity);
    for (SimEntity* other : others) {
        const EntityDescriptor* descriptor = other->Descriptor();
        // A box not at ground level, such as one on a raised surface, accepts no collector, so any
        // other occupant then causes its loss.
        if (descriptor == nullptr || !grounded) continue;
        const auto& movers = descriptor->ConfigsOfType<CrushingMoverConfig>();
        if (std::any_of(movers.begin(), movers.end(), [&](const CrushingMoverConfig* m) {
                return m->CrushClasses().Contains(config_->CrushClass);
            })) {
            collector = other;
            break;
        }
    }
    if (collector != nullptr)
        Collect(*collector);
    else
        entity.Destroy();
}

// Age advances only in the world and only with a lifetime set, so Age stays 0 for a box without a
// limit.
void PickupBox::Tick(SimEntity& entity) {
    if (config_->LifetimeTicks == 0 || !entity.InWorld() || entity.Disposed()) return;
    age_ += 1;
    if (age_ >= config_->LifetimeTicks) entity.Destroy();
}

// Either component may be absent from the world entity and is then skipped. The counter adds the
// change itself, while the spawner sees just its sign, so callers should pass 1 or -1.
void PickupBox::CountBox(SimEntity& entity, int32_t change) const {
    SimEntity* worldEntity = entity.World().WorldEntity();
    if (PickupBoxCounter* counter = worldEntity != nullptr ? worldEntity->GetOrDefault<PickupBoxCounter>() : nullptr)
        counter->BoxCount += change;
    if (CrateSpawner* spawner = worldEntity != nullptr ? worldEntity->GetOrDefault<CrateSpawner>() : nullptr)
        change > 0 ? spawner->IncrementCrates() : spawner->DecrementCrates();
}

void PickupBox::AddedToWorld(SimEntity& entity) {
    // SetCell files nothing before the box is in the world, so its first entry in the indexes is
    // made here.
    entity.World().AddToIndexes(entity, this);
    CountBox(entity, 1);
    // Without a FallingComponent a box above the terrain stays at its height.
    if (entity.World().Map()->HeightAboveTerrain(centre_) > 0 && entity.GetOrDefault<FallingComponent>() != nullptr)
        entity.AppendAction(std::make_shared<FallToGroundAction>(entity));
}

// Mirrors AddedToWorld, so the count returns to its earlier value however the box leaves.
void PickupBox::RemovedFromWorld(SimEntity& entity) {
    entity.World().RemoveFromIndexes(entity, this);
    CountBox(entity, -1);
}

// Names the interfaces the class derives from; keep the two lists in step.
const TypeInfo& PickupBox::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PickupBox>("PickupBox")
                                      .Interface<PositionSource>()
                                      .Interface<CellOccupier>()
                                      .Interface<VacatingOccupant>()
                                      .Interface<CrushableSource>()
                                      .Interface<CrushNotified>()
                                      .Interface<FallListener>()
                                      .Interface<FallPositioner>()
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
