/*
 * Opens a panel under a button, closes it again and draws the button's arrow and separator.
 * ShowRows loads the template, fills it with rows from the factories, fixes its height and hands
 * it to AttachPanel, which places a catcher and then the panel in a container elsewhere in the
 * tree. Choosing a row, pressing the catcher, Escape, and hiding or removing the button all end in
 * RemovePanel. The fields panel_, catcher_ and container_ describe the open panel and are set and
 * cleared together. When the compact layout is in use, sizes are computed from the screen metrics
 * before the panel is placed.
 */
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/SymbolicExpression.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickCatcherControl.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/LayoutMath.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// The screen the panels are laid out on, in interface pixels.
Int2Pair DropDownScreenSize() { return WidgetRoot::Instance().LayoutWindowSize(); }

DisplayMetrics DropDownScreenMetrics() { return DisplayState::Current(DropDownScreenSize()); }

// A minimum width of 0 units marks the style as unset, and then the whole default style is used,
// not just its width.
const OptionPanelStyle& DropDownLayoutStyle(const OptionPanelStyle& style) {
    return style.MinimumWidthUnits == 0 ? OptionPanelStyle::Default : style;
}

// The row unit of the responsive layout: max(ceil(scale x 48), 1).
int32_t DropDownRowUnit(const DisplayMetrics& metrics) { return LayoutMath::ScaledSize(metrics.Scale(), 48); }

// Sums and products are formed in 64 bits and saturate here instead of wrapping: 3000000000
// becomes 2147483647.
int32_t DropDownClamp(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The panel's height in the responsive layout: at least two rows (or the
// most it may have, when that is less) and at most that most.
int32_t DropDownPanelHeight(int32_t most, int32_t contentHeight, int32_t rowUnit) {
    // With a row unit of 48 and most = 600, content of 30 gives 96 (two rows), content of 300
    // gives 300 and content of 1000 gives 600. With most = 50 the two-row minimum itself shrinks
    // to 50. The result is at least 1.
    const int32_t m = std::max(most, 1);
    const int32_t twoRows = DropDownClamp(2 * static_cast<int64_t>(std::max(rowUnit, 1)));
    return std::min(m, std::max(1, std::max(contentHeight, std::min(m, twoRows))));
}

// Looks at direct children only and skips null ones. The pointer is borrowed from the parent's
// child list.
WidgetNode* DropDownChild(const WidgetNode& parent, std::string_view id) {
    for (const std::shared_ptr<WidgetNode>& child : parent.Children())
        if (child != nullptr && child->Id == id) return child.get();
    return nullptr;
}

} // namespace

ChoiceButtonControl::ChoiceButtonControl() = default;

ChoiceButtonControl::ChoiceButtonControl(const ChoiceButtonControl& source)
    : ClickableControl(source), ArrowCollection(source.ArrowCollection), ArrowImage(source.ArrowImage),
      SeparatorCollection(source.SeparatorCollection), SeparatorImage(source.SeparatorImage),
      PanelContainerId(source.PanelContainerId) {}

ChoiceButtonControl::~ChoiceButtonControl() {
    // The catcher's handlers hold a raw pointer to this button, so an open panel and its catcher
    // must leave the container before the button is gone. The container is held weakly and may
    // have been destroyed first.
    if (panel_ == nullptr) return;
    if (const std::shared_ptr<WidgetNode> container = container_.lock()) {
        container->RemoveChild(catcher_.get());
        container->RemoveChild(panel_.get());
    }
}

std::shared_ptr<ScrollAreaControl> ChoiceButtonControl::ShowRows(std::string_view templateId, int32_t maximumHeight,
                                                                 std::vector<RowGroup> groups, bool grouped,
                                                                 const OptionPanelStyle& style) {
    // Row clicks need a weak reference to the button, which exists only while a shared_ptr owns
    // it. Checking first means nothing has been loaded when this fails.
    const std::weak_ptr<WidgetNode> self = weak_from_this();
    if (self.expired())
        throw InvalidOperationError(
            fmt::format("The choice button {} must be held by a std::shared_ptr to show options.", Label()));

    WidgetArgs arguments;
    arguments.Set(std::string(WidgetArgKeys::Substitutions),
                  SymbolTable{{std::string(PanelWidthSubstitution), Bounds.Width}});
    std::shared_ptr<WidgetNode> made = WidgetRoot::Instance().LoadWidget(templateId, nullptr, arguments);
    // The type must match exactly: a widget whose Type() is that of a derived class is refused
    // too. This check is what allows the static cast below.
    if (made == nullptr || &made->Type() != &ScrollAreaControl::StaticType())
        throw InvalidCastError(fmt::format("The option panel template '{}' makes {}, not a ScrollAreaControl.",
                                           templateId, made != nullptr ? made->Label() : "nothing"));
    const std::shared_ptr<ScrollAreaControl> panel = std::static_pointer_cast<ScrollAreaControl>(std::move(made));

    const bool responsive = CompactLayoutSwitch::InUse();
    const std::optional<DisplayMetrics> metrics =
        responsive ? std::optional<DisplayMetrics>(DropDownScreenMetrics()) : std::nullopt;
    if (responsive) ConfigureOptionPanel(*panel, *metrics, style);

    // The templates are children of the panel, so shared pointers are taken before RemoveChildren
    // empties it; they keep the templates alive while rows are made from them. The row template is
    // required, the header template optional.
    const std::shared_ptr<WidgetNode> itemTemplate = panel->GetByIdOrFail(ItemTemplateId).shared_from_this();
    std::shared_ptr<WidgetNode> headerTemplate;
    if (grouped)
        if (WidgetNode* header = panel->GetById(HeaderTemplateId)) headerTemplate = header->shared_from_this();
    panel->RemoveChildren();

    for (RowGroup& group : groups) {
        // In a compact style a group with a single option shows just that row, without its title.
        const bool compactSingle = responsive && style.CompactGroups && group.Rows.size() == 1;
        if (grouped && !group.Title.empty() && headerTemplate != nullptr && !compactSingle) {
            // A header is built as a list row that is never selected and does nothing when
            // clicked.
            std::shared_ptr<ListRowControl> header = ListRowControl::FromTemplate(
                headerTemplate.get(), [] { return false; }, [] {});
            if (responsive) LayoutOptionRow(*header, *panel, *metrics, true, style);
            auto* label = header->GetById<TextLabelControl>(HeaderLabelId);
            if (label == nullptr)
                throw NullReferenceError(
                    fmt::format("The group header of '{}' has no label '{}'.", templateId, HeaderLabelId));
            label->TextSource = [title = group.Title]() -> std::optional<std::string> { return title; };
            panel->AddChild(std::move(header));
        }
        for (const RowMaker& make : group.Rows) {
            std::shared_ptr<WidgetNode> row = make(*itemTemplate);
            if (row == nullptr)
                throw NullReferenceError(fmt::format("The row factory of '{}' made no row.", templateId));
            if (responsive) LayoutOptionRow(*row, *panel, *metrics, false, style);
            // The row's existing click is kept inside the new one. The button is captured weakly
            // because it owns the panel, which owns the rows; a strong pointer would form a cycle.
            // It also covers a click that destroys the button: the lock fails and nothing is left
            // to close. Rows that are not clickable are added unchanged.
            if (auto* clickable = TypeCast<ClickableControl>(row.get())) {
                // Choosing a row runs its own click, then closes the panel.
                clickable->Activated = [previous = clickable->Activated, self] {
                    if (previous) previous();
                    if (const std::shared_ptr<WidgetNode> button = self.lock())
                        static_cast<ChoiceButtonControl&>(*button).RemovePanel();
                };
            }
            panel->AddChild(std::move(row));
        }
    }

    // Read only after the loop, when the headers and rows are in the panel.
    const int32_t content = panel->ContentHeight;
    if (!responsive) {
        panel->Bounds.Height = std::min(maximumHeight, content);
    } else {
        // ConfigureOptionPanel stored the row unit as the scrollbar width, so it is read back from
        // there. With a unit of 48 and 700 usable pixels, a grouped list limited to 5 rows gets at
        // most 240. Without a row limit, a maximumHeight of 80 is raised to two units, 96. Neither
        // exceeds the usable height.
        const int32_t u = panel->ScrollbarWidth;
        const int32_t usable = std::max(metrics->SafePixelRect().Height, 0);
        int32_t most;
        if (grouped && style.MaximumVisibleRows >= 1)
            most = DropDownClamp(
                std::min<int64_t>(usable, static_cast<int64_t>(style.MaximumVisibleRows) * std::max(u, 1)));
        else
            most = DropDownClamp(std::min<int64_t>(
                std::max<int64_t>(std::max<int64_t>(maximumHeight, 2 * static_cast<int64_t>(u)), 0), usable));
        panel->Bounds.Height = DropDownPanelHeight(most, content, u);
    }
    AttachPanel(panel, {});
    return panel;
}

void ChoiceButtonControl::ConfigureOptionPanel(ScrollAreaControl& panel, const DisplayMetrics& metrics,
                                               OptionPanelStyle style) {
    style = DropDownLayoutStyle(style);
    const int32_t u = DropDownRowUnit(metrics);
    const int32_t widest = std::max(metrics.SafePixelRect().Width, 1);
    panel.ScrollbarWidth = u;
    // The template's width is kept if it lies between the style's minimum and the usable screen
    // width. With a unit of 48, a minimum of 5 units and 1000 usable pixels, a width of 180
    // becomes 240 and one of 1200 becomes 1000.
    const int64_t least = std::min<int64_t>(widest, static_cast<int64_t>(std::max(style.MinimumWidthUnits, 1)) * u);
    panel.Bounds.Width =
        DropDownClamp(std::min<int64_t>(widest, std::max<int64_t>(1, std::max<int64_t>(panel.Bounds.Width, least))));
    panel.TouchDragScrolling = true;
    panel.DragThreshold = LayoutMath::ScaledSize(metrics.Scale(), 8);
    if (style.CompactGroups) panel.TopBottomSpacing = 0;
    // Both templates are laid out while they are still children of the panel. ShowRows takes them
    // out only afterwards, so rows cloned from them start with these measures.
    if (WidgetNode* header = DropDownChild(panel, HeaderTemplateId))
        LayoutOptionRow(*header, panel, metrics, true, style);
    if (WidgetNode* item = DropDownChild(panel, ItemTemplateId)) LayoutOptionRow(*item, panel, metrics, false, style);
}

void ChoiceButtonControl::LayoutOptionRow(WidgetNode& row, const ScrollAreaControl& panel,
                                          const DisplayMetrics& metrics, bool isHeader, OptionPanelStyle style) {
    style = DropDownLayoutStyle(style);
    const double scale = metrics.Scale();
    // The scrollbar's width is reserved at all times. A panel 240 wide with a 48 scrollbar leaves
    // 192, and an inset of 2 on each side makes the row 188. Halving the available width keeps the
    // inset from using up a very narrow row.
    const int32_t available = DropDownClamp(std::max<int64_t>(0, static_cast<int64_t>(std::max(panel.Bounds.Width, 0)) -
                                                                     std::max(panel.ScrollbarWidth, 0)));
    const int32_t inset = std::min(available / 2, 2);
    row.Bounds.X = inset;
    row.Bounds.Width = std::max(available - 2 * inset, 0);

    // Only a header with its own height setting may be lower than 48 scaled units. Other rows keep
    // a taller template height, so laying out the same row twice gives the same result.
    const int32_t height = isHeader && style.HeaderHeightUnits > 0
                               ? LayoutMath::Ceiling(scale * style.HeaderHeightUnits)
                               : std::max(LayoutMath::Ceiling(scale * 48), row.Bounds.Height);
    row.Bounds.Height = std::max(height, 1);
    const std::string_view font = isHeader ? HeaderFontName : ItemFontName;
    if (auto* clickable = TypeCast<ClickableControl>(&row)) clickable->FontName = font;

    const int32_t rowWidth = row.Bounds.Width, rowHeight = row.Bounds.Height;
    std::optional<int32_t> labelStart;
    // Only the first picture with the icon id is placed: at the row's left edge, centred
    // vertically and no larger than the row. In a row 48 high, an icon 24 high gets Y = 12. The
    // label then starts after the icon's width plus the gap, so an icon 24 wide and a gap of 8
    // give 32.
    if (!isHeader && style.IconWidthUnits >= 1) {
        for (const std::shared_ptr<WidgetNode>& child : row.Children()) {
            auto* icon = TypeCast<PictureControl>(child.get());
            if (icon == nullptr || icon->Id != IconId) continue;
            const int32_t iconHeight =
                std::min(std::max(LayoutMath::Ceiling(scale * style.IconHeightUnits), 1), rowHeight);
            const int32_t iconWidth =
                std::min(std::max(LayoutMath::Ceiling(scale * style.IconWidthUnits), 1), rowWidth);
            icon->Bounds = IntRect(0, std::max(rowHeight - iconHeight, 0) / 2, iconWidth, iconHeight);
            icon->Stretch = true;
            const int32_t gap = UiMetrics::Create(true, metrics).Spacing();
            labelStart =
                DropDownClamp(std::min<int64_t>(rowWidth, static_cast<int64_t>(icon->Bounds.X) + iconWidth + gap));
            break;
        }
    }
    for (const std::shared_ptr<WidgetNode>& child : row.Children()) {
        auto* label = TypeCast<TextLabelControl>(child.get());
        if (label == nullptr) continue;
        if (labelStart) label->Bounds.X = *labelStart;
        label->Bounds.Y = 0;
        label->Bounds.Height = rowHeight;
        // Without a start the label keeps its own margin on both sides.
        const int64_t x = label->Bounds.X;
        // In a row 188 wide, a label at X = 10 without an icon gets 188 - 10 - 10 = 168. With an
        // icon the label starts at, say, 32 and runs to the row's right edge, 156 wide.
        const int64_t rightMargin = !labelStart && x > 0 ? x : 0;
        label->Bounds.Width = DropDownClamp(std::max<int64_t>(rowWidth - x - rightMargin, 0));
        label->FontName = font;
    }
}

std::shared_ptr<WidgetNode> ChoiceButtonControl::AttachPanel(std::shared_ptr<WidgetNode> panel,
                                                             std::function<void()> onClosed) {
    // The checks and the container lookup come before any change, so a failure here leaves the
    // button and the tree as they were.
    if (panel_ != nullptr)
        throw InvalidOperationError(fmt::format("The choice button {} has a panel attached already.", Label()));
    if (panel == nullptr) throw NullReferenceError(fmt::format("The choice button {} was given no panel.", Label()));
    WidgetRoot& root = WidgetRoot::Instance();
    std::shared_ptr<WidgetNode> container;
    if (PanelContainerId) {
        WidgetNode* found = root.Root().GetById(*PanelContainerId);
        if (found == nullptr)
            throw NullReferenceError(
                fmt::format("The choice button {} finds no panel container '{}'.", Label(), *PanelContainerId));
        container = found->shared_from_this();
    } else {
        container = root.Root().shared_from_this();
    }

    const Int2Pair screen = DropDownScreenSize();
    const Int2Pair containerOrigin = container->RenderOrigin();
    auto catcher = std::make_shared<ClickCatcherControl>();
    // As large as the screen wherever the container lies.
    catcher->Bounds = IntRect(-containerOrigin.X, -containerOrigin.Y, screen.X, screen.Y);
    // The button takes its panel away when it leaves the tree or goes, so
    // the catcher never outlives it there.
    catcher->Clicked.Add([this](const PointerInput&) {
        PlayUiSound(PressSoundName);
        RemovePanel();
    });
    // Escape closes the panel as a press outside it does.
    catcher->EscapePressed.Add([this](const KeyboardInput&) { RemovePanel(); });
    // Escape runs onClosed as well as a press on the catcher. The first handler must take a copy,
    // because the second moves the function away.
    if (onClosed) {
        catcher->Clicked.Add([onClosed](const PointerInput&) { onClosed(); });
        catcher->EscapePressed.Add([onClosed = std::move(onClosed)](const KeyboardInput&) { onClosed(); });
    }

    panel_ = panel;
    catcher_ = catcher;
    container_ = container;
    // The catcher goes in before the panel, so that the panel lies in front of it and receives its
    // own presses.
    container->AddChild(catcher);

    // Positions are relative to the container, while RenderBounds is on the screen, hence the
    // subtraction. For a button 200 wide and a panel 300 wide, centring moves x by -50 and right
    // alignment by -100.
    const UiRect button = RenderBounds();
    int32_t x = button.X - containerOrigin.X;
    const int32_t width = panel->Bounds.Width, height = panel->Bounds.Height;
    if (PanelAlignment == AlignCentre)
        x += (button.Width - width) / 2;
    else if (PanelAlignment == AlignRight)
        x += button.Width - width;
    if (CompactLayoutSwitch::InUse()) {
        const IntRect usable = DropDownScreenMetrics().SafePixelRect();
        // The clamping works in screen coordinates, so the container's origin is added to x
        // beforehand and taken off the result.
        const IntRect rect = ClampAttachedPanelRect(button, x + containerOrigin.X, width, height, usable);
        panel->Bounds = IntRect(rect.X - containerOrigin.X, rect.Y - containerOrigin.Y, rect.Width, rect.Height);
    } else {
        int32_t y = button.Height + button.Y - containerOrigin.Y;
        if (y + height > screen.Y) y -= height + button.Height;
        // A panel wider than the room right of the button keeps to the
        // window's right edge (the colour chooser beside a settings row).
        if (x + containerOrigin.X + width > screen.X) x = screen.X - containerOrigin.X - width;
        // Comes after the right-edge step so that the left edge wins. With the container at 0 and
        // a screen 800 wide, a panel of 300 at x = 600 moves to 500; one of 900 would land at -100
        // and is set to 0.
        if (x + containerOrigin.X < 0) x = -containerOrigin.X;
        panel->Bounds = IntRect(x, y, width, height);
    }
    try {
        container->AddChild(panel);
    } catch (...) {
        // A panel that cannot go in (it sits in another widget) leaves the
        // button closed.
        panel_ = nullptr;
        // The members are cleared before the catcher leaves the container; the local pointers keep
        // both alive until the exception is passed on.
        catcher_ = nullptr;
        container_.reset();
        container->RemoveChild(catcher.get());
        throw;
    }
    // Waits until the panel has its final bounds and is in the tree. Panels of another type are
    // left as they are.
    if (&panel->Type() == &ScrollAreaControl::StaticType())
        static_cast<ScrollAreaControl&>(*panel).ScrollToSelectedRow();
    return panel;
}

void ChoiceButtonControl::RemovePanel() {
    if (panel_ == nullptr) return;
    // The members are emptied before the tree changes, so a nested call made during removal finds
    // no panel and returns. The locals keep both widgets alive until the end, even when a handler
    // of the catcher itself led here.
    const std::shared_ptr<WidgetNode> panel = std::move(panel_);
    const std::shared_ptr<ClickCatcherControl> catcher = std::move(catcher_);
    panel_ = nullptr;
    catcher_ = nullptr;
    if (const std::shared_ptr<WidgetNode> container = container_.lock()) {
        container->RemoveChild(catcher.get());
        container->RemoveChild(panel.get());
    }
    container_.reset();
    // Repeats the last mouse move once both widgets are out of the tree, so that what now lies
    // under the pointer can react without real movement.
    WidgetRoot::Instance().ResendLastMouseMove();
}

// The arrow's square is as wide as the button is high: a button of 200 x 30 leaves 170 for text.
int32_t ChoiceButtonControl::TextAreaWidth() const { return Bounds.Width - Bounds.Height; }

void ChoiceButtonControl::DrawPassA() {
    ClickableControl::DrawPassA();
    const float shift = HeldDown ? static_cast<float>(PressShift) : 0.0f;
    const UiRect rect = RenderBounds();
    const bool hover = IsHovered(true);
    const bool disabled = IsDisabledNow();
    const bool emphasised = Require(EmphasisCheck, "emphasis check");
    // The caches are made at the first draw and then kept, so image names changed after that have
    // no effect on this button.
    if (!arrows_) arrows_.emplace(CreateStateSpriteCache(ArrowCollection, ArrowImage));
    if (!separators_) separators_.emplace(CreateStateSpriteCache(SeparatorCollection, SeparatorImage));

    const WidgetStateKey key = WidgetStateKey::Create(disabled, HeldDown, hover, false, emphasised);
    const std::shared_ptr<const SpriteFrame> arrow = arrows_->Get(key);
    if (arrow == nullptr)
        throw NullReferenceError(
            fmt::format("The choice button {} has no arrow image {} in {}.", Label(), ArrowImage, ArrowCollection));
    const float x = static_cast<float>(rect.X), y = static_cast<float>(rect.Y);
    const float w = static_cast<float>(rect.Width), h = static_cast<float>(rect.Height);
    const Float3Vector arrowSize = arrow->Size();
    // Centres the arrow in the square at the right end. For x = 100, w = 200, h = 30 and an arrow
    // 10 wide, the offset is trunc(20) = 20, so it spans 280 to 290 within 270 to 300. Truncating
    // keeps the offsets whole.
    DrawSpriteAt(*arrow, x + w - std::trunc((arrowSize.X + h) * 0.5f) + shift,
                 y + std::trunc((h - arrowSize.Y) * 0.5f) + shift);

    const std::shared_ptr<const SpriteFrame> separator =
        separators_->Get(WidgetStateKey::Create(disabled, HeldDown, hover, false, emphasised));
    if (separator == nullptr) return;
    // The constants add up to 1: with the same button, not held down, the separator is drawn at
    // 271, one pixel inside the square.
    DrawSpriteAt(*separator, (shift - 3.0f) + (x + w - h + 4.0f),
                 y + std::trunc((h - separator->Size().Y) * 0.5f) + shift);
}

void ChoiceButtonControl::Removed() {
    // The panel hangs under the root or a named container, not under the button, so it would stay
    // behind if it were not removed here. Hidden does the same.
    ClickableControl::Removed();
    RemovePanel();
}

void ChoiceButtonControl::Hidden() {
    ClickableControl::Hidden();
    RemovePanel();
}

const TypeInfo& ChoiceButtonControl::StaticType() {
    using T = ChoiceButtonControl;
    // Built on the first call and shared afterwards; the listed names are the fields known to the
    // type description.
    static const TypeInfo& info = TypeInfo::Describe<T>("ChoiceButtonControl")
                                      .Base<ClickableControl>()
                                      .Field("ArrowCollection", &T::ArrowCollection)
                                      .Field("ArrowImage", &T::ArrowImage)
                                      .Field("SeparatorCollection", &T::SeparatorCollection)
                                      .Field("SeparatorImage", &T::SeparatorImage)
                                      .Field("PanelContainerId", &T::PanelContainerId)
                                      .Field("PanelAlignment", &T::PanelAlignment)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
