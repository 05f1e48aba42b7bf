#include "Veltor.Game/Simulation/CommandTarget.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"


namespace Veltor {

namespace {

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
    if (positions == nullptr) return Position(position);
    CommandTarget t;
    t.kind_ = TargetKind::Terrain;
    t.position_ = position;
    t.positions_ = std::move(positions);
    return t;
}

CommandTarget CommandTarget::Entity(std::shared_ptr<SimEntity> entity) {
    if (entity == nullptr) return {};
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
    Int3Position centre = target.CenterPosition();
    return PositionWithList(centre, std::make_shared<const std::vector<Int3Position>>(*target.Positions()));
}

TargetKind CommandTarget::Kind() const {
    if (kind_ == TargetKind::Entity &&
        (!entity_->InWorld() || entity_->IsDead() || entity_->Generation() != generation_))
        return TargetKind::None;
    return kind_;
}

Int3Position CommandTarget::CenterPosition() const {
    switch (Kind()) {
    case TargetKind::Entity: return entity_->CenterPosition();
    case TargetKind::Terrain: return position_;
    default: throw InvalidOperationError("A target of no valid kind has no position.");
    }
}

CommandTarget::PositionList CommandTarget::Positions() const {
    switch (Kind()) {
    case TargetKind::Entity: return std::make_shared<const std::vector<Int3Position>>(entity_->GetTargetPositions());
    case TargetKind::Terrain: return positions_;
    default: return EmptyPositions();
    }
}

bool CommandTarget::operator==(const CommandTarget& other) const noexcept {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case TargetKind::Entity: return entity_ == other.entity_ && generation_ == other.generation_;
    case TargetKind::Terrain:
        return position_ == other.position_ && positions_ == other.positions_ && cell_ == other.cell_ &&
               subCell_ == other.subCell_;
    default: return false; // none targets never compare equal
    }
}

int32_t CommandTarget::Hash() const noexcept {
    switch (kind_) {
    case TargetKind::Entity: return entity_->Hash() ^ generation_;
    case TargetKind::Terrain: {
        // The list's identity, folded to 32 bits (only ever used in memory).
        uintptr_t address = reinterpret_cast<uintptr_t>(positions_.get());
        int32_t h = position_.Hash() ^ static_cast<int32_t>(address ^ (static_cast<uint64_t>(address) >> 32));
        if (cell_) h ^= cell_->Hash();
        if (subCell_) h ^= *subCell_;
        return h;
    }
    default: return 0;
    }
}

std::string CommandTarget::ToString() const {
    switch (Kind()) {
    case TargetKind::Entity: return entity_->ToString();
    case TargetKind::Terrain: return position_.ToString();
    default: return "none";
    }
}

} // namespace Veltor
