#pragma once

// A vertical column of small images that shows the local participant's
// supply (A) against its demand (B): segments up to the demand in one look,
// the rest up to the larger of the two in others, the remainder off. The
// bar runs along another widget: its height is the sum of the heights of
// that widget's children of a given id, and it cuts itself into segments
// again whenever that changes. Every few ticks it recolours; outside a
// change of height, at most one segment changes its look per refresh, so
// the column fills and drains gradually. The top segment blinks while the
// supply is short, and for a while after the maximum changed otherwise.
//
//     SegmentBar@power:
//         SourceWidgetId: sidebar
//         SourceChildId: sidebar-row
//         ImageCollection: power-bar
//         ImageOff: off
//         ImageNormal: normal
//         ImageBelowB: used
//         ImageAboveA: short
//         ImageBlink: blink
//         TooltipHostId: tooltips
//
// Without a local participant (or its balance) the bar keeps its last
// looks. SegmentHeight and AmountPerSegment below 1 fail the layout.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {
class SupplyBalanceComponent;
}

namespace Veltor::Yarv2 {

class SegmentBarWidget final : public WidgetNode {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view DefaultTooltipTemplate = "SEGMENT_BAR_TOOLTIP";
    // Arguments "demand" and "supply" (the supply's number, or the text of
    // UnlimitedKey).
    static constexpr std::string_view TooltipKey = "segment-bar-tooltip";
    static constexpr std::string_view UnlimitedKey = "segment-bar-unlimited";
    // The tooltip template's arguments: the text callback and the world.
    static constexpr std::string_view TooltipTextArgument = "tooltipText";
    static constexpr std::string_view TooltipWorldArgument = "world";
    // The states of the balance that the looks follow.
    static constexpr int32_t SteadyState = 1;
    static constexpr int32_t ShortState = 2;
    // How many refreshes the top segment blinks for.
    static constexpr int32_t BlinkLength = 10;
    static constexpr int32_t MinimumSegmentWidth = 13;
    static constexpr int32_t DefaultSegmentWidth = 12;

    explicit SegmentBarWidget(SimulationWorld& world);
    ~SegmentBarWidget() override;

    std::string SourceChildId;
    std::string SourceWidgetId;
    std::string ImageOff;
    std::string ImageNormal;
    std::string ImageBelowB;
    std::string ImageAboveA;
    std::string ImageBlink;
    std::string ImageCollection;
    std::string TooltipTemplate{DefaultTooltipTemplate};
    std::optional<std::string> TooltipHostId;
    int32_t SegmentWidth = DefaultSegmentWidth;
    int32_t SegmentHeight = 3;
    int32_t AmountPerSegment = 25;
    int32_t RefreshInterval = 4;

    // ContentError naming SegmentHeight or AmountPerSegment when below 1.
    void Initialize(WidgetArgs& args) override;
    void Tick() override;
    void MouseEntered() override;
    void MouseExited() override;

    // None without a local participant or its balance.
    std::optional<std::string> GetTooltipText();
    // Found under the parent by SourceWidgetId and kept once found; null
    // without a parent.
    WidgetNode* SourceWidget();
    void UpdateHeight();
    void RebuildSegments();
    void UpdateBlink(int32_t state, int32_t maximum);

    int32_t BarHeight() const noexcept { return barHeight_; }
    int32_t BlinkCounter() const noexcept { return blinkCounter_; }
    bool Dirty() const noexcept { return dirty_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    using TooltipKeyPair = std::pair<int32_t, std::optional<std::string>>;

    void Recolour(const Common::SupplyBalanceComponent& balance);

    SimulationWorld* world_;
    std::weak_ptr<WidgetNode> source_;
    Common::TooltipHostLookup host_;
    std::string unlimitedText_;
    LastResultCache<TooltipKeyPair, std::string> tooltipText_;
    int32_t tickCounter_ = 0;
    int32_t barHeight_ = 0;
    bool dirty_ = false;
    int32_t blinkCounter_ = 0;
    int32_t lastMaximum_ = 0;
};

} // namespace Veltor::Yarv2
