/*
 * Places preview icons on card rectangles in the compact layout and keeps strips of background
 * cells lined up with them. In that layout Tick builds a request from the current screen and
 * ApplyLayout turns it into cardRects_, which the preview reads back through a callback to
 * CardRectsFor. In the other layout OnPreviewChanged rebuilds the strips from the preview's own
 * icon size, spacing and direction. Both routes end in LayoutStrip, which empties a strip before
 * refilling it. Callbacks reach the panel through a weak reference to self_, which Dispose
 * releases.
 */
#include "Veltor.Mods.Common/UI/Palette/PreviewCardsPanel.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Palette/CardIconPreview.h"
#include "Veltor.Mods.Common/UI/Layout/CardAreaLayout.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZone.h"
#include "Veltor.Mods.Common/UI/Layout/ExclusionZones.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutRequest.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutRequestTracker.h"

#include <utility>

namespace Veltor::Common {

namespace PreviewCardsPanelDetail {

// Widens the union by the node and its shown descendants, depth first in
// child order; a hidden node adds nothing and hides its subtree.
void PreviewCardsWiden(std::optional<IntRect>& bounds, const WidgetNode& node) {
    if (!node.IsShown()) return;
    const IntRect own = node.RenderBounds();
    // The first shown node seeds the union, since starting from an empty rectangle could stretch
    // it to the origin. Bounds (10, 10, 20, 20) and (40, 10, 10, 20) give (10, 10, 40, 20).
    bounds = bounds ? IntRect::Union(*bounds, own) : own;
    for (const std::shared_ptr<WidgetNode>& child : node.Children())
        if (child != nullptr) PreviewCardsWiden(bounds, *child);
}

ExclusionZone PreviewCardsZone(const std::optional<IntRect>& bounds) {
    return bounds ? ExclusionZone(*bounds, true) : ExclusionZone();
}

} // namespace PreviewCardsPanelDetail

PreviewCardsPanel::PreviewCardsPanel(WidgetNode& widget, ScreenSource screen)
    : screen_(std::move(screen)), layoutState_(std::make_unique<LayoutRequestTracker>()),
      self_(std::make_shared<PreviewCardsPanel*>(this)) {
    preview_ = &widget.GetByIdOrFail<CardIconPreview>(PreviewId);
    // Every later use of the raw preview_ pointer depends on this reference still locking.
    previewNode_ = widget.GetByIdOrFail(PreviewId).weak_from_this();
    if (WidgetNode* strip = widget.GetById(StripAId)) {
        stripA_ = strip->weak_from_this();
        templateA_ = strip->GetByIdOrFail(CellTemplateId).shared_from_this();
    }
    if (WidgetNode* strip = widget.GetById(StripBId)) {
        stripB_ = strip->weak_from_this();
        templateB_ = strip->GetByIdOrFail(CellTemplateId).shared_from_this();
    }

    // The callbacks hold this token weakly instead of capturing this, so one that runs after the
    // panel has let go of self_ finds nothing to call.
    const std::weak_ptr<PreviewCardsPanel*> weak = self_;
    if (CompactLayoutSwitch::InUse()) {
        // Until a layout has been applied CardRectsFor has no rectangles, so the preview receives
        // an empty list. No change handler is added on this path, because ApplyLayout refreshes
        // the strips itself.
        preview_->SetCardRectSource([weak](int32_t count) {
            const std::shared_ptr<PreviewCardsPanel*> live = weak.lock();
            if (live == nullptr) return std::vector<IntRect>();
            return (*live)->CardRectsFor(count).value_or(std::vector<IntRect>());
        });
        LayoutStrips(0, std::nullopt);
        return;
    }
    // With no strip to fill there is nothing to update when the icon count changes, so no handler
    // is registered.
    if (templateA_ == nullptr && templateB_ == nullptr) return;
    previewChanged_ = preview_->AddPreviewChanged([weak](int32_t previous, int32_t count) {
        if (const std::shared_ptr<PreviewCardsPanel*> live = weak.lock()) (*live)->OnPreviewChanged(previous, count);
    });
    // A count of 0 just empties the strips, which takes the cell templates out of view until there
    // are icons.
    LayoutStrips(0, std::nullopt);
}

PreviewCardsPanel::~PreviewCardsPanel() = default;

void PreviewCardsPanel::Dispose(bool disposing) {
    if (!disposing) return;
    // The preview may outlive the panel: it must not call into it after.
    if (previewChanged_ && previewNode_.lock() != nullptr) preview_->RemovePreviewChanged(*previewChanged_);
    previewChanged_.reset();
    // A rectangle source may still be installed in the preview; with the token gone it returns an
    // empty list.
    self_.reset();
}

void PreviewCardsPanel::Tick() {
    if (!CompactLayoutSwitch::InUse() || previewNode_.lock() == nullptr) return;
    const CurrentScreen screen = screen_ ? screen_() : CurrentScreen::Read();
    using PreviewCardsPanelDetail::PreviewCardsZone;
    const ExclusionZones zones(PreviewCardsZone(UnionBoundsOfTwo()), PreviewCardsZone(VisibleBounds(MenuButtonsId)),
                               PreviewCardsZone(VisibleBounds(MiniMapId)),
                               PreviewCardsZone(VisibleBounds(StatusBarId)));
    const LayoutRequest request(screen.WindowSize, screen.Geometry, preview_->PreviewIconCount(), zones);
    // ApplyLayout rebuilds the preview and every strip cell, so it runs for a changed request and
    // not on each tick.
    TryApplyLayoutRequest(*layoutState_, request, [this](const LayoutRequest& changed) { ApplyLayout(changed); });
}

void PreviewCardsPanel::ApplyLayout(const LayoutRequest& request) {
    ++layoutCount_;
    const CardAreaLayout layout =
        CardAreaLayout::CardRectFor(true, request.Geometry(), request.Value(), request.Zones());
    // An empty or incomplete layout counts as none, so icons are never placed on just part of the
    // cards.
    if (!layout.Tiles().empty() && layout.IsComplete())
        cardRects_ = layout.Tiles();
    else
        cardRects_.reset();
    if (previewNode_.lock() == nullptr) return;
    if (cardRects_) {
        const std::weak_ptr<PreviewCardsPanel*> weak = self_;
        preview_->SetCardRectSource([weak](int32_t count) {
            const std::shared_ptr<PreviewCardsPanel*> live = weak.lock();
            if (live == nullptr) return std::vector<IntRect>();
            return (*live)->CardRectsFor(count).value_or(std::vector<IntRect>());
        });
    } else {
        preview_->SetCardRectSource(nullptr);
    }
    // cardRects_ and the source have to be settled before this call, so that the rebuild works
    // from the new rectangles.
    preview_->RebuildPreview();
    // The count is read again because the rebuild may change it. If 5 rectangles now face 6 icons,
    // the strips fall back to the preview's row or column with 6 cells.
    const int32_t count = preview_->PreviewIconCount();
    if (cardRects_ && static_cast<int64_t>(cardRects_->size()) == count)
        LayoutStrips(count, cardRects_);
    else
        LayoutStrips(count, std::nullopt);
}

// The match is exact: 5 stored rectangles answer a count of 5, while 4 or 6 gets none instead of a
// shortened or padded list.
std::optional<std::vector<IntRect>> PreviewCardsPanel::CardRectsFor(int32_t count) const {
    if (cardRects_ && static_cast<int64_t>(cardRects_->size()) == count) return cardRects_;
    return std::nullopt;
}

void PreviewCardsPanel::OnPreviewChanged(int32_t previousCount, int32_t newCount) {
    (void)previousCount;
    LayoutStrips(newCount, std::nullopt);
}

void PreviewCardsPanel::LayoutStrips(int32_t count, const std::optional<std::vector<IntRect>>& rects) {
    // The locked pointer keeps the strip alive while its children are replaced.
    const std::shared_ptr<WidgetNode> a = stripA_.lock();
    LayoutStrip(a.get(), templateA_.get(), count, rects);
    const std::shared_ptr<WidgetNode> b = stripB_.lock();
    LayoutStrip(b.get(), templateB_.get(), count, rects);
}

void PreviewCardsPanel::LayoutStrip(WidgetNode* strip, const WidgetNode* cellTemplate, int32_t count,
                                    const std::optional<std::vector<IntRect>>& rects) {
    if (strip == nullptr || cellTemplate == nullptr) return;
    // Emptying comes before the count test, so a count of 0 clears cells left from an earlier
    // layout.
    strip->RemoveChildren();
    if (count < 1 || previewNode_.lock() == nullptr) return;
    const Int2Pair size = preview_->PreviewIconSize();
    const int32_t spacing = preview_->PreviewIconSpacing();
    const bool horizontal = preview_->PreviewHorizontal();
    // This size check is what makes indexing rects by i below valid.
    const bool onCards = rects && static_cast<int64_t>(rects->size()) == count;
    // Card rectangles are in screen coordinates while a cell's Bounds are relative to its strip,
    // so the strip's origin is subtracted below.
    const Int2Pair origin = strip->RenderOrigin();
    for (int32_t i = 0; i < count; ++i) {
        std::shared_ptr<WidgetNode> cell = cellTemplate->Clone();
        if (onCards) {
            const IntRect& card = (*rects)[static_cast<std::size_t>(i)];
            // Centres an icon-sized box on the card; the template's own offset is then added to
            // it. For a card at X 100 of width 64, an icon 48 wide, a strip origin of 20 and a
            // template X of 2, boxX is 108 and the cell's X is 2 + 108 - 20 = 90.
            const int32_t boxX = card.X + (card.Width - size.X) / 2;
            const int32_t boxY = card.Y + (card.Height - size.Y) / 2;
            cell->Bounds = IntRect(cellTemplate->Bounds.X + boxX - origin.X, cellTemplate->Bounds.Y + boxY - origin.Y,
                                   cellTemplate->Bounds.Width, cellTemplate->Bounds.Height);
        } else if (horizontal) {
            // The clone starts at the template's position, so the shift is a whole number of icon
            // steps: with icons 48 wide and a spacing of 4, the cell at i = 2 moves by 104.
            cell->Bounds.X += i * (spacing + size.X);
        } else {
            cell->Bounds.Y += i * (size.Y + spacing);
        }
        strip->AddChild(std::move(cell));
    }
}

std::optional<IntRect> PreviewCardsPanel::VisibleBounds(std::string_view id) {
    const WidgetNode* node = WidgetRoot::Instance().Root().GetById(id);
    if (node == nullptr || !node->IsShown()) return std::nullopt;
    // These are the node's own bounds; unlike UnionBounds, children reaching outside it are not
    // counted.
    return node->RenderBounds();
}

std::optional<IntRect> PreviewCardsPanel::UnionBoundsOfTwo() {
    ContainerWidget& root = WidgetRoot::Instance().Root();
    // The first control decides: while it is missing or hidden the result is none, even if the
    // second is shown.
    return UnionBounds(root.GetById(SideBarId), root.GetById(SideBarTabsId));
}

std::optional<IntRect> PreviewCardsPanel::UnionBounds(const WidgetNode* first, const WidgetNode* second) {
    if (first == nullptr || !first->IsShown()) return std::nullopt;
    std::optional<IntRect> bounds;
    PreviewCardsPanelDetail::PreviewCardsWiden(bounds, *first);
    // A hidden second control needs no test here, because PreviewCardsWiden leaves the bounds
    // untouched for it.
    if (second != nullptr) PreviewCardsPanelDetail::PreviewCardsWiden(bounds, *second);
    return bounds;
}

std::optional<IntRect> PreviewCardsPanel::UnionBoundsOfList(const WidgetNode* first,
                                                            std::span<const WidgetNode* const> list) {
    if (list.size() <= 1) return UnionBounds(first, list.empty() ? nullptr : list.front());
    if (first == nullptr || !first->IsShown()) return std::nullopt;
    std::optional<IntRect> bounds;
    PreviewCardsPanelDetail::PreviewCardsWiden(bounds, *first);
    // Null entries are skipped and hidden ones add nothing, so the result never shrinks below the
    // bounds of first.
    for (const WidgetNode* element : list)
        if (element != nullptr) PreviewCardsPanelDetail::PreviewCardsWiden(bounds, *element);
    return bounds;
}

const TypeInfo& PreviewCardsPanel::StaticType() {
    // Creation by name passes the widget alone, so screen_ stays empty and Tick uses
    // CurrentScreen::Read.
    static const TypeInfo& info = TypeInfo::Describe<PreviewCardsPanel>("PreviewCardsPanel")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &PreviewCardsPanel::Create);
    return info;
}

} // namespace Veltor::Common
