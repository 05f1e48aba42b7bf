#pragma once

// The scrolling container of the interface: option lists, logs, server and
// map lists and settings pages are scroll areas whose children are rows.
// It draws a nine-part background, clips its children to the inside of it
// and shifts them vertically by the scroll offset, and draws a vertical
// scroll bar (two arrow buttons, the track and a proportional thumb) on the
// right, on the left or not at all.
//
// Offsets are UI pixels: 0 shows the top of the content at the top of the
// area, a negative offset moves the content up. The wheel, the arrows (held:
// one step per tick), the thumb and touch dragging keep the offset in
// [min(H - ContentHeight, 0), 0]. Offsets set by the wheel and by code may
// be smooth: the drawn offset (CurrentOffset) then eases towards the wanted
// one (TargetOffset) at every draw.
//
// The children are placed by a pluggable layout (a StackedListLayout by
// default). An area bound to a notifying collection mirrors it: each change
// is queued for the next logic step on the game thread, where the area
// creates, removes or replaces the matching child. The queued work holds the
// area weakly, and the subscriptions end with Unbind and when the area is
// removed, so a collection that outlives its area changes nothing.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowKey.h"
#include "Veltor.Mods.Common/UI/Drawing/StateImages.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class NotifyingItems;
struct SoundSetTables;
} // namespace Veltor

namespace Veltor::Common {

class ScrollAreaLayout;

class ScrollAreaControl : public WidgetNode {
public:
    // The interface metrics read at construction (the buttons read the same
    // keys).
    static constexpr std::string_view PressSoundMetric = "ButtonPressSound";
    static constexpr std::string_view RefusedPressSoundMetric = "ButtonRefusedSound";
    static constexpr std::string_view PressShiftMetric = "ButtonPressShift";
    // The construction argument that carries the sound context
    // (const SoundSetTables*) of the area's sounds.
    static constexpr std::string_view SoundContextArgument = "soundContext";
    // The notification type of the interface's sounds.
    static constexpr std::string_view UiSoundCategory = "Sounds";

    static constexpr int32_t AlignBottom = 0;
    static constexpr int32_t AlignTop = 1;
    static constexpr int32_t ScrollbarLeft = 0;
    static constexpr int32_t ScrollbarRight = 1;
    static constexpr int32_t ScrollbarNone = 2;

    using MakeItemWidgetFunction = std::function<std::shared_ptr<WidgetNode>(const std::any& item)>;
    using WidgetMatchesItemFunction = std::function<bool(const WidgetNode& widget, const std::any& item)>;

    ScrollAreaControl();
    ~ScrollAreaControl() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::string PressSoundName;
    std::string RefusedPressSoundName;
    std::string BackgroundPanelName = "scrollpanel-bg";
    std::string TrackPanelName = "scrollpanel-bg";
    std::string ButtonPanelName = "scrollpanel-button";
    std::string ArrowImageCollection = "scrollbar";
    std::string UpArrowImage = "up_arrow";
    std::string DownArrowImage = "down_arrow";
    // Places the children; replaced by screens that arrange rows otherwise.
    std::shared_ptr<ScrollAreaLayout> Layout;
    // Width of the scroll bar strip and side of the square arrow buttons.
    int32_t ScrollbarWidth = 24;
    // Inset of the children's clip rectangle inside the background.
    int32_t ContentInset = 1;
    int32_t TopBottomSpacing = 2;
    // Between rows; also the margin ScrollToChild keeps.
    int32_t ItemSpacing = 0;
    // Pixels an arrow image moves right and down while its button is held.
    int32_t PressShift = 0;
    // The laid-out content's height, kept by the layout.
    int32_t ContentHeight = 0;
    int32_t MinimumThumbSize = 10;
    // AlignTop or AlignBottom: where short content sits.
    int32_t Alignment = AlignTop;
    // ScrollbarRight, ScrollbarLeft or ScrollbarNone.
    int32_t ScrollbarPlacement = ScrollbarRight;
    // The list layout gives invisible children no height.
    bool CollapseHidden = false;
    bool TouchDragScrolling = false;
    // Vertical travel, in pixels, before a content drag scrolls.
    int32_t DragThreshold = 8;
    float SmoothScrollRate = 0.333f;
    bool StickToBottom = false;
    float TargetOffset = 0;
    float CurrentOffset = 0;
    // The sound context of PlaySound; null plays nothing.
    const SoundSetTables* SoundContext = nullptr;
    // Plays an interface sound by name; the default plays it as a
    // notification of UiSoundCategory through the current sound player.
    std::function<void(const std::string& name)> PlaySound;
    // Milliseconds of run time that smooth scrolling measures.
    std::function<int64_t()> RunTimeMilliseconds;

    NotifyingItems* BoundCollection() const noexcept { return bound_.get(); }
    const MakeItemWidgetFunction& MakeItemWidget() const noexcept { return makeItemWidget_; }
    const WidgetMatchesItemFunction& WidgetMatchesItem() const noexcept { return widgetMatchesItem_; }

    // Derived sizes of the screen rectangle (see ComputeScrollBarParts).
    int32_t ButtonSize() const;
    // The lowest offset the wheel, the arrows and dragging reach.
    float LowestOffset() const;

    void SetOffset(float value, bool smooth);
    // Moves the target by steps * the UI scroll speed, held in the offset
    // range (short content always ends at 0).
    void ScrollBy(float steps, bool smooth);
    void ScrollToTop(bool smooth);
    void ScrollToBottom(bool smooth);
    bool IsAtBottom() const;
    // Scrolls just far enough for the child to be seen whole, keeping
    // ItemSpacing to the edge; a child taller than the area shows its
    // bottom. Nothing changes when it is seen whole already.
    void ScrollToChild(const WidgetNode& child, bool smooth);
    // The first list row whose key equals the item, scrolled to with
    // ScrollToChild; nothing when no row has it.
    void ScrollToItem(const ListRowKey& item, bool smooth);
    // The first list row whose selected check answers true, scrolled to at
    // once; nothing when none does.
    void ScrollToSelectedRow();
    // The new child takes the old one's place; IndexOutOfRangeError when the
    // old one is not a child.
    void ReplaceChild(WidgetNode& oldChild, std::shared_ptr<WidgetNode> newChild);
    // Eases CurrentOffset towards TargetOffset; every draw starts with it.
    void UpdateSmoothScroll();

    // Touch dragging, which controls inside the area also drive when they
    // hand a drag over (ScrollDragForwarder).
    bool BeginDragCandidate(const PointerInput& input);
    bool TrackDrag(const PointerInput& input);
    void CancelDragCandidate() noexcept;
    // Inside the area and off the scroll bar strip.
    bool IsInContentStrip(Int2Pair point) const;

    // Mirrors the collection from the next logic step on: the children are
    // made anew from its items and follow its changes. With stickToBottom an
    // area scrolled to the bottom stays there as items arrive.
    // InvalidOperationError for an area not held by a std::shared_ptr.
    void Bind(std::shared_ptr<NotifyingItems> collection, MakeItemWidgetFunction makeItemWidget,
              WidgetMatchesItemFunction widgetMatchesItem, bool stickToBottom);
    void Unbind() { Bind(nullptr, nullptr, nullptr, false); }
    void AddItemWidget(const std::any& item);

    // WidgetNode.
    void Initialize(WidgetArgs& args) override;
    void Removed() override;
    void RemoveChildren() override;
    void RemoveChild(WidgetNode* child) override;
    void AddChild(std::shared_ptr<WidgetNode> child) override;
    void DrawPassA() override;
    void DrawPassAOuter() override;
    void DrawPassBOuter() override;
    Int2Pair ChildOrigin() const override;
    bool HitTest(Int2Pair point) const override;
    void Tick() override;
    bool YieldMouseFocus(const PointerInput& input) override;
    bool HandleMouse(const PointerInput& input) override;

    // The geometry of the last draw.
    const IntRect& UpButtonRect() const noexcept { return upRect_; }
    const IntRect& DownButtonRect() const noexcept { return downRect_; }
    const IntRect& BackgroundRect() const noexcept { return backgroundRect_; }
    const IntRect& TrackRect() const noexcept { return trackRect_; }
    const IntRect& ThumbRect() const noexcept { return thumbRect_; }
    bool UpDisabled() const noexcept { return upDisabled_; }
    bool DownDisabled() const noexcept { return downDisabled_; }
    bool IsDragging() const noexcept { return dragging_; }
    bool HasDragCandidate() const noexcept { return dragCandidate_; }

private:
    struct Subscription;

    void SetCurrent(float value);
    void ComputeGeometry();
    void DrawScrollBar();
    void DrawArrow(StateSpriteCache& cache, const IntRect& rect, bool disabled, bool pressed, bool hover);
    IntRect ChildClipRect() const;
    void DrawChildren(void (WidgetNode::*walk)());
    void ThumbDrag(const PointerInput& input);
    void PressParts(const PointerInput& input);
    void ClearPointerState() noexcept;
    void ApplyBinding(std::shared_ptr<NotifyingItems> collection, MakeItemWidgetFunction makeItemWidget,
                      WidgetMatchesItemFunction widgetMatchesItem);
    void DropSubscriptions() noexcept;
    void ApplyItemRemoved(const std::any& item);
    void ApplyItemRemovedAt(int32_t index);
    void ApplyItemReplaced(const std::any& oldItem, const std::any& newItem);
    void ApplyReset(const std::vector<std::any>& items);
    int32_t FindItemChild(const std::any& item) const;
    std::weak_ptr<ScrollAreaControl> WeakSelf();

    StateSpriteCache upArrow_;
    StateSpriteCache downArrow_;
    std::shared_ptr<NotifyingItems> bound_;
    std::unique_ptr<Subscription> subscription_;
    MakeItemWidgetFunction makeItemWidget_;
    WidgetMatchesItemFunction widgetMatchesItem_;
    bool upPressed_ = false;
    bool downPressed_ = false;
    bool upDisabled_ = false;
    bool downDisabled_ = false;
    bool thumbHeld_ = false;
    bool thumbHidden_ = true;
    IntRect upRect_;
    IntRect downRect_;
    IntRect backgroundRect_;
    IntRect trackRect_;
    IntRect thumbRect_;
    bool dragCandidate_ = false;
    bool dragging_ = false;
    int32_t dragStartY_ = 0;
    float dragStartOffset_ = 0;
    int64_t lastSmoothStep_ = 0;
    Int2Pair lastThumbPosition_;
    // Set once the area has left the tree: queued collection work is dropped.
    bool removed_ = false;
};

} // namespace Veltor::Common
