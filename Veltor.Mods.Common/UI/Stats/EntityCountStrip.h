#pragma once

// A horizontal strip of small icons, one per entity type the shown
// participant fields according to its statistics (at least one fielded,
// and an icon to draw), ordered by the palette order of the queues that
// build the type and then by the type's own: the type's icon with the
// count at its top-right corner. The strip is at least MinimumWidth wide
// and widens its frame with it (see IconStripLayout); the type under the
// pointer gets a tooltip.
//
// The participants' statistics are looked up once per participant and
// kept; a copy of the strip keeps its own.
//
// The strip reads the world and never changes it.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripHover.h"
#include "Veltor.Mods.Common/UI/Stats/ParticipantIconStrip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Veltor {
class SpriteAnimation;
}

namespace Veltor::Common {

class ForceTypeRecord;
class ParticipantStatistics;

// One cell: the type's record and the cell's top-left corner. Valid until
// the next draw.
struct EntityCountStripIcon {
    const ForceTypeRecord* Record = nullptr;
    Int2Pair Position;
};

class EntityCountStrip final : public ParticipantIconStrip {
public:
    using StatisticsCache = KeyedMemoCache<const ParticipantObject*, ParticipantStatistics*>;

    static constexpr std::string_view DefaultTooltipTemplate = "ENTITY_COUNT_TOOLTIP";

    // The world and the renderer must outlive the strip.
    EntityCountStrip(SimulationWorld& world, WorldRenderer& renderer);
    // The configuration; fresh lists, icons, hover and statistics cache.
    EntityCountStrip(const EntityCountStrip& source);
    ~EntityCountStrip() override;

    int32_t MinimumWidth = 240;

    const std::vector<EntityCountStripIcon>& Icons() const noexcept { return icons_; }
    // The record under the pointer, as of the last tick.
    const ForceTypeRecord* Hovered() const noexcept { return hover_.Hovered(); }
    // The statistics of the participant, as the cache keeps them.
    ParticipantStatistics* StatisticsOf(const ParticipantObject& participant) { return cache_->Get(&participant); }

    // The participant's cells, without drawing; false (and no cells)
    // without a participant.
    bool Collect();

    // Collects, draws, then sizes the strip and its frame; nothing without
    // a participant. KeyNotFoundError for a font the table lacks.
    void DrawPassA() override;
    void Tick() override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Icon {
        std::string Sequence;
        std::unique_ptr<SpriteAnimation> Animation;
    };
    // The record's icon, kept by image; null when it has none.
    SpriteAnimation* IconOf(const ForceTypeRecord& record);

    std::unique_ptr<StatisticsCache> cache_;
    std::vector<EntityCountStripIcon> icons_;
    IconStripHover<ForceTypeRecord> hover_;
    std::unordered_map<std::string, Icon> iconsByImage_;
};

} // namespace Veltor::Common
