#pragma once

// The item bar: a row of item buttons centred along the bottom of the
// screen, whose set and order the user chooses. Its layout holds a
// template container with one button per catalogue item (the item's name
// is the button's id; the button's label and icon children have the ids
// LabelId and IconId), the edit and size buttons and a hint line:
//
//     ItemBarPanel@item-bar:
//         Children:
//             Container@ITEM_TEMPLATE:
//                 Children:
//                     Clickable@stop:
//                         Children:
//                             TextLabel@LABEL:
//                             NamedSprite@ICON:
//                     ...
//                     Clickable@ITEM_BAR_EDIT:
//                     Clickable@ITEM_BAR_SIZE:
//                         Children:
//                             NamedSprite@ITEM_BAR_SIZE_ICON:
//                     TextLabel@ITEM_BAR_HINT:
//
// Small mode shows the selected small-mode items; large mode shows the
// selection, and its edit mode offers the other items in a second row:
// a tap (or a secondary click) adds or removes an item, a drag along the
// bar moves it, and a drag below the bar takes it off. The two fixed items
// always stay in a large bar. The choice is saved with ItemBarSettings at
// the end of a drag that moved, when edit mode ends and when the size is
// toggled.
//
// The bar binds to its template on the first tick or pointer event that
// finds at least one item button; a template without any stays inert.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
class ClickableControl;
class NamedSpriteControl;
class TextLabelControl;
class UiMetrics;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class ItemBarHost;
struct ItemSlotLayout;

class ItemBarPanel final : public WidgetNode {
public:
    static constexpr std::string_view TemplateId = "ITEM_TEMPLATE";
    static constexpr std::string_view LabelId = "LABEL";
    static constexpr std::string_view IconId = "ICON";
    static constexpr std::string_view EditButtonId = "ITEM_BAR_EDIT";
    static constexpr std::string_view SizeButtonId = "ITEM_BAR_SIZE";
    static constexpr std::string_view SizeIconId = "ITEM_BAR_SIZE_ICON";
    static constexpr std::string_view HintLineId = "ITEM_BAR_HINT";
    // The size button's icon in each mode: what a press would switch to.
    static constexpr std::string_view GrowIconName = "item-bar-grow";
    static constexpr std::string_view ShrinkIconName = "item-bar-shrink";
    // The size button's tooltip in each mode.
    static constexpr std::string_view GrowHintKey = "item-bar-grow";
    static constexpr std::string_view ShrinkHintKey = "item-bar-shrink";
    // A press becomes a drag once the pointer has moved this far.
    static constexpr int32_t DragThreshold = 9;
    static constexpr int32_t MinimumWidth = 360;

    using MetricsSource = std::function<Common::UiMetrics()>;

    ItemBarPanel();
    // An unbound copy: the copy binds to its own children.
    ItemBarPanel(const ItemBarPanel& source);
    ~ItemBarPanel() override;

    // Empty: the support directory's file (ItemBarSettings::FilePath).
    std::filesystem::path SettingsPath;
    // The screen the bar lays out for; the renderer's screen by default.
    MetricsSource Metrics;

    // Template binding; nothing once bound.
    void Bind();
    bool Initialised() const noexcept { return initialised_; }

    void ToggleSize();
    // Switches to large mode first when the bar is small.
    void ToggleEdit();
    void EnterEdit();
    void LeaveEdit(bool save);
    // Adds an item that is not selected, or removes one that is, unless it
    // is a fixed one or the last one.
    void ToggleItem(std::string_view name);

    // The first row, in order.
    std::vector<std::string> ShownItems() const;
    // The second row of edit mode: the items a large bar may show that are
    // not selected, with buttons.
    std::vector<std::string> AvailableItems() const;
    // Where an item dropped at x (from the bar's left edge) goes in the
    // selection.
    std::size_t InsertIndexAt(int32_t x) const;
    // The first shown item button whose rectangle holds the point.
    std::optional<std::string> ItemAt(Int2Pair point) const;

    void Refresh(bool editing, const std::optional<std::string>& dragged);
    void Relayout(const Common::UiMetrics& metrics, bool editing, const std::optional<std::string>& dragged);
    void ApplySlot(std::string_view name, const ItemSlotLayout& slot);
    // ApplySlot in design units, without the screen's scale.
    void ApplyFixedSlot(std::string_view name, int32_t width);

    const std::vector<std::string>& Selection() const noexcept { return selection_; }
    bool Editing() const noexcept { return editing_; }
    bool Large() const noexcept { return large_; }
    const std::optional<std::string>& Dragged() const noexcept { return dragged_; }
    bool DragMoved() const noexcept { return dragMoved_; }
    // The item button of that name; null when the template has none.
    Common::ClickableControl* ItemButton(std::string_view name) const;

    // Whether item bars are shown: the current host's answer, true without
    // one.
    static bool BarsShown();

    void Tick() override;
    bool HandleMouse(const PointerInput& input) override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct Row {
        std::string Name;
        Common::ClickableControl* Button = nullptr;
        Common::TextLabelControl* Label = nullptr;
        Common::NamedSpriteControl* Icon = nullptr;
    };
    struct SavedCallbacks {
        std::function<void()> Click;
        std::function<void(const PointerInput&)> Press;
    };

    const Row* FindRow(std::string_view name) const;
    bool HasButton(std::string_view name) const { return FindRow(name) != nullptr; }
    Common::UiMetrics CurrentMetrics() const;
    // The slot height of the bar's rows in the current mode.
    int32_t RowHeight(const Common::UiMetrics& metrics) const;
    void CheckHost();
    void Save();
    void TrackDrag();
    // A callback that runs f on this panel while it lives.
    template <class F>
    auto WhileAlive(F f);

    std::vector<Row> rows_;
    std::map<std::string, SavedCallbacks, std::less<>> saved_;
    std::vector<std::string> selection_;
    ItemBarHost* host_ = nullptr;
    std::optional<std::string> dragged_;
    Common::ClickableControl* editButton_ = nullptr;
    Common::ClickableControl* sizeButton_ = nullptr;
    Common::NamedSpriteControl* sizeIcon_ = nullptr;
    WidgetNode* hintLine_ = nullptr;
    WidgetNode* template_ = nullptr;
    bool editing_ = false;
    bool large_ = false;
    bool initialised_ = false;
    bool hostLarge_ = false;
    bool laidOut_ = false;
    double lastScale_ = 0.0;
    IntRect lastContent_;
    Int2Pair pressPosition_;
    // The root's last pointer position when the press came.
    Int2Pair pointerBeforePress_;
    bool dragMoved_ = false;
};

} // namespace Veltor::Yarv2
