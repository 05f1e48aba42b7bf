/*
 * Builds targets through named factories and answers questions about them by switching on their
 * kind. The factories keep the pairing that later code relies on when it dereferences without a
 * test: an entity kind has a non-null entity, a terrain kind a non-null positions list, a frozen
 * image kind a non-null image. Position, range, validity and text go through Kind(), which checks
 * the entity again at each call. Equality, hash and writing use the stored kind, so they do not
 * shift as the entity changes.
 */
#include "Veltor.Game/Simulation/CommandTarget.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

namespace {

// One shared empty list, made on first use, lets Positions() return something its callers can
// dereference without a null test.
const CommandTarget::PositionList& EmptyPositions() {
    static const CommandTarget::PositionList empty = std::make_shared<const std::vector<Int3Position>>();
    return empty;
}

} // namespace

CommandTarget CommandTarget::Position(Int3Position position) {
    CommandTarget t;
    t.kind_ = TargetKind::Terrain;
    t.position_ = position;
    t.positions_ = std::make_shared<const std::vector<Int3Position>>(1, position);
    return t;
}

CommandTarget CommandTarget::PositionWithList(Int3Position position, PositionList positions) {
    // Terrain must hold a list: Positions() hands it out as it is, and IsInRange() and AsTerrain()
    // dereference it.
    if (positions == nullptr) return Position(position);
    CommandTarget t;
    t.kind_ = TargetKind::Terrain;
    t.position_ = position;
    t.positions_ = std::move(positions);
    return t;
}

CommandTarget CommandTarget::Cell(const GridMap& map, PackedCell cell, uint8_t subCell) {
    CommandTarget t = Position(map.SlotCentre(cell, subCell));
    t.cell_ = cell;
    t.subCell_ = subCell;
    return t;
}

CommandTarget CommandTarget::Frozen(std::shared_ptr<FrozenImage> image) {
    if (image == nullptr) return {};
    CommandTarget t;
    t.kind_ = TargetKind::FrozenImage;
    t.frozen_ = std::move(image);
    return t;
}

CommandTarget CommandTarget::Entity(std::shared_ptr<SimEntity> entity) {
    if (entity == nullptr) return {};
    // Read before the move. The order in which arguments are evaluated is not fixed, so reading it
    // inside the call could go through a pointer already emptied.
    int32_t generation = entity->Generation();
    return EntityWithGeneration(std::move(entity), generation);
}

CommandTarget CommandTarget::EntityWithGeneration(std::shared_ptr<SimEntity> entity, int32_t generation) {
    if (entity == nullptr) return {};
    CommandTarget t;
    t.kind_ = TargetKind::Entity;
    t.entity_ = std::move(entity);
    t.generation_ = generation;
    return t;
}

CommandTarget CommandTarget::AsTerrain(const CommandTarget& target) {
    // A none target throws here, before its positions are asked for. As the result gets a list of
    // its own, it never equals the target it came from, even when that was terrain.
    Int3Position centre = target.CenterPosition();
    return PositionWithList(centre, std::make_shared<const std::vector<Int3Position>>(*target.Positions()));
}

TargetKind CommandTarget::Kind() const {
    // A target taken at generation 3 reads as none once its entity is at generation 4. kind_
    // itself stays Entity, so the answer can differ from one call to the next and should not be
    // kept across changes to the entity.
    if (kind_ == TargetKind::Entity &&
        (!entity_->InWorld() || entity_->IsDead() || entity_->Generation() != generation_))
        return TargetKind::None;
    return kind_;
}

Int3Position CommandTarget::CenterPosition() const {
    switch (Kind()) {
    case TargetKind::Entity: return entity_->CenterPosition();
    case TargetKind::Terrain: return position_;
    case TargetKind::FrozenImage: return frozen_->CenterPosition();
    default: throw InvalidOperationError("A target of no valid kind has no position.");
    }
}

// Entity and frozen image lists are copied at each call, so the caller holds a snapshot; terrain
// hands out its own shared list.
CommandTarget::PositionList CommandTarget::Positions() const {
    switch (Kind()) {
    case TargetKind::Entity: return std::make_shared<const std::vector<Int3Position>>(entity_->GetTargetPositions());
    case TargetKind::Terrain: return positions_;
    case TargetKind::FrozenImage:
        if (frozen_->TargetPositions().empty()) return EmptyPositions();
        return std::make_shared<const std::vector<Int3Position>>(frozen_->TargetPositions());
    default: return EmptyPositions();
    }
}

bool CommandTarget::IsValidFor(const ParticipantObject* participant) const {
    if (participant == nullptr) return false;
    switch (Kind()) {
    case TargetKind::Entity: return entity_->IsTargetableBy(participant);
    case TargetKind::Terrain: return true;
    case TargetKind::FrozenImage: return frozen_->IsValid() && frozen_->Shown() && !frozen_->HiddenByModifiers();
    default: return false;
    }
}

bool CommandTarget::AllTargetSourcesAgree() const {
    // Tests the entity itself, not Kind(), so a target that now reads as none still asks its
    // entity's sources.
    if (entity_ == nullptr) return false;
    bool anyEnabled = false;
    for (const TargetTypeSource* source : entity_->TargetTypeSources()) {
        // Every source is a component: it is an Object as well.
        if (!IsComponentEnabled(dynamic_cast<const Object&>(*source))) continue;
        anyEnabled = true;
        if (!source->TargetingAllowed()) return false;
    }
    // With one source disabled and the other allowing, the result is true; with both disabled
    // nobody has agreed, and it is false.
    return anyEnabled;
}

bool CommandTarget::IsInRange(Int3Position origin, WorldLength range) const {
    if (Kind() == TargetKind::None) return false;
    // Widened before multiplying: a range of 100000 squares to 10000000000, which does not fit in
    // 32 bits. Comparing squares also avoids a square root.
    const int64_t limit = static_cast<int64_t>(range.Length) * range.Length;
    // Held here: an entity's list is made for this call and would otherwise
    // die before the loop reads it.
    const PositionList positions = Positions();
    for (const Int3Position& p : *positions)
        if ((p - origin).LengthSquared() <= limit) return true;
    return false;
}

CommandTarget::WriteParts CommandTarget::CopyForWriting() const {
    return {static_cast<uint8_t>(kind_), entity_, generation_, cell_, subCell_, position_, positions_};
}

bool CommandTarget::operator==(const CommandTarget& other) const noexcept {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case TargetKind::Entity: return entity_ == other.entity_ && generation_ == other.generation_;
    case TargetKind::Terrain:
        // The lists are compared by pointer, not by content: two calls of Position() with the same
        // point give unequal targets, while a copy of either one equals its source.
        return position_ == other.position_ && positions_ == other.positions_ && cell_ == other.cell_ &&
               subCell_ == other.subCell_;
    case TargetKind::FrozenImage: return frozen_ == other.frozen_;
    default: return false; // none targets never compare equal
    }
}

int32_t CommandTarget::Hash() const noexcept {
    switch (kind_) {
    // Mixes in the same two values that equality compares, so equal entity targets hash alike.
    case TargetKind::Entity: return entity_->Hash() ^ generation_;
    case TargetKind::Terrain: {
        // The list's identity, folded to 32 bits (only ever used in memory).
        uintptr_t address = reinterpret_cast<uintptr_t>(positions_.get());
        // Folding XORs the upper half of the address into the lower: 0x00007f1234567890 gives
        // 0x34567890 ^ 0x00007f12 = 0x34560782. The widening to 64 bits comes first because
        // shifting a 32-bit address by 32 would be undefined.
        int32_t h = position_.Hash() ^ static_cast<int32_t>(address ^ (static_cast<uint64_t>(address) >> 32));
        if (cell_) h ^= cell_->Hash();
        if (subCell_) h ^= *subCell_;
        return h;
    }
    case TargetKind::FrozenImage: return static_cast<int32_t>(frozen_->ID());
    default: return 0;
    }
}

std::string CommandTarget::ToString() const {
    switch (Kind()) {
    case TargetKind::Entity: return entity_->ToString();
    case TargetKind::Terrain: return position_.ToString();
    case TargetKind::FrozenImage: return frozen_->ToString();
    default: return "none";
    }
}

} // namespace Veltor
