#pragma once

// What a command, an action or an attack aims at: nothing, an entity, a
// place on the terrain, or the frozen image of an entity as a participant
// last saw it. A small value copied everywhere. An entity target
// remembers the entity's generation, so a target taken before an owner
// change, or on an entity that has died or left the world, reads as no
// target without anyone clearing it: validity is computed, not stored.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Veltor {

class FrozenImage;
class GridMap;
class ParticipantObject;
class SimEntity;
struct WorldLength;

enum class TargetKind : uint8_t {
    None = 0,
    Entity = 1,
    Terrain = 2, // a position, with the cell and sub-cell when built from a cell
    FrozenImage = 3,
};

class CommandTarget {
public:
    using PositionList = std::shared_ptr<const std::vector<Int3Position>>;

    // The none target.
    CommandTarget() = default;
    static const CommandTarget None;

    // Terrain at a position; its positions are that one position.
    static CommandTarget Position(Int3Position position);
    // Terrain at a position with the points that count for range tests (a
    // null list becomes the one position).
    static CommandTarget PositionWithList(Int3Position position, PositionList positions);
    // Terrain at that slot of the cell (the cell centre for a slot without
    // an offset), remembering the cell and the slot.
    static CommandTarget Cell(const GridMap& map, PackedCell cell, uint8_t subCell);
    // The entity with its current generation; null gives the none target.
    static CommandTarget Entity(std::shared_ptr<SimEntity> entity);
    // The entity with a given generation (as read from a command packet).
    static CommandTarget EntityWithGeneration(std::shared_ptr<SimEntity> entity, int32_t generation);
    // A frozen image; null gives the none target.
    static CommandTarget Frozen(std::shared_ptr<FrozenImage> image);
    // Terrain at the target's centre, with a copy of its positions.
    static CommandTarget AsTerrain(const CommandTarget& target);

    // The kind as built.
    TargetKind RawKind() const noexcept { return kind_; }
    // The kind as it stands: an entity target reads as none once its entity
    // is out of the world, dead, or has changed owner since the target was taken.
    TargetKind Kind() const;

    // By Kind(): the entity's centre, the stored position or the frozen
    // image's centre; InvalidOperationError for a none target.
    Int3Position CenterPosition() const;
    // By Kind(): the entity's target positions, the stored list, the frozen
    // image's target positions, or an empty list.
    PositionList Positions() const;
    // Whether the participant may aim at it: never for a null participant
    // or a none target; an entity that its target type sources let the
    // participant target; any terrain; a frozen image that is valid, shown
    // and not hidden by modifiers.
    bool IsValidFor(const ParticipantObject* participant) const;
    // Whether the entity has an enabled target type source and every
    // enabled one allows targeting now; false without an entity.
    bool AllTargetSourcesAgree() const;
    // Whether any of Positions() lies within range of the origin (3D
    // distance, the range included); false for a none target.
    bool IsInRange(Int3Position origin, WorldLength range) const;

    const std::shared_ptr<SimEntity>& TargetEntity() const noexcept { return entity_; }
    const std::shared_ptr<FrozenImage>& TargetFrozenImage() const noexcept { return frozen_; }
    int32_t Generation() const noexcept { return generation_; }
    const std::optional<PackedCell>& Cell() const noexcept { return cell_; }
    const std::optional<uint8_t>& SubCell() const noexcept { return subCell_; }

    // What the command record writer stores, in its order: raw kind,
    // entity, generation, cell, sub-cell, position, positions. The frozen
    // image is written by its entity.
    using WriteParts = std::tuple<uint8_t, std::shared_ptr<SimEntity>, int32_t, std::optional<PackedCell>,
                                  std::optional<uint8_t>, Int3Position, PositionList>;
    WriteParts CopyForWriting() const;

    // Equality and hash use the raw kind, so a decayed target still equals a
    // copy of itself. Two none targets are never equal; terrain targets are
    // equal only when they share one positions list. Targets are not meant
    // as container keys.
    bool operator==(const CommandTarget& other) const noexcept;
    int32_t Hash() const noexcept;

    // The entity's, the position's or the frozen image's text, or "none".
    std::string ToString() const;

private:
    std::shared_ptr<SimEntity> entity_;
    std::shared_ptr<FrozenImage> frozen_;
    TargetKind kind_ = TargetKind::None;
    Int3Position position_{};
    PositionList positions_;
    std::optional<PackedCell> cell_;
    std::optional<uint8_t> subCell_;
    int32_t generation_ = 0;
};

inline const CommandTarget CommandTarget::None{};

} // namespace Veltor
