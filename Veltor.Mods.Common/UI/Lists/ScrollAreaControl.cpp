/*
 * Scrolls a column of child widgets inside a clip, draws the bar beside them and can keep the
 * children in step with a collection. TargetOffset is where scrolling is to end and CurrentOffset
 * is what is drawn; 0 shows the top and negative values move the content up. DrawPassA eases the
 * second toward the first, then computes the rectangles that the bar, the child clip and the press
 * handling read. Adding, removing or replacing a child goes through Layout. Collection events are
 * queued and applied only while their sender is still the bound collection.
 */
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Threading/EngineClock.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Collections/NotifyingItems.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/StackedListLayout.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

// The fallback is used when the table reports no value for the key under this type.
template <class T>
T ScrollAreaMetric(std::string_view key, T fallback) {
    T value{};
    return UiValueTable::TryGet(key, value) ? value : fallback;
}

// The setting is read on each call, so a changed speed counts from the next scroll. Until settings
// exist, one default GameSettings supplies the speed.
float ScrollAreaScrollSpeed() {
    static const GameSettings defaults;
    return HasSettings() ? CurrentSettings().Game.UIScrollSpeed : defaults.UIScrollSpeed;
}

// Stays silent without a player, a SoundContext or a name. The constructor falls back to empty
// names, so an area whose metrics are missing makes no sound unless a layout names one.
void PlayScrollAreaSound(const ScrollAreaControl& area, const std::string& name) {
    SoundPlayer* player = SoundPlayer::Current();
    if (player == nullptr || area.SoundContext == nullptr || name.empty()) return;
    player->PlayNotification(area.SoundContext, nullptr, ScrollAreaControl::UiSoundCategory, name, std::nullopt);
}

// Runs at load and again in every ComputeGeometry, because the placement can be assigned later and
// the geometry code would treat an unknown number as left.
void CheckScrollbarPlacement(const ScrollAreaControl& area) {
    const int32_t placement = area.ScrollbarPlacement;
    if (placement < ScrollAreaControl::ScrollbarLeft || placement > ScrollAreaControl::ScrollbarNone)
        throw ContentError(fmt::format("The scroll area {} has the ScrollbarPlacement {}; it must be 0 (left), "
                                       "1 (right) or 2 (none).",
                                       area.Label(), placement));
}

} // namespace

// The five handlers' ids on the bound collection.
struct ScrollAreaControl::Subscription {
    EventHandlerId Added = 0;
    EventHandlerId Removed = 0;
    EventHandlerId RemovedAt = 0;
    EventHandlerId Replaced = 0;
    EventHandlerId Refreshed = 0;
};

// The layout object and the PlaySound callback both refer back to this object, so neither may be
// used after the area is gone. The metrics give starting values only; fields loaded from a layout
// may replace them before Initialize runs.
ScrollAreaControl::ScrollAreaControl()
    : PressSoundName(ScrollAreaMetric<std::string>(PressSoundMetric, "")),
      RefusedPressSoundName(ScrollAreaMetric<std::string>(RefusedPressSoundMetric, "")),
      Layout(std::make_shared<StackedListLayout>(*this)), PressShift(ScrollAreaMetric<int32_t>(PressShiftMetric, 0)),
      PlaySound([this](const std::string& name) { PlayScrollAreaSound(*this, name); }),
      RunTimeMilliseconds([] { return NowMilliseconds(); }),
      upArrow_(CreateStateSpriteCache(ArrowImageCollection, UpArrowImage)),
      downArrow_(CreateStateSpriteCache(ArrowImageCollection, DownArrowImage)) {}

// An area can be destroyed without Removed having been called, so its handlers are taken off the
// collection here as well.
ScrollAreaControl::~ScrollAreaControl() { DropSubscriptions(); }

void ScrollAreaControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    CheckScrollbarPlacement(*this);
    // The layout may have named other arrow images.
    upArrow_ = CreateStateSpriteCache(ArrowImageCollection, UpArrowImage);
    downArrow_ = CreateStateSpriteCache(ArrowImageCollection, DownArrowImage);
    // The cast matches only the exact type const SoundSetTables*; an argument of another type is
    // passed over and SoundContext keeps its value. The pointer is stored without ownership, so
    // the tables must outlive their use here.
    if (const std::any* context = args.Find(std::string(SoundContextArgument)))
        if (const auto* tables = std::any_cast<const SoundSetTables*>(context)) SoundContext = *tables;
}

// Asks the same computation as ComputeGeometry instead of using ScrollbarWidth directly, so that
// child placement and hit tests agree with the drawn bar.
int32_t ScrollAreaControl::ButtonSize() const {
    const UiRect r = RenderBounds();
    return ComputeScrollBarParts(r.Width, r.Height, ScrollbarWidth, ContentHeight, MinimumThumbSize).ButtonLength;
}

// In a height of 100, content of 300 gives -200, while content of 60 gives 0 because there is
// nothing to scroll.
float ScrollAreaControl::LowestOffset() const { return static_cast<float>(std::min(Bounds.Height - ContentHeight, 0)); }

// When the offset changes, the content moves under a pointer that may be standing still. Sending
// the last mouse move again lets the hover state follow.
void ScrollAreaControl::SetCurrent(float value) {
    const float old = CurrentOffset;
    CurrentOffset = value;
    if (old != value) WidgetRoot::Instance().ResendLastMouseMove();
}

// A smooth scroll sets only the target; UpdateSmoothScroll moves the drawn offset during the
// following draws.
void ScrollAreaControl::SetOffset(float value, bool smooth) {
    TargetOffset = value;
    if (!smooth) SetCurrent(value);
}

// Positive steps move toward the top. They add to TargetOffset, not to the drawn offset, so quick
// wheel turns add up while the easing is still behind.
void ScrollAreaControl::ScrollBy(float steps, bool smooth) {
    float target = TargetOffset + steps * ScrollAreaScrollSpeed();
    // The order of the two limits matters. With height 100 and content 300 the range is -200 to 0;
    // with content 60 the first limit gives 40 and the second brings it back to 0.
    target = std::max(target, static_cast<float>(Bounds.Height - ContentHeight));
    target = std::min(target, 0.0f);
    SetOffset(target, smooth);
}

// Any alignment other than AlignTop rests short content on the lower edge: height 100 and content
// 60 give the offset 40. Content taller than the area starts at 0 in both cases.
void ScrollAreaControl::ScrollToTop(bool smooth) {
    const int32_t gap = Bounds.Height - ContentHeight;
    SetOffset(Alignment == AlignTop ? 0.0f : static_cast<float>(std::max(gap, 0)), smooth);
}

// For long content both alignments give the same negative gap. They differ only for short content,
// which AlignTop keeps at 0 and the others push down by the free height.
void ScrollAreaControl::ScrollToBottom(bool smooth) {
    const int32_t gap = Bounds.Height - ContentHeight;
    SetOffset(static_cast<float>(Alignment == AlignTop ? std::min(gap, 0) : gap), smooth);
}

// Judged by the target, so an area still easing toward its end already counts as being there. The
// exact comparison works because ScrollToBottom and the limit in ScrollBy store the same converted
// integer. Content that fits always counts.
bool ScrollAreaControl::IsAtBottom() const {
    return TargetOffset == static_cast<float>(std::min(Bounds.Height - ContentHeight, 0)) ||
           Bounds.Height >= ContentHeight;
}

// Moves only when the child sticks out. With height 100, spacing 4 and offset 0, a child at 180 of
// height 20 ends at 200, so the offset becomes 100 - 204 = -104. A child at 40 is then above the
// edge, and 4 - 40 = -36 puts it 4 pixels below the top.
void ScrollAreaControl::ScrollToChild(const WidgetNode& child, bool smooth) {
    const float y = static_cast<float>(child.Bounds.Y);
    const float h = static_cast<float>(child.Bounds.Height);
    const float height = static_cast<float>(RenderBounds().Height);
    const float c = CurrentOffset;
    if (c + y + h > height)
        SetOffset(height - (y + h + static_cast<float>(ItemSpacing)), smooth);
    else if (c + y < 0)
        SetOffset(static_cast<float>(ItemSpacing) - y, smooth);
}

// The first matching row wins, and no match leaves the offset alone. Two empty keys are equal, so
// an empty item finds the first row without a key.
void ScrollAreaControl::ScrollToItem(const ListRowKey& item, bool smooth) {
    for (const std::shared_ptr<WidgetNode>& child : Children())
        if (const ListRowControl* row = TypeCast<ListRowControl>(child.get()); row != nullptr && row->Key == item) {
            ScrollToChild(*row, smooth);
            return;
        }
}

void ScrollAreaControl::ScrollToSelectedRow() {
    for (const std::shared_ptr<WidgetNode>& child : Children()) {
        const ListRowControl* row = TypeCast<ListRowControl>(child.get());
        if (row == nullptr) continue;
        // Rows are asked in child order and the search ends at the first selected one, so a row
        // without a check throws only when it is reached.
        if (!row->SelectedCheck)
            throw NullReferenceError(fmt::format("The list row {} has no selected check.", row->Label()));
        if (row->SelectedCheck()) {
            ScrollToChild(*row, false);
            return;
        }
    }
}

// Runs once per DrawPassA. A stored time of 0 means there was no earlier step, so that call only
// records the time and the first real step has an interval to measure.
void ScrollAreaControl::UpdateSmoothScroll() {
    const int64_t now = RunTimeMilliseconds();
    if (lastSmoothStep_ != 0) {
        const float gap = TargetOffset - CurrentOffset;
        if (std::fabs(gap) > 1.0f) {
            const float elapsed = static_cast<float>(now - lastSmoothStep_);
            // The rate is the share of the gap covered in 40 milliseconds: a gap of 100 at rate
            // 0.5 after 16 milliseconds moves 100 * 0.5 * 16 / 40 = 20 pixels. The lower limit
            // keeps a rate of 0 from stopping the scroll.
            const float rate = std::clamp(SmoothScrollRate, 0.1f, 1.0f);
            // The gap is above 1, so the step always moves the offset.
            CurrentOffset += gap * rate * elapsed / 40.0f;
            WidgetRoot::Instance().ResendLastMouseMove();
        } else {
            // Within one pixel the offset snaps to the target; steps proportional to the gap would
            // only creep closer.
            SetCurrent(TargetOffset);
        }
    }
    lastSmoothStep_ = now;
}

// Children.

void ScrollAreaControl::AddChild(std::shared_ptr<WidgetNode> child) {
    if (child == nullptr) throw NullReferenceError(fmt::format("A null child was added to the widget {}.", Label()));
    if (Layout == nullptr) throw NullReferenceError(fmt::format("The scroll area {} has no layout.", Label()));
    // The layout places the child before it joins Children(), so PlaceChild still sees the list
    // without it.
    Layout->PlaceChild(*child);
    WidgetNode::AddChild(std::move(child));
}

void ScrollAreaControl::RemoveChild(WidgetNode* child) {
    WidgetNode::RemoveChild(child);
    if (Layout == nullptr) throw NullReferenceError(fmt::format("The scroll area {} has no layout.", Label()));
    Layout->Reflow();
    // Scrolling by 0 steps only applies the limits again. With height 100, a target of -200
    // becomes -150 when the content shrinks from 300 to 250.
    ScrollBy(0, false);
}

void ScrollAreaControl::RemoveChildren() {
    // The height must be 0 before the ScrollBy below, which then returns the offset to 0 whatever
    // it was.
    ContentHeight = 0;
    WidgetNode::RemoveChildren();
    ScrollBy(0, false);
}

void ScrollAreaControl::ReplaceChild(WidgetNode& oldChild, std::shared_ptr<WidgetNode> newChild) {
    const std::vector<std::shared_ptr<WidgetNode>>& children = Children();
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const std::shared_ptr<WidgetNode>& c) { return c.get() == &oldChild; });
    if (it == children.end())
        throw IndexOutOfRangeError(
            fmt::format("The widget {} to replace is not a child of the scroll area {}.", oldChild.Label(), Label()));
    if (newChild == nullptr)
        throw NullReferenceError(fmt::format("A null child was put into the scroll area {}.", Label()));
    // Both widgets are checked before anything changes, so an unknown old child or a null new one
    // leaves the list as it was.
    const std::size_t index = static_cast<std::size_t>(it - children.begin());
    // Kept alive until it has left the list.
    std::shared_ptr<WidgetNode> old = *it;
    old->Removed();
    ReplaceChildAt(index, std::move(newChild));
    if (Layout == nullptr) throw NullReferenceError(fmt::format("The scroll area {} has no layout.", Label()));
    Layout->Reflow();
    ScrollBy(0, false);
}

// The handlers come off first because DropSubscriptions needs bound_ to find the collection. The
// removed_ flag stops a Bind still waiting in the queue from filling an area that others keep
// alive.
void ScrollAreaControl::Removed() {
    DropSubscriptions();
    bound_.reset();
    removed_ = true;
    WidgetNode::Removed();
}

// Drawing.

void ScrollAreaControl::ComputeGeometry() {
    CheckScrollbarPlacement(*this);
    const UiRect r = RenderBounds();
    const ScrollBarParts parts =
        ComputeScrollBarParts(r.Width, r.Height, ScrollbarWidth, ContentHeight, MinimumThumbSize);
    const int32_t b = parts.ButtonLength;
    const int32_t t = parts.TrackLength;
    const int32_t l = parts.ThumbLength;
    // A thumb length of 0 is how ComputeScrollBarParts reports no thumb; DrawScrollBar then shows
    // both buttons disabled.
    thumbHidden_ = l == 0;
    // The thumb starts below the upper button and moves through the free track in proportion to
    // the offset. With height 200, content 600 and 120 free pixels, an offset of -200 gives -200 *
    // 120 / -400 = 60. Equal heights are left out because they would divide by zero.
    int32_t thumbY = r.Y + b;
    if (l > 0 && ContentHeight != r.Height)
        thumbY += SaturatingCast<int32_t>(CurrentOffset * static_cast<float>(t - l) /
                                          static_cast<float>(r.Height - ContentHeight));
    if (ScrollbarPlacement == ScrollbarNone) {
        backgroundRect_ = IntRect(r.X, r.Y, std::max(r.Width + 1, 0), std::max(r.Height, 0));
        return;
    }
    const int32_t bx = ScrollbarPlacement == ScrollbarRight ? r.X + r.Width - b : r.X;
    // The background takes the side the bar leaves free and is one pixel wider than that space;
    // with the bar on the right, the two overlap by that pixel.
    const int32_t backgroundX = ScrollbarPlacement == ScrollbarRight ? r.X : r.X + b;
    backgroundRect_ = IntRect(backgroundX, r.Y, std::max(r.Width - b + 1, 0), std::max(r.Height, 0));
    upRect_ = IntRect(bx, r.Y, b, b);
    downRect_ = IntRect(bx, r.Y + r.Height - b, b, b);
    // The track overlaps each button by one pixel.
    trackRect_ = IntRect(bx, r.Y + std::max(b, 1) - 1, b, b > 0 ? t + 2 : t);
    thumbRect_ = IntRect(bx, thumbY, b, l);
}

void ScrollAreaControl::DrawArrow(StateSpriteCache& cache, const IntRect& rect, bool disabled, bool pressed,
                                  bool hover) {
    const std::shared_ptr<const SpriteFrame>& sprite =
        cache.Get(WidgetStateKey::Create(disabled, pressed, hover, false, false));
    if (sprite == nullptr)
        throw NullReferenceError(
            fmt::format("The scroll area {} has no arrow image in {}.", Label(), ArrowImageCollection));
    // A pressed arrow moves right and down by PressShift, but a disabled one stays in place even
    // while held.
    const int32_t shift = pressed && !disabled ? std::max(PressShift, 0) : 0;
    const int32_t sw = SaturatingCast<int32_t>(sprite->Size().X);
    const int32_t sh = SaturatingCast<int32_t>(sprite->Size().Y);
    // The image is centred: 11 pixels in a button of 20 start at 4. An image larger than the
    // button starts at the button's corner instead of before it.
    DrawSpriteAt(*sprite, static_cast<float>(rect.X + std::max(rect.Width - sw, 0) / 2 + shift),
                 static_cast<float>(rect.Y + std::max(rect.Height - sh, 0) / 2 + shift));
}

void ScrollAreaControl::DrawScrollBar() {
    const WidgetRoot& root = WidgetRoot::Instance();
    const bool pointerOver = root.Hovered() == this;
    const Int2Pair pointer = root.LastMousePosition();
    // The rectangle test alone is not enough, since another widget may cover the bar; the area
    // must also be the hovered widget.
    auto hovered = [&](const IntRect& rect) { return pointerOver && rect.Contains(pointer); };
    const float lowest = static_cast<float>(Bounds.Height - ContentHeight);
    // Kept in members because PressParts reads them later to choose between the press and the
    // refused sound.
    upDisabled_ = thumbHidden_ || CurrentOffset >= 0;
    downDisabled_ = thumbHidden_ || CurrentOffset <= lowest;
    const bool upHover = hovered(upRect_);
    const bool downHover = hovered(downRect_);
    const bool thumbHover = hovered(thumbRect_);
    DrawPanel(TrackPanelName, trackRect_);
    DrawStatePanel(ButtonPanelName, upRect_, upDisabled_, upPressed_, upHover, false);
    DrawStatePanel(ButtonPanelName, downRect_, downDisabled_, downPressed_, downHover, false);
    if (!thumbHidden_)
        DrawStatePanel(ButtonPanelName, thumbRect_, false, HasMouseFocus() && thumbHover, thumbHover, false);
    DrawArrow(upArrow_, upRect_, upDisabled_, upPressed_, upHover);
    DrawArrow(downArrow_, downRect_, downDisabled_, downPressed_, downHover);
}

// The order is fixed: the easing sets CurrentOffset, the geometry places the thumb from it, and
// the drawing uses the resulting rectangles.
void ScrollAreaControl::DrawPassA() {
    UpdateSmoothScroll();
    ComputeGeometry();
    DrawPanel(BackgroundPanelName, backgroundRect_);
    if (ScrollbarPlacement != ScrollbarNone) DrawScrollBar();
}

// The inset stops at half of each side, so a large one makes the clip empty, not inverted: an
// inset of 10 on a width of 12 becomes 6 from each edge and leaves width 0.
IntRect ScrollAreaControl::ChildClipRect() const {
    const IntRect& bg = backgroundRect_;
    const int32_t inset = std::max(ContentInset, 0);
    const int32_t ix = std::min(inset, bg.Width / 2);
    const int32_t iy = std::min(inset, bg.Height / 2);
    return IntRect::FromEdges(bg.X + ix, bg.Y + iy, bg.Right() - ix, bg.Bottom() - iy);
}

// Both passes share this walk; the member pointer says which outer draw each child gets.
void ScrollAreaControl::DrawChildren(void (WidgetNode::*walk)()) {
    const IntRect clip = ChildClipRect();
    const Int2Pair origin = ChildOrigin();
    // Child bounds are relative to ChildOrigin, so the clip is moved into the same space. A clip
    // at Y 100 with an origin at -150 gives 250, and children ending above that are skipped.
    const IntRect visible(clip.X - origin.X, clip.Y - origin.Y, clip.Width, clip.Height);
    // A copy: a child's draw may change the list.
    const std::vector<std::shared_ptr<WidgetNode>> children = Children();
    UiDrawTarget& target = UiDrawTarget::Current();
    target.BeginClip(clip);
    // The destructor ends the clip also when a child's draw throws, so the clip does not stay on
    // the shared draw target.
    struct EndClip {
        UiDrawTarget& target;
        ~EndClip() { target.EndClip(); }
    } end{target};
    for (const std::shared_ptr<WidgetNode>& child : children)
        if (child->Bounds.IntersectsWith(visible)) ((*child).*walk)();
}

// DrawPassA must come before the children, because it settles the offset that places them and the
// background rectangle that clips them. The second pass reuses that rectangle.
void ScrollAreaControl::DrawPassAOuter() {
    if (!IsShown()) return;
    DrawPassA();
    DrawChildren(&WidgetNode::DrawPassAOuter);
}

void ScrollAreaControl::DrawPassBOuter() {
    if (!IsShown()) return;
    DrawPassB();
    DrawChildren(&WidgetNode::DrawPassBOuter);
}

Int2Pair ScrollAreaControl::ChildOrigin() const {
    const Int2Pair origin = RenderOrigin();
    // A bar on the left pushes the children right by its width; a bar on the right takes its space
    // from the far side and needs no shift.
    const int32_t shift = ScrollbarPlacement == ScrollbarLeft ? ButtonSize() : 0;
    return {origin.X + shift, origin.Y + SaturatingCast<int32_t>(CurrentOffset)};
}

bool ScrollAreaControl::HitTest(Int2Pair point) const { return EventBounds().Contains(point); }

// A held button scrolls one step each tick without easing. ScrollBy holds the result in range, so
// holding a button at either end changes nothing.
void ScrollAreaControl::Tick() {
    if (upPressed_) ScrollBy(1, false);
    if (downPressed_) ScrollBy(-1, false);
}

// Pointer input.

void ScrollAreaControl::ClearPointerState() noexcept {
    upPressed_ = downPressed_ = thumbHeld_ = false;
    CancelDragCandidate();
}

// The state is cleared before the focus goes, so that no button keeps scrolling in Tick once the
// pointer is released.
bool ScrollAreaControl::YieldMouseFocus(const PointerInput& input) {
    ClearPointerState();
    return WidgetNode::YieldMouseFocus(input);
}

// The strip is the area without the bar's column, so a press on the bar goes to PressParts and not
// to a content drag.
bool ScrollAreaControl::IsInContentStrip(Int2Pair point) const {
    const UiRect r = RenderBounds();
    if (!r.Contains(point)) return false;
    switch (ScrollbarPlacement) {
    case ScrollbarNone: return true;
    case ScrollbarLeft: return point.X >= r.X + ButtonSize();
    case ScrollbarRight: return point.X < r.X + r.Width - ButtonSize();
    default: return false;
    }
}

bool ScrollAreaControl::BeginDragCandidate(const PointerInput& input) {
    CancelDragCandidate();
    const UiRect r = RenderBounds();
    // Content that fits has nothing to drag, and the refusal lets HandleMouse leave the press
    // unhandled.
    if (!TouchDragScrolling || ContentHeight <= r.Height || !r.Contains(input.Position)) return false;
    if (ScrollbarPlacement != ScrollbarNone && !IsInContentStrip(input.Position)) return false;
    dragCandidate_ = true;
    // The start offset and position are kept for the whole drag. TrackDrag measures from them each
    // time, so rounding does not build up from move to move.
    dragStartOffset_ = CurrentOffset;
    dragStartY_ = input.Position.Y;
    return true;
}

bool ScrollAreaControl::TrackDrag(const PointerInput& input) {
    if (!TouchDragScrolling || !dragCandidate_) return false;
    // With a threshold of 10 and a start at 200, a move to 205 does nothing and one to 189 starts
    // the drag. Once started it stays a drag, even when the pointer returns near its start.
    dragging_ = dragging_ || std::abs(input.Position.Y - dragStartY_) >= std::max(DragThreshold, 0);
    if (!dragging_) return false;
    // When the focus is refused the candidate stays, so the next move can try again.
    if (!TakeMouseFocus(input)) {
        dragging_ = false;
        return false;
    }
    const float lowest = static_cast<float>(std::min(RenderBounds().Height - ContentHeight, 0));
    const float offset =
        std::clamp(dragStartOffset_ + static_cast<float>(input.Position.Y - dragStartY_), lowest, 0.0f);
    // The target is set along with the drawn offset; otherwise the smooth scroll would pull the
    // content back to the old target.
    TargetOffset = offset;
    SetCurrent(offset);
    return true;
}

void ScrollAreaControl::CancelDragCandidate() noexcept { dragCandidate_ = dragging_ = false; }

void ScrollAreaControl::ThumbDrag(const PointerInput& input) {
    const UiRect r = RenderBounds();
    const ScrollBarParts parts =
        ComputeScrollBarParts(r.Width, r.Height, ScrollbarWidth, ContentHeight, MinimumThumbSize);
    const int32_t free = parts.TrackLength - parts.ThumbLength;
    // A thumb that fills the track cannot move, and the division below needs a free length above
    // 0.
    if (free <= 0) return;
    // Pointer travel is scaled from free track to hidden content. With 400 hidden pixels and 120
    // free ones, moving down by 30 gives -30 * 400 / 120 = -100.
    const int32_t travel = (lastThumbPosition_.Y - input.Position.Y) * (ContentHeight - r.Height);
    const float moved =
        CurrentOffset +
        static_cast<float>(SaturatingCast<int32_t>(static_cast<float>(travel) / static_cast<float>(free)));
    const float lowest = static_cast<float>(std::min(r.Height - ContentHeight, 0));
    const float offset = std::clamp(moved, lowest, 0.0f);
    TargetOffset = offset;
    // The position is recorded only when the offset changed. Moves too small to count therefore
    // add up, and a pointer dragged past the end must come back to the recorded point before the
    // thumb follows again.
    if (offset != CurrentOffset) {
        SetCurrent(offset);
        lastThumbPosition_ = input.Position;
    }
}

// Also runs for moves with the button held, so sliding off a button stops its scrolling and
// sliding back resumes it. The rectangles are those of the last draw.
void ScrollAreaControl::PressParts(const PointerInput& input) {
    upPressed_ = upRect_.Contains(input.Position);
    downPressed_ = downRect_.Contains(input.Position);
    thumbHeld_ = thumbRect_.Contains(input.Position);
    if (thumbHeld_) lastThumbPosition_ = input.Position;
    if (input.Kind != PointerEventKind::Down) return;
    // A press on the bare track makes neither sound. The upper button is judged first, so where
    // both buttons contain the point its state decides.
    if (thumbHeld_ || (upPressed_ && !upDisabled_) || (!upPressed_ && downPressed_ && !downDisabled_))
        PlaySound(PressSoundName);
    else if (upPressed_ || downPressed_)
        PlaySound(RefusedPressSoundName);
}

bool ScrollAreaControl::HandleMouse(const PointerInput& input) {
    // The wheel is handled before the button test, since it needs neither a button nor the focus.
    if (input.Kind == PointerEventKind::Scroll) {
        ScrollBy(static_cast<float>(input.Offset.Y), true);
        return true;
    }
    // The comparison is exact: the left button together with another one is not handled.
    if (input.Buttons != PointerButtons::Left) return false;
    if (TouchDragScrolling && input.Kind == PointerEventKind::Down && IsInContentStrip(input.Position)) {
        // A content press goes to the drag alone; when no drag can begin, it is returned as
        // unhandled without taking the focus.
        if (!BeginDragCandidate(input)) return false;
        if (TakeMouseFocus(input)) return true;
        CancelDragCandidate();
        return false;
    }
    if (TouchDragScrolling && dragCandidate_ && HasMouseFocus()) {
        // Moves below the threshold also count as handled, so that they do not reach PressParts
        // while a drag is pending.
        if (input.Kind == PointerEventKind::Move) {
            TrackDrag(input);
            return true;
        }
        if (input.Kind == PointerEventKind::Up) return YieldMouseFocus(input);
    }
    // Reached by presses on the bar, and by presses anywhere when touch dragging is off. Later
    // events count only while the focus is held.
    if (input.Kind == PointerEventKind::Down && !TakeMouseFocus(input)) return false;
    if (!HasMouseFocus()) return false;
    if (input.Kind == PointerEventKind::Up) return YieldMouseFocus(input);
    if (input.Kind == PointerEventKind::Move && thumbHeld_)
        ThumbDrag(input);
    else
        PressParts(input);
    return upPressed_ || downPressed_ || thumbHeld_;
}

// Collection binding.

std::weak_ptr<ScrollAreaControl> ScrollAreaControl::WeakSelf() {
    // The pointer exists only once a std::shared_ptr owns the area, so binding from a constructor
    // throws here.
    std::weak_ptr<WidgetNode> self = weak_from_this();
    if (self.expired())
        throw InvalidOperationError(fmt::format(
            "The scroll area {} is not held by a std::shared_ptr, so it cannot follow a collection.", Label()));
    return std::static_pointer_cast<ScrollAreaControl>(self.lock());
}

void ScrollAreaControl::Bind(std::shared_ptr<NotifyingItems> collection, MakeItemWidgetFunction makeItemWidget,
                             WidgetMatchesItemFunction widgetMatchesItem, bool stickToBottom) {
    // Set at once, while the rows follow from the queue. A missing owner also shows at once,
    // because WeakSelf runs here and not in the queued work.
    StickToBottom = stickToBottom;
    QueueForNextTick([weak = WeakSelf(), collection = std::move(collection), make = std::move(makeItemWidget),
                      match = std::move(widgetMatchesItem)]() mutable {
        std::shared_ptr<ScrollAreaControl> area = weak.lock();
        if (area != nullptr && !area->removed_)
            area->ApplyBinding(std::move(collection), std::move(make), std::move(match));
    });
}

// Needs bound_ and subscription_ to belong together, so callers run it before they change bound_.
// Repeated calls do nothing, as the ids are dropped at the end.
void ScrollAreaControl::DropSubscriptions() noexcept {
    if (bound_ != nullptr && subscription_ != nullptr) {
        bound_->RemoveItemAdded(subscription_->Added);
        bound_->RemoveItemRemoved(subscription_->Removed);
        bound_->RemoveItemRemovedAt(subscription_->RemovedAt);
        bound_->RemoveItemReplaced(subscription_->Replaced);
        bound_->RemoveRefreshed(subscription_->Refreshed);
    }
    subscription_.reset();
}

void ScrollAreaControl::ApplyBinding(std::shared_ptr<NotifyingItems> collection, MakeItemWidgetFunction makeItemWidget,
                                     WidgetMatchesItemFunction widgetMatchesItem) {
    // The old handlers go while bound_ still names the old collection, and the old rows go before
    // the new items are shown. A null collection ends here, leaving an empty area that follows
    // nothing.
    DropSubscriptions();
    makeItemWidget_ = std::move(makeItemWidget);
    widgetMatchesItem_ = std::move(widgetMatchesItem);
    RemoveChildren();
    bound_ = std::move(collection);
    if (bound_ == nullptr) return;
    for (const std::any& item : bound_->ObservedItems()) AddItemWidget(item);

    // Each handler only queues: collections change on any thread, the
    // children only on the game thread. The queued work holds the area
    // weakly and is dropped once the sender is no longer the bound one.
    const std::weak_ptr<ScrollAreaControl> weak = WeakSelf();
    auto queue = [weak](NotifyingItems& sender, auto apply) {
        // The sender's address is kept only to be compared with bound_ and is not dereferenced, so
        // it may outlive the collection.
        QueueForNextTick([weak, sender = &sender, apply = std::move(apply)] {
            std::shared_ptr<ScrollAreaControl> area = weak.lock();
            if (area != nullptr && area->bound_.get() == sender) apply(*area);
        });
    };
    auto subscription = std::make_unique<Subscription>();
    subscription->Added = bound_->AddItemAdded([queue](NotifyingItems& sender, const std::any& item) {
        queue(sender, [item](ScrollAreaControl& area) { area.AddItemWidget(item); });
    });
    subscription->Removed = bound_->AddItemRemoved([queue](NotifyingItems& sender, const std::any& item) {
        queue(sender, [item](ScrollAreaControl& area) { area.ApplyItemRemoved(item); });
    });
    subscription->RemovedAt = bound_->AddItemRemovedAt([queue](NotifyingItems& sender, int32_t index) {
        queue(sender, [index](ScrollAreaControl& area) { area.ApplyItemRemovedAt(index); });
    });
    subscription->Replaced =
        bound_->AddItemReplaced([queue](NotifyingItems& sender, const std::any& oldItem, const std::any& newItem) {
            queue(sender, [oldItem, newItem](ScrollAreaControl& area) { area.ApplyItemReplaced(oldItem, newItem); });
        });
    // A reset shows the items as they were when it was raised: the changes
    // made after it are queued behind it and come on their own, and would
    // show twice if the reset read the collection as it is when it runs.
    subscription->Refreshed = bound_->AddRefreshed([queue](NotifyingItems& sender) {
        queue(sender, [items = sender.ObservedItems()](ScrollAreaControl& area) { area.ApplyReset(items); });
    });
    subscription_ = std::move(subscription);
}

// Without a maker the items are ignored. A maker that returns null makes AddChild throw.
void ScrollAreaControl::AddItemWidget(const std::any& item) {
    if (!makeItemWidget_) return;
    std::shared_ptr<WidgetNode> widget = makeItemWidget_(item);
    if (!StickToBottom) {
        AddChild(std::move(widget));
        return;
    }
    // Asked before the child is added, while the answer still concerns the old content. A user who
    // has scrolled up is left where they are.
    const bool atBottom = IsAtBottom();
    AddChild(std::move(widget));
    if (atBottom) ScrollToBottom(false);
}

// Returns the first child the callback accepts, or -1. Children added by other means are offered
// to the callback too, so it must cope with them.
int32_t ScrollAreaControl::FindItemChild(const std::any& item) const {
    if (!widgetMatchesItem_)
        throw NullReferenceError(fmt::format("The scroll area {} has no WidgetMatchesItem callback.", Label()));
    const std::vector<std::shared_ptr<WidgetNode>>& children = Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (widgetMatchesItem_(*children[i], item)) return static_cast<int32_t>(i);
    return -1;
}

// Removes one child at most, so of several rows matching equal items only the first goes. An item
// without a row is passed over.
void ScrollAreaControl::ApplyItemRemoved(const std::any& item) {
    const int32_t index = FindItemChild(item);
    if (index >= 0) RemoveChild(Children()[static_cast<std::size_t>(index)].get());
}

// The collection's index is used directly on the children, which fits only while they stand in the
// collection's order, one for each item. An index outside the list is ignored.
void ScrollAreaControl::ApplyItemRemovedAt(int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < Children().size())
        RemoveChild(Children()[static_cast<std::size_t>(index)].get());
}

void ScrollAreaControl::ApplyItemReplaced(const std::any& oldItem, const std::any& newItem) {
    if (!makeItemWidget_)
        throw NullReferenceError(fmt::format("The scroll area {} has no MakeItemWidget callback.", Label()));
    // The new widget is made before the old child is touched, so a maker that fails leaves the
    // list unchanged.
    std::shared_ptr<WidgetNode> widget = makeItemWidget_(newItem);
    if (widget == nullptr)
        throw NullReferenceError(fmt::format("The scroll area {} made no widget for a replacing item.", Label()));
    const int32_t index = FindItemChild(oldItem);
    // An old item without a row still gets its replacement shown, at the end of the list.
    if (index < 0) {
        AddChild(std::move(widget));
        return;
    }
    const std::size_t at = static_cast<std::size_t>(index);
    // Holds the old child alive until the call ends, since ReplaceChildAt takes it out of the
    // list.
    std::shared_ptr<WidgetNode> old = Children()[at];
    old->Removed();
    ReplaceChildAt(at, std::move(widget));
    if (Layout == nullptr) throw NullReferenceError(fmt::format("The scroll area {} has no layout.", Label()));
    Layout->Reflow();
}

// Works from the items captured when the event was raised. They pass through AddItemWidget one by
// one, so StickToBottom applies here too.
void ScrollAreaControl::ApplyReset(const std::vector<std::any>& items) {
    RemoveChildren();
    for (const std::any& item : items) AddItemWidget(item);
}

// Built once, on the first call. Members not named here, such as StickToBottom and PlaySound, are
// not part of the type's description and are set from code.
const TypeInfo& ScrollAreaControl::StaticType() {
    using T = ScrollAreaControl;
    static const TypeInfo& info = TypeInfo::Describe<T>("ScrollAreaControl")
                                      .Base<WidgetNode>()
                                      .Field("PressSoundName", &T::PressSoundName)
                                      .Field("RefusedPressSoundName", &T::RefusedPressSoundName)
                                      .Field("BackgroundPanelName", &T::BackgroundPanelName)
                                      .Field("TrackPanelName", &T::TrackPanelName)
                                      .Field("ButtonPanelName", &T::ButtonPanelName)
                                      .Field("ArrowImageCollection", &T::ArrowImageCollection)
                                      .Field("UpArrowImage", &T::UpArrowImage)
                                      .Field("DownArrowImage", &T::DownArrowImage)
                                      .Field("ScrollbarWidth", &T::ScrollbarWidth)
                                      .Field("ContentInset", &T::ContentInset)
                                      .Field("TopBottomSpacing", &T::TopBottomSpacing)
                                      .Field("ItemSpacing", &T::ItemSpacing)
                                      .Field("PressShift", &T::PressShift)
                                      .Field("MinimumThumbSize", &T::MinimumThumbSize)
                                      .Field("Alignment", &T::Alignment)
                                      .Field("ScrollbarPlacement", &T::ScrollbarPlacement)
                                      .Field("CollapseHidden", &T::CollapseHidden)
                                      .Field("TouchDragScrolling", &T::TouchDragScrolling)
                                      .Field("DragThreshold", &T::DragThreshold)
                                      .Field("SmoothScrollRate", &T::SmoothScrollRate)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
