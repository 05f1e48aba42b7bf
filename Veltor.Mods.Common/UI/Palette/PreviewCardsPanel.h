#pragma once

// Arranges the icons of a preview control and up to two strips of cells
// behind them. In the compact layout the icons sit on cards: every tick the
// panel describes the screen, the icon count and the areas the cards keep
// clear of (the union of two named controls and three more named
// controls, each while shown) and, when that description changed, asks the
// card layout for one rectangle per icon, rebuilds the preview on them and
// puts one strip cell behind each card. Otherwise the preview keeps its own
// row or column and the strips copy it whenever the icon count changes.
//
// A missing preview control is the widget's lookup error; the strips are
// optional, but a strip without its cell template is a lookup error too.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class CardIconPreview;
class LayoutRequest;
class LayoutRequestTracker;
struct CurrentScreen;

class PreviewCardsPanel final : public WidgetLogic {
public:
    static constexpr std::string_view PreviewId = "PREVIEW";
    static constexpr std::string_view StripAId = "CARD_CELLS_A";
    static constexpr std::string_view StripBId = "CARD_CELLS_B";
    static constexpr std::string_view CellTemplateId = "BUTTON_TEMPLATE";
    // The controls whose areas the cards keep clear of: the union of the
    // first two, then each of the other three.
    static constexpr std::string_view SideBarId = "SIDE_BAR";
    static constexpr std::string_view SideBarTabsId = "SIDE_BAR_TABS";
    static constexpr std::string_view MenuButtonsId = "MENU_BUTTONS";
    static constexpr std::string_view MiniMapId = "MINI_MAP";
    static constexpr std::string_view StatusBarId = "STATUS_BAR";

    using ScreenSource = std::function<CurrentScreen()>;

    // The screen comes from the renderer (CurrentScreen::Read) unless a
    // source is given.
    explicit PreviewCardsPanel(WidgetNode& widget, ScreenSource screen = {});
    ~PreviewCardsPanel() override;
    static std::unique_ptr<PreviewCardsPanel> Create(WidgetNode& widget) {
        return std::make_unique<PreviewCardsPanel>(widget);
    }

    using WidgetLogic::Dispose;
    // Only in the compact layout.
    void Tick() override;
    void ApplyLayout(const LayoutRequest& request);
    // The last applied card rectangles when they are count many; none
    // otherwise.
    std::optional<std::vector<IntRect>> CardRectsFor(int32_t count) const;
    void OnPreviewChanged(int32_t previousCount, int32_t newCount);
    // Empties the strip and, for a count above 0, adds count clones of the
    // template: behind the cards when rects holds count rectangles, else in
    // the preview's row or column. Nothing for no strip.
    void LayoutStrip(WidgetNode* strip, const WidgetNode* cellTemplate, int32_t count,
                     const std::optional<std::vector<IntRect>>& rects);
    const std::optional<std::vector<IntRect>>& CardRects() const noexcept { return cardRects_; }
    // How many times the card layout ran.
    int32_t LayoutCount() const noexcept { return layoutCount_; }

    // The screen bounds of the control of that id under the user-interface
    // root while it is shown; none otherwise.
    static std::optional<IntRect> VisibleBounds(std::string_view id);
    static std::optional<IntRect> UnionBoundsOfTwo();
    // None when first is none or hidden; otherwise first's bounds widened
    // by its shown descendants, then by second and its shown descendants
    // when second is shown. A hidden control hides its subtree.
    static std::optional<IntRect> UnionBounds(const WidgetNode* first, const WidgetNode* second);
    // With more than one element: first's bounds (none when first is none
    // or hidden) widened by each shown element and its shown descendants;
    // otherwise UnionBounds of first and the one element, or none.
    static std::optional<IntRect> UnionBoundsOfList(const WidgetNode* first, std::span<const WidgetNode* const> list);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    void LayoutStrips(int32_t count, const std::optional<std::vector<IntRect>>& rects);

    ScreenSource screen_;
    std::weak_ptr<WidgetNode> previewNode_;
    CardIconPreview* preview_ = nullptr;
    std::weak_ptr<WidgetNode> stripA_;
    std::weak_ptr<WidgetNode> stripB_;
    // Held here: emptying a strip would drop its template otherwise.
    std::shared_ptr<WidgetNode> templateA_;
    std::shared_ptr<WidgetNode> templateB_;
    std::unique_ptr<LayoutRequestTracker> layoutState_;
    std::optional<std::vector<IntRect>> cardRects_;
    std::shared_ptr<PreviewCardsPanel*> self_;
    std::optional<EventHandlerId> previewChanged_;
    int32_t layoutCount_ = 0;
};

} // namespace Veltor::Common
