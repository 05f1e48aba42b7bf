/*
 * Turns the saved choice of items into placed buttons, and presses on those buttons back into a
 * changed choice. Bind looks up the layout's controls once, loads the settings and makes the first
 * layout. Tick then registers with the host when needed, lays out again when the screen changes
 * and follows a drag. Edits change selection_, large_ or the drag state first and then call
 * Refresh, which derives positions and visibility from them. selection_ holds the large-mode
 * choice in both modes; small mode works out its own row from it at each layout.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/NamedSpriteControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarHost.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarRules.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarSettings.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemSlotLayout.h"

#include <algorithm>

namespace Veltor::Yarv2 {

namespace {

// Design units of the bar's frame.
constexpr int32_t BarMargin = 6;
constexpr int32_t SlotGap = 2;
constexpr int32_t SizeButtonWidth = 44;
constexpr int32_t EditButtonWidth = 72;
constexpr int32_t ButtonIconSize = 26;
constexpr int32_t HintLineHeight = 16;
constexpr int32_t FixedLabelY = 36;
constexpr int32_t FixedLabelHeight = 14;

// Asks as for large mode whatever the bar's mode, so ApplySlot treats the icons of the fixed pair
// alike in both.
bool IsFixedItem(std::string_view name) { return ItemBarRules::IsFixed(name, true); }

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> AllItemNames() {
    std::vector<std::string> names;
    for (const ItemBarEntry& entry : ItemBarCatalogue::Entries()) names.emplace_back(entry.Name);
    return names;
}

// The font of a label style is an interface value under the style's name;
// without one the label keeps its own.
void ApplyLabelStyle(Common::TextLabelControl& label, std::string_view style) {
    std::string font;
    if (UiValueTable::TryGet(style, font) && !font.empty()) label.FontName = std::move(font);
}

} // namespace

// Holds the panel weakly, so a button or host that keeps the callback neither prolongs the panel's
// life nor reaches a dead one; the locked pointer keeps it alive while f runs. weak_from_this
// needs an owning shared_ptr, so this must not be called from a constructor.
template <class F>
auto ItemBarPanel::WhileAlive(F f) {
    return [self = weak_from_this(), f = std::move(f)](auto&&... arguments) {
        if (const std::shared_ptr<WidgetNode> panel = self.lock())
            f(static_cast<ItemBarPanel&>(*panel), std::forward<decltype(arguments)>(arguments)...);
    };
}

ItemBarPanel::ItemBarPanel() { IsVisible = &ItemBarPanel::BarsShown; }

// Takes over just the two public settings besides the base. The control pointers stay null and
// initialised_ stays false, so the copy's first Bind looks up its own controls and loads the
// settings afresh.
ItemBarPanel::ItemBarPanel(const ItemBarPanel& source)
    : WidgetNode(source), SettingsPath(source.SettingsPath), Metrics(source.Metrics) {
    IsVisible = &ItemBarPanel::BarsShown;
}

ItemBarPanel::~ItemBarPanel() = default;

bool ItemBarPanel::BarsShown() {
    const ItemBarHost* host = ItemBarHost::Current();
    return host == nullptr || host->ShowsItemBars();
}

const ItemBarPanel::Row* ItemBarPanel::FindRow(std::string_view name) const {
    for (const Row& row : rows_)
        if (row.Name == name) return &row;
    return nullptr;
}

Common::ClickableControl* ItemBarPanel::ItemButton(std::string_view name) const {
    const Row* row = FindRow(name);
    return row != nullptr ? row->Button : nullptr;
}

Common::UiMetrics ItemBarPanel::CurrentMetrics() const {
    if (Metrics) return Metrics();
    return Common::UiMetrics::Create(true, Common::CurrentScreen::Read().Geometry);
}

// One fixed item's slot sets the height for the whole bar, so buttons in a row line up whatever
// their own slots say.
int32_t ItemBarPanel::RowHeight(const Common::UiMetrics& metrics) const {
    return ItemSlotLayout::Create(metrics, ItemBarCatalogue::NameAt(ItemBarCatalogue::FixedFirstPosition), large_)
        .Size.Y;
}

// Each early return leaves initialised_ false, so the next tick or pointer event tries again until
// the container and at least one item button are there.
void ItemBarPanel::Bind() {
    if (initialised_) return;
    WidgetNode* container = GetById(TemplateId);
    if (container == nullptr) return;
    rows_.clear();
    for (const ItemBarEntry& entry : ItemBarCatalogue::Entries()) {
        auto* button = container->FindDescendantAs<Common::ClickableControl>(entry.Name);
        // An item without a button gets no row, which is what HasButton tests later. A missing
        // label or icon is allowed and stays null in its row.
        if (button == nullptr) continue;
        rows_.push_back({std::string(entry.Name), button, button->FindDescendantAs<Common::TextLabelControl>(LabelId),
                         button->FindDescendantAs<Common::NamedSpriteControl>(IconId)});
    }
    if (rows_.empty()) return;
    template_ = container;

    editButton_ = container->FindDescendantAs<Common::ClickableControl>(EditButtonId);
    sizeButton_ = container->FindDescendantAs<Common::ClickableControl>(SizeButtonId);
    sizeIcon_ =
        sizeButton_ != nullptr ? sizeButton_->FindDescendantAs<Common::NamedSpriteControl>(SizeIconId) : nullptr;
    hintLine_ = container->GetById(HintLineId);
    if (editButton_ != nullptr) {
        editButton_->Activated = WhileAlive([](ItemBarPanel& panel) { panel.ToggleEdit(); });
        // Written out instead of using WhileAlive, whose callbacks return nothing: this one has to
        // answer false once the panel is gone.
        editButton_->EmphasisCheck = [self = weak_from_this()] {
            const std::shared_ptr<WidgetNode> panel = self.lock();
            return panel != nullptr && static_cast<const ItemBarPanel&>(*panel).editing_;
        };
    }
    if (sizeButton_ != nullptr) {
        sizeButton_->Activated = WhileAlive([](ItemBarPanel& panel) { panel.ToggleSize(); });
        // Lit while the bar is small: a press makes it large.
        sizeButton_->EmphasisCheck = [self = weak_from_this()] {
            const std::shared_ptr<WidgetNode> panel = self.lock();
            return panel != nullptr && !static_cast<const ItemBarPanel&>(*panel).large_;
        };
        sizeButton_->LabelTextSource = []() -> std::optional<std::string> { return std::string(); };
        sizeButton_->HintTextSource = [self = weak_from_this()]() -> std::optional<std::string> {
            const std::shared_ptr<WidgetNode> panel = self.lock();
            if (panel == nullptr) return std::nullopt;
            return LocalizeText(static_cast<const ItemBarPanel&>(*panel).large_ ? ShrinkHintKey : GrowHintKey);
        };
    }

    const ItemBarSettings settings =
        SettingsPath.empty() ? ItemBarSettings::Load() : ItemBarSettings::Load(SettingsPath);
    const auto withButtons = [this](std::vector<std::string> names) {
        std::erase_if(names, [this](const std::string& name) { return !HasButton(name); });
        return names;
    };
    // Normalised as for large mode even when the saved mode is small, because selection_ keeps the
    // large-mode choice. Names without a button are dropped afterwards, which can remove a fixed
    // item the layout lacks.
    selection_ = withButtons(ItemBarRules::Normalize(settings.Names, true, settings.Version));
    // Nothing left means no chosen item has a button here, so the defaults are tried under the
    // same button test.
    if (selection_.empty())
        selection_ = withButtons(
            ItemBarRules::Normalize(ItemBarCatalogue::DefaultNames(), true, ItemBarSettings::CurrentVersion));
    large_ = settings.Large;
    // Set before Refresh, which may call into the host: a nested Bind then returns at once instead
    // of loading everything again.
    initialised_ = true;
    Refresh(false, std::nullopt);
}

// Large mode follows the user's order. Small mode follows the order of SmallModeNames, and if none
// of those items is selected it shows all of them that have buttons, so an unsuitable selection
// does not empty the bar.
std::vector<std::string> ItemBarPanel::ShownItems() const {
    if (large_) return ItemBarRules::FilterAllowed(selection_, true);
    std::vector<std::string> shown;
    for (std::string_view name : ItemBarCatalogue::SmallModeNames())
        if (HasButton(name) && Contains(selection_, name)) shown.emplace_back(name);
    if (!shown.empty()) return shown;
    for (std::string_view name : ItemBarCatalogue::SmallModeNames())
        if (HasButton(name)) shown.emplace_back(name);
    return shown;
}

std::vector<std::string> ItemBarPanel::AvailableItems() const {
    std::vector<std::string> available = ItemBarRules::FilterAllowed(AllItemNames(), true);
    std::erase_if(available,
                  [this](const std::string& name) { return !HasButton(name) || Contains(selection_, name); });
    return available;
}

// An item's left half means before it, its right half after it. With two slots 48 wide the first
// starts at 6 and has its middle at 30, the second starts at 56 and has its middle at 80: x = 29
// gives 0, x = 30 gives 1 and x = 80 gives 2, the end.
std::size_t ItemBarPanel::InsertIndexAt(int32_t x) const {
    const Common::UiMetrics metrics = CurrentMetrics();
    int32_t edge = BarMargin;
    for (std::size_t i = 0; i < selection_.size(); ++i) {
        if (!HasButton(selection_[i])) continue;
        const int32_t width = ItemSlotLayout::Create(metrics, selection_[i], large_).Size.X;
        if (x < edge + width / 2) return i;
        edge += width + SlotGap;
    }
    return selection_.size();
}

std::optional<std::string> ItemBarPanel::ItemAt(Int2Pair point) const {
    for (const Row& row : rows_)
        if (row.Button->IsShown() && row.Button->RenderBounds().Contains(point)) return row.Name;
    return std::nullopt;
}

// The editing argument governs this layout alone and does not set editing_; callers change that
// themselves.
void ItemBarPanel::Refresh(bool editing, const std::optional<std::string>& dragged) {
    CheckHost();
    Relayout(CurrentMetrics(), editing, dragged);
}

void ItemBarPanel::Relayout(const Common::UiMetrics& metrics, bool editing, const std::optional<std::string>& dragged) {
    const int32_t rowHeight = RowHeight(metrics);
    // Hides all the item buttons first, since the row passes show just the items they place.
    // Without this an item taken out of the selection would stay on screen.
    for (const Row& row : rows_) row.Button->Visible = false;

    // Lays a row of items out from the left margin; the right end.
    const auto layRow = [&](const std::vector<std::string>& names, bool large, int32_t y) {
        int32_t x = BarMargin;
        for (const std::string& name : names) {
            const Row* row = FindRow(name);
            if (row == nullptr) continue;
            row->Button->Visible = true;
            const ItemSlotLayout slot = ItemSlotLayout::Create(metrics, name, large);
            // The dragged button follows the pointer, not its place.
            if (dragged != name) row->Button->Bounds = UiRect(x, y, slot.Size.X, rowHeight);
            // Size is set for the dragged button too: TrackDrag centres it on the pointer by this
            // width right after the layout.
            row->Button->Bounds.Width = slot.Size.X;
            row->Button->Bounds.Height = rowHeight;
            ApplySlot(name, slot);
            x += slot.Size.X + SlotGap;
        }
        return x;
    };

    const int32_t firstRowEnd = layRow(ShownItems(), large_, BarMargin);
    const int32_t sizeWidth = metrics.ScaleUnit(SizeButtonWidth);
    const int32_t editWidth = metrics.ScaleUnit(EditButtonWidth);
    // The edit button takes space in large mode only. Three slots of 48 end at 6 + 3 * 50 = 156;
    // with button widths 44 and 72 the row needs 156 + 120 + 6 = 282, so MinimumWidth wins with
    // 360.
    const int32_t buttonSpace = (sizeWidth + SlotGap) + (large_ ? editWidth + SlotGap : 0);
    const int32_t firstRowWidth = firstRowEnd + buttonSpace + BarMargin;
    const bool secondRow = editing && large_;
    const int32_t secondRowWidth = secondRow ? layRow(AvailableItems(), true, rowHeight + 12) + BarMargin : 0;

    const int32_t width = std::max({firstRowWidth, secondRowWidth, MinimumWidth});
    const int32_t height = secondRow ? 2 * rowHeight + 34 : rowHeight + 12;
    Bounds = ItemSlotLayout::BottomCentredRect(metrics, width, height);

    if (sizeButton_ != nullptr) {
        sizeButton_->Bounds = UiRect(Bounds.Width - sizeWidth - BarMargin, BarMargin, sizeWidth, rowHeight);
        sizeButton_->IsVisible = &ItemBarPanel::BarsShown;
    }
    if (sizeIcon_ != nullptr) {
        const int32_t icon = metrics.ScaleUnit(ButtonIconSize);
        sizeIcon_->Bounds = UiRect((sizeWidth - icon) / 2, (rowHeight - icon) / 2, icon, icon);
        sizeIcon_->FillBounds = true;
        sizeIcon_->ImageName = std::string(large_ ? ShrinkIconName : GrowIconName);
    }
    if (editButton_ != nullptr) {
        // The 8 is BarMargin plus SlotGap. In a bar 360 wide with button widths 44 and 72, the
        // size button starts at 310 and this one spans 236 to 308, leaving the gap of 2.
        editButton_->Bounds = UiRect(Bounds.Width - (sizeWidth + editWidth) - 8, BarMargin, editWidth, rowHeight);
        editButton_->Visible = large_;
    }
    if (hintLine_ != nullptr) {
        hintLine_->Bounds =
            UiRect(BarMargin, Bounds.Height - 18, std::max(Bounds.Width - 2 * BarMargin, 0), HintLineHeight);
        hintLine_->Visible = editing && large_;
    }
    if (template_ != nullptr) template_->Bounds = UiRect(0, 0, Bounds.Width, Bounds.Height);

    // Tick compares the screen with these values and lays out again when either differs.
    laidOut_ = true;
    lastScale_ = metrics.Scale();
    lastContent_ = metrics.ContentBounds();
}

void ItemBarPanel::ApplySlot(std::string_view name, const ItemSlotLayout& slot) {
    const Row* row = FindRow(name);
    if (row == nullptr) return;
    if (row->Label != nullptr) {
        row->Label->Visible = slot.ShowsLabel;
        row->Label->Bounds = slot.LabelRect;
        ApplyLabelStyle(*row->Label, slot.LabelStyle);
    }
    if (row->Icon != nullptr) {
        row->Icon->Bounds = slot.IconRect;
        row->Icon->FillBounds = IsFixedItem(name);
    }
}

// Centres the icon in the given width and falls back to the left edge when there are fewer than 2
// units to spare: width 48 leaves 22 and puts it at 11, width 27 leaves 1 and puts it at 0.
void ItemBarPanel::ApplyFixedSlot(std::string_view name, int32_t width) {
    const Row* row = FindRow(name);
    if (row == nullptr) return;
    if (row->Label != nullptr) {
        row->Label->Visible = large_;
        row->Label->Bounds.Y = FixedLabelY;
        row->Label->Bounds.Width = width;
        row->Label->Bounds.Height = FixedLabelHeight;
    }
    if (row->Icon != nullptr) {
        const int32_t spare = width - ButtonIconSize;
        row->Icon->Bounds.X = spare >= 2 ? spare / 2 : 0;
        row->Icon->Bounds.Y = large_ ? 6 : 9;
    }
}

void ItemBarPanel::CheckHost() {
    ItemBarHost* host = ItemBarHost::Current();
    // host_ is kept for this comparison and is not dereferenced, so a stale pointer does no harm
    // here.
    if (host == host_ && large_ == hostLarge_) return;
    // Both values are stored before the host is called, so a check made from inside
    // RegisterItemBar does not register again. A missing host is recorded as well, which makes a
    // host that returns after such a check count as new.
    host_ = host;
    hostLarge_ = large_;
    if (host == nullptr) return;
    ItemBarHost::Registration registration;
    registration.Large = large_;
    for (const Row& row : rows_) registration.Buttons.push_back(row.Button);
    if (editButton_ != nullptr) registration.Buttons.push_back(editButton_);
    if (sizeButton_ != nullptr) registration.Buttons.push_back(sizeButton_);
    registration.ToggleSize = WhileAlive([](ItemBarPanel& panel) { panel.ToggleSize(); });
    registration.ToggleEdit = WhileAlive([](ItemBarPanel& panel) { panel.ToggleEdit(); });
    registration.BarsShown = &ItemBarPanel::BarsShown;
    host->RegisterItemBar(registration);
}

void ItemBarPanel::Save() {
    if (SettingsPath.empty())
        ItemBarSettings::Save(selection_, large_);
    else
        ItemBarSettings::Save(SettingsPath, selection_, large_);
}

// The drag comes last because a layout for a changed screen puts the dragged button back in its
// slot, and TrackDrag then moves it to the pointer again.
void ItemBarPanel::Tick() {
    Bind();
    if (!initialised_) return;
    CheckHost();
    {
        const Common::UiMetrics metrics = CurrentMetrics();
        if (!laidOut_ || metrics.Scale() != lastScale_ || metrics.ContentBounds() != lastContent_)
            Relayout(metrics, editing_, std::nullopt);
    }
    if (dragged_) TrackDrag();
}

// Runs on each tick while dragged_ is set, and applies the drag to selection_ at once, so the row
// rearranges under the pointer before the release.
void ItemBarPanel::TrackDrag() {
    Common::ClickableControl* button = ItemButton(*dragged_);
    if (editing_ && button != nullptr && button->HasMouseFocus()) {
        // A press (a touch above all) need not follow a move: until one
        // comes, the pointer is where it was pressed.
        const Int2Pair last = WidgetRoot::Instance().LastMousePosition();
        const Int2Pair pointer = last == pointerBeforePress_ ? pressPosition_ : last;
        if (!dragMoved_) {
            const int64_t dx = pointer.X - pressPosition_.X;
            const int64_t dy = pointer.Y - pressPosition_.Y;
            // Compares squares to avoid a root: a move of 6 by 6 gives 72, below 81, and is still
            // a tap, while 7 by 7 gives 98 and starts the drag. Once dragMoved_ is set the
            // distance no longer matters, so the item can be brought back to its start.
            if (dx * dx + dy * dy < int64_t{DragThreshold} * DragThreshold) return;
            dragMoved_ = true;
        }
        const Int2Pair origin = RenderOrigin();
        const int32_t rowHeight = RowHeight(CurrentMetrics());
        // There is no upper limit, so a pointer above the bar still counts as on it.
        const bool inBand = pointer.Y < origin.Y + rowHeight + DragThreshold;
        const std::string name = *dragged_;
        if (inBand) {
            // Taken out before the index is measured, so the item's own width does not shift the
            // result. Dragging the first of three 48-wide items to x = 85 leaves two, passes both
            // middles (30 and 80) and gives index 2, the end. An item from the second row is not
            // in the selection yet, and is added this way.
            std::erase(selection_, name);
            const std::size_t index = std::min(InsertIndexAt(pointer.X - origin.X), selection_.size());
            selection_.insert(selection_.begin() + static_cast<std::ptrdiff_t>(index), name);
        } else if (ItemBarRules::IsRemovable(name, large_)) {
            std::erase(selection_, name);
        } else {
            // A fixed item stays where it is.
            Refresh(true, std::nullopt);
            return;
        }
        Refresh(true, dragged_);
        // Must follow Refresh, which sets the button's width and leaves the dragged button's
        // position alone.
        button->Bounds.X = std::max(BarMargin, pointer.X - origin.X - button->Bounds.Width / 2);
        button->Bounds.Y = inBand ? BarMargin : rowHeight + 12;
        return;
    }
    // The press ended (or the button went).
    if (dragMoved_) Save();
    dragged_.reset();
    // Cleared here and not at the release itself: an Activated that arrives before this tick still
    // sees the drag and does not toggle the item.
    dragMoved_ = false;
    Refresh(editing_, std::nullopt);
}

// A new item goes to the end. Nothing is saved here; the change is written when edit mode ends or
// by a later save.
void ItemBarPanel::ToggleItem(std::string_view name) {
    const auto found = std::find(selection_.begin(), selection_.end(), name);
    if (found != selection_.end()) {
        if (!ItemBarRules::IsRemovable(name, true) || selection_.size() == 1) return;
        selection_.erase(found);
    } else {
        selection_.emplace_back(name);
    }
    Refresh(true, std::nullopt);
}

// Swaps each item button's callbacks for editing ones and keeps the originals for LeaveEdit. Call
// it only while not editing, since a second call would store the editing callbacks as the
// originals.
void ItemBarPanel::EnterEdit() {
    editing_ = true;
    for (const Row& row : rows_) {
        saved_[row.Name] = {row.Button->Activated, row.Button->PressStarted};
        // The press just records where the drag began; TrackDrag does the moving on later ticks.
        row.Button->PressStarted = WhileAlive([name = row.Name](ItemBarPanel& panel, const PointerInput& input) {
            panel.dragged_ = name;
            panel.pressPosition_ = input.Position;
            panel.pointerBeforePress_ = WidgetRoot::Instance().LastMousePosition();
            panel.dragMoved_ = false;
        });
        row.Button->Activated = WhileAlive([name = row.Name](ItemBarPanel& panel) {
            if (!panel.dragMoved_) panel.ToggleItem(name);
        });
    }
    Refresh(true, std::nullopt);
}

// Without save the changed selection still stays in memory; just the write is skipped.
void ItemBarPanel::LeaveEdit(bool save) {
    editing_ = false;
    dragged_.reset();
    dragMoved_ = false;
    for (const Row& row : rows_) {
        const auto saved = saved_.find(row.Name);
        if (saved == saved_.end()) continue;
        row.Button->Activated = saved->second.Click;
        row.Button->PressStarted = saved->second.Press;
    }
    saved_.clear();
    if (save) Save();
    Refresh(false, std::nullopt);
}

void ItemBarPanel::ToggleSize() {
    // Ends editing while the bar is still large, so the buttons have their normal callbacks back
    // before the mode flips.
    if (editing_) LeaveEdit(true);
    large_ = !large_;
    Save();
    // CheckHost sees the changed mode here and registers the bar with the host again.
    Refresh(false, std::nullopt);
}

void ItemBarPanel::ToggleEdit() {
    if (!large_) {
        large_ = true;
        Save();
    }
    if (editing_)
        LeaveEdit(true);
    else
        EnterEdit();
}

bool ItemBarPanel::HandleMouse(const PointerInput& input) {
    Bind();
    if (editing_ && large_ && input.Kind == PointerEventKind::Up && input.Buttons == PointerButtons::Right) {
        if (const std::optional<std::string> item = ItemAt(input.Position)) ToggleItem(*item);
        // Also returned when no item lies under the pointer, so a secondary release in edit mode
        // does not reach the base class.
        return true;
    }
    return WidgetNode::HandleMouse(input);
}

const TypeInfo& ItemBarPanel::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ItemBarPanel>("ItemBarPanel").Base<WidgetNode>().Creatable();
    return info;
}

} // namespace Veltor::Yarv2
