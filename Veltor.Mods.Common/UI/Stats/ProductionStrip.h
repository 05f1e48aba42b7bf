#pragma once

// A horizontal strip of small icons, one per kind of item that the shown
// participant's production queues have at their heads: the item's picture
// with the progress clock of its queue, its remaining time or state, and
// how many queues are at it when more than one. The queues are taken in
// the world's order and grouped by item name; the groups are ordered by the
// queue's palette order and the item's, and a group shows its done item
// first, then the running ones, then the held ones, the nearest to done
// first. The strip is at least MinimumWidth wide and widens its frame with
// it (see IconStripLayout); the entry under the pointer gets a tooltip.
//
// The strip reads the world and never changes it.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripHover.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Stats/ParticipantIconStrip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class SpriteAnimation;
} // namespace Veltor

namespace Veltor::Common {

class ProductionItem;
class ProductionQueue;

// One cell: the group's shown item, the number of queues at that item and
// the cell's top-left corner. Valid until the next draw.
struct ProductionStripIcon {
    const ProductionItem* Item = nullptr;
    int32_t Count = 0;
    Int2Pair Position;
};

class ProductionStrip final : public ParticipantIconStrip {
public:
    static constexpr std::string_view DefaultTooltipTemplate = "PRODUCTION_TOOLTIP";

    // The world and the renderer must outlive the strip.
    ProductionStrip(SimulationWorld& world, WorldRenderer& renderer);
    // The configuration; fresh lists, clocks, pictures and hover.
    ProductionStrip(const ProductionStrip& source);
    ~ProductionStrip() override;

    std::string ClockImage = "clock";
    std::string ClockSequence = "idle";
    std::string ClockPalette = "chrome";
    std::string CountFontName = "tiny";
    std::string ReadyText = "READY";
    std::string HoldText = "ON HOLD";
    int32_t MinimumWidth = 240;

    const std::vector<ProductionStripIcon>& Icons() const noexcept { return icons_; }
    // The shown item under the pointer, as of the last tick.
    const ProductionItem* Hovered() const noexcept { return hover_.Hovered(); }
    int32_t HoveredIndex() const noexcept { return hover_.HoveredIndex(); }
    // The queues' clocks, one per queue seen while its owner was shown.
    std::size_t ClockCount() const noexcept { return clocks_.size(); }

    // The hold text for a held item, the ready text for a done one, else
    // the remaining time as a clock (whole seconds, rounded up).
    std::string ItemText(const ProductionItem& item, int32_t timestep) const;
    // The participant's cells as Draw lays them out, without drawing; false
    // (and no cells) without a participant.
    bool Collect();

    // Collects, draws, then sizes the strip and its frame; nothing without
    // a participant. KeyNotFoundError for a font the table lacks.
    void DrawPassA() override;
    // The hover tracking.
    void Tick() override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Picture {
        std::string Faction;
        std::unique_ptr<SpriteAnimation> Animation;
    };
    SpriteAnimation* PictureOf(const ProductionItem& item);
    IconStripLayout::StripClock& ClockOf(const ProductionQueue& queue);

    std::vector<ProductionStripIcon> icons_;
    IconStripHover<ProductionItem> hover_;
    std::unordered_map<const ProductionQueue*, IconStripLayout::StripClock> clocks_;
    std::unordered_map<const EntityDescriptor*, Picture> pictures_;
    // Scratch of Collect, kept to spare the allocations.
    struct Group {
        const ProductionItem* First = nullptr;
        const ProductionItem* Shown = nullptr;
        int32_t Count = 0;
    };
    std::vector<Group> groups_;
    std::vector<const ProductionQueue*> seen_;
};

} // namespace Veltor::Common
