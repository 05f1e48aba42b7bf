#pragma once

// The strip of numbered tabs above the production palette: one queue group
// at a time (IconGridTabGroup, one per queue type of the rules), one tab
// per active queue of the local participant in it. A click on a tab shows
// its queue in the grid (GridWidgetId) and makes its group current; the
// arrows and the wheel scroll the strip sideways when the tabs are wider
// than it; the two shortcuts step to the previous or next tab, wrapping,
// queues with a finished item first. A tab's number is drawn in
// ReadyTextColour while its queue holds a finished item.
//
// The strip shows only while a group is current and has tabs. Only the
// tabs whose queue offers items are drawn, and a click picks among those.
// User-interface state only.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Values/LazyValue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabGroup.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class IconGridControl;
class ProductionQueue;

class IconGridTabsControl : public WidgetNode {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view PressSoundKey = "ButtonPressSound";
    static constexpr std::string_view RefusedSoundKey = "ButtonRefusedSound";
    static constexpr std::string_view DefaultPreviousTabBinding = "PreviousProductionTab";
    static constexpr std::string_view DefaultNextTabBinding = "NextProductionTab";
    static constexpr ArgbColor ContrastColour{0xFF000000u};

    // The world must outlive the control. One group per distinct queue type
    // of the rules' production queues, in rule-set order.
    explicit IconGridTabsControl(SimulationWorld& world);
    ~IconGridTabsControl() override;

    std::optional<std::string> GridWidgetId;
    // Under the user-interface root: the row of group buttons, and the
    // container of the cells behind the grid's icons (none: no cells).
    std::string GroupButtonsWidgetId = "PRODUCTION_GROUPS";
    std::optional<std::string> BackgroundCellsWidgetId;
    std::string PressSoundName;
    std::string RefusedPressSoundName;
    std::string PreviousTabKey{DefaultPreviousTabBinding};
    std::string NextTabKey{DefaultNextTabBinding};
    std::string ArrowPanelName = "button";
    std::string TabPanelName = "button";
    std::string BackgroundPanelName = "panel-black";
    std::string ArrowImageCollection = "scrollbar";
    std::string LeftArrowImage = "left_arrow";
    std::string RightArrowImage = "right_arrow";
    std::string FontName = "tiny-bold";
    int32_t TabWidth = 30;
    int32_t ArrowWidth = 20;
    ArgbColor TextColour{0xFFFFFFFFu};
    ArgbColor ReadyTextColour{0xFFFFD700u};

    // In rule-set order.
    const std::vector<IconGridTabGroup>& Groups() const noexcept { return groups_; }
    // Null for none or no such group.
    const IconGridTabGroup* GroupNamed(const std::optional<std::string>& name) const;
    // Whether a queue of the group holds a finished item: the group asks
    // for attention.
    static bool EnabledSources(const IconGridTabGroup& group);
    const std::optional<std::string>& CurrentGroup() const noexcept { return currentGroup_; }
    float ListOffset() const noexcept { return listOffset_; }
    int32_t ContentWidth() const noexcept { return contentWidth_; }
    const IntRect& LeftArrowRect() const noexcept { return leftRect_; }
    const IntRect& RightArrowRect() const noexcept { return rightRect_; }

    // Steps to the next tab (the previous with reverse), wrapping; true.
    bool SelectNextTab(bool reverse);
    void SelectGroup(std::optional<std::string> name);
    // Shows the queue in the grid and makes its group current (none for no
    // queue). Also called when the selection picks a queue.
    virtual void SetSource(ProductionQueue* queue);
    void RefreshGrid();
    ProductionQueue* GridSource();
    void ScrollBy(float steps);
    // The local participant's queues again when the entity's kind has a
    // queue: every group is updated and the current tab kept or moved.
    // Tick does the same when the local participant's queues changed.
    void RebuildTabs(const SimEntity& entity);
    void RefreshTabs();
    // The current group's tabs whose queue offers items, as drawn.
    std::vector<const IconGridTab*> DrawnTabs() const;
    // The drawn tab at the screen X; null left of the first or past the
    // last. DivideByZeroError for a tab width of 1.
    const IconGridTab* TabAt(int32_t x) const;

    // ContentError naming the field for a tab width below 2.
    void Initialize(WidgetArgs& args) override;
    void Tick() override;
    void DrawPassA() override;
    bool HandleMouse(const PointerInput& input) override;
    bool HandleKey(const KeyboardInput& input) override;
    bool YieldMouseFocus(const PointerInput& input) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    IconGridControl* Grid();
    IconGridTabGroup* Current();
    // The strip's width less the tabs and both arrows: the lowest offset.
    float LowestOffset() const;
    void UpdateGroups();
    // The local participant's queues in the world, with their active flags.
    std::vector<std::pair<ProductionQueue*, bool>> LocalQueues() const;
    void PlaySound(const std::string& name) const;

    SimulationWorld* world_;
    std::vector<IconGridTabGroup> groups_;
    std::optional<std::string> currentGroup_;
    std::vector<std::pair<ProductionQueue*, bool>> snapshot_;
    LazyValue<std::weak_ptr<WidgetNode>> grid_;
    KeyChordRef previousKey_;
    KeyChordRef nextKey_;
    std::optional<StateSpriteCache> leftArrow_;
    std::optional<StateSpriteCache> rightArrow_;
    IntRect leftRect_;
    IntRect rightRect_;
    float listOffset_ = 0.0f;
    int32_t contentWidth_ = 0;
    bool leftPressed_ = false;
    bool rightPressed_ = false;
};

} // namespace Veltor::Common
