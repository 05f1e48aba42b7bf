/*
 * Runs a scrollable strip of tabs that decides which queue the production grid shows. The grid
 * holds the selected queue, while the strip keeps the current group's name, the scroll offset and
 * a snapshot of the local participant's queues. Tick compares that snapshot with the world and
 * updates the groups when they differ. Clicks, shortcuts and group changes end in SetSource, which
 * keeps grid and group in step. Initialize has to run before drawing or hit testing because it
 * places the arrows, and drawing measures the content width that limits scrolling.
 */
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"

#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

std::unique_ptr<IconGridTabsControl> MakeIconGridTabsControl(SimulationWorld& world) {
    return std::make_unique<IconGridTabsControl>(world);
}

// A key the table lacks gives an empty name instead of an error, so a control can be built without
// sounds configured.
std::string TabsSoundValue(std::string_view key) {
    std::string value;
    if (!UiValueTable::TryGet(key, value)) value.clear();
    return value;
}

// The defaults are built once and serve for as long as no settings are loaded.
float TabsScrollSpeed() {
    static const GameSettings defaults;
    return HasSettings() ? CurrentSettings().Game.UIScrollSpeed : defaults.UIScrollSpeed;
}

// The local shared pointer keeps the table alive during the lookup. Without a table the result is
// a default chord.
KeyChordRef TabsBinding(const std::string& name) {
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    return bindings != nullptr ? bindings->Get(name) : KeyChordRef();
}

// Groups come out in the order their types are first met: queues of types A, B, A give the groups
// A, B. The search before each insertion keeps the types distinct, on which GroupNamed relies.
std::vector<IconGridTabGroup> TabGroupsOf(const SimulationWorld& world) {
    std::vector<IconGridTabGroup> groups;
    const ReadOnlyLookup* table = world.EntityDescriptors();
    if (table == nullptr) return groups;
    for (const auto& [name, descriptor] : *table)
        for (const ProductionQueueConfig* queue : descriptor->ConfigsOfType<ProductionQueueConfig>())
            if (std::none_of(groups.begin(), groups.end(),
                             [&](const IconGridTabGroup& g) { return g.Group() == queue->QueueType(); }))
                groups.emplace_back(queue->QueueType());
    return groups;
}

} // namespace

IconGridTabsControl::IconGridTabsControl(SimulationWorld& world)
    : PressSoundName(TabsSoundValue(PressSoundKey)), RefusedPressSoundName(TabsSoundValue(RefusedSoundKey)),
      world_(&world), groups_(TabGroupsOf(world)), grid_([this]() -> std::weak_ptr<WidgetNode> {
          // Reads GridWidgetId when the lookup runs, since the field is still unset during
          // construction. The result is held weakly, so the strip does not keep the grid alive.
          if (!GridWidgetId) return {};
          WidgetNode* node = WidgetRoot::Instance().Root().GetById(*GridWidgetId);
          return node != nullptr ? node->weak_from_this() : std::weak_ptr<WidgetNode>();
      }) {
    // Asks for tabs, not for drawn tabs: a group whose queues list no items still counts as
    // visible, and DrawPassA then returns without painting.
    IsVisible = [this] {
        const IconGridTabGroup* group = GroupNamed(currentGroup_);
        return group != nullptr && !group->Tabs().empty();
    };
}

IconGridTabsControl::~IconGridTabsControl() = default;

void IconGridTabsControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // Neighbouring tabs share one pixel column, so the step from tab to tab is TabWidth - 1. A
    // width of 1 would make that step zero, and TabAt divides by it.
    if (TabWidth < 2) throw ContentError(fmt::format("{}: TabWidth must be at least 2, not {}.", Label(), TabWidth));
    const UiRect rect = RenderBounds();
    // Both arrows are placed in screen coordinates, the right one flush with the right edge.
    // Drawing, hit tests and the scroll limit all build on these two rectangles.
    leftRect_ = IntRect(rect.X, rect.Y, ArrowWidth, rect.Height);
    rightRect_ = IntRect(rect.X + rect.Width - ArrowWidth, rect.Y, ArrowWidth, rect.Height);
    // The key names are resolved here, so a name changed afterwards takes effect with the next
    // Initialize.
    previousKey_ = TabsBinding(PreviousTabKey);
    nextKey_ = TabsBinding(NextTabKey);
    leftArrow_.emplace(CreateStateSpriteCache(ArrowImageCollection, LeftArrowImage));
    rightArrow_.emplace(CreateStateSpriteCache(ArrowImageCollection, RightArrowImage));
}

// Locks the weak reference anew on each call. The shared pointer ends with this method, so the
// returned pointer is for immediate use and relies on the widget tree to keep the grid alive.
IconGridControl* IconGridTabsControl::Grid() {
    const std::shared_ptr<WidgetNode> node = grid_.Value().lock();
    IconGridControl* grid = TypeCast<IconGridControl>(node.get());
    if (grid == nullptr)
        throw NullReferenceError(
            fmt::format("{} finds no production palette '{}'.", Label(), GridWidgetId.value_or("")));
    return grid;
}

// The pointer stays valid for the control's lifetime, because groups_ is filled in the constructor
// and its elements are later updated in place.
const IconGridTabGroup* IconGridTabsControl::GroupNamed(const std::optional<std::string>& name) const {
    if (!name.has_value()) return nullptr;
    for (const IconGridTabGroup& group : groups_)
        if (group.Group() == *name) return &group;
    return nullptr;
}

// The queue is dereferenced without a check because IconGridTabGroup::Update makes tabs from
// non-null queues only.
bool IconGridTabsControl::EnabledSources(const IconGridTabGroup& group) {
    return std::any_of(group.Tabs().begin(), group.Tabs().end(),
                       [](const IconGridTab& tab) { return PaletteQueries::QueueHasFinishedItem(*tab.Queue); });
}

// The cast is sound because groups_ itself is not const and this method is called on a non-const
// control.
IconGridTabGroup* IconGridTabsControl::Current() { return const_cast<IconGridTabGroup*>(GroupNamed(currentGroup_)); }

ProductionQueue* IconGridTabsControl::GridSource() { return Grid()->Source(); }

void IconGridTabsControl::RefreshGrid() { Grid()->RebuildIcons(); }

void IconGridTabsControl::SetSource(ProductionQueue* queue) {
    // The grid comes first: if it is missing, Grid throws before currentGroup_ has changed. A null
    // queue clears the group too, which hides the strip.
    Grid()->SetSource(queue);
    currentGroup_ = queue != nullptr ? std::optional<std::string>(queue->QueueConfig().QueueType()) : std::nullopt;
}

void IconGridTabsControl::SelectGroup(std::optional<std::string> name) {
    listOffset_ = 0.0f;
    // The group has to be set before the step, which reads it through Current. When the grid's
    // queue lies outside the new group, the step lands on the group's first queue, one with a
    // finished item if there is any.
    currentGroup_ = std::move(name);
    SelectNextTab(false);
}

// Builds the stepping order, finds the grid's queue in it and takes the one after. With tabs 1, 2,
// 3 and a finished item in 2, the order is 2, 1, 3: from 1 a forward step reaches 3. Reversed it
// is 3, 1, 2, so the step back from 1 reaches 2.
bool IconGridTabsControl::SelectNextTab(bool reverse) {
    IconGridTabGroup* group = Current();
    if (group == nullptr) return true;
    std::vector<ProductionQueue*> queues;
    for (const IconGridTab& tab : group->Tabs()) queues.push_back(tab.Queue);
    // Queues holding a finished item come first, so the shortcuts reach
    // them before the others.
    std::stable_partition(queues.begin(), queues.end(),
                          [](const ProductionQueue* q) { return PaletteQueries::QueueHasFinishedItem(*q); });
    if (reverse) std::reverse(queues.begin(), queues.end());
    ProductionQueue* source = GridSource();
    auto at = std::find(queues.begin(), queues.end(), source);
    ProductionQueue* next = nullptr;
    // The last queue and a queue that is not in the list both fall through to the front, which
    // gives the wrap and the initial choice. A group without tabs leaves next null.
    if (at != queues.end() && std::next(at) != queues.end())
        next = *std::next(at);
    else if (!queues.empty())
        next = queues.front();
    SetSource(next);
    return true;
}

// For a strip 200 wide with arrows of 20 and ten tabs of step 29, this is 200 - 290 - 40 = -130.
// With five tabs it is 15, a positive value meaning that everything fits. The content width is
// that of the latest drawing.
float IconGridTabsControl::LowestOffset() const {
    return static_cast<float>(Bounds.Width - contentWidth_ - rightRect_.Width - leftRect_.Width);
}

void IconGridTabsControl::ScrollBy(float steps) {
    listOffset_ += steps * TabsScrollSpeed();
    // The upper bound has to be applied last. When the tabs fit, the lowest offset is positive,
    // say 15, and the second clamp brings the list back to 0.
    listOffset_ = std::max(listOffset_, LowestOffset());
    listOffset_ = std::min(listOffset_, 0.0f);
}

// Each group gets all queues and picks its own through Accepts, which asks for the active state
// itself, so the stored flag is not passed on.
void IconGridTabsControl::UpdateGroups() {
    std::vector<ProductionQueue*> queues;
    for (const auto& [queue, enabled] : snapshot_) queues.push_back(queue);
    for (IconGridTabGroup& group : groups_) group.Update(queues);
}

// The flag records whether the queue was active at this moment, which lets Tick notice a later
// change. Without a local participant the list is empty, and a refresh then removes all tabs.
std::vector<std::pair<ProductionQueue*, bool>> IconGridTabsControl::LocalQueues() const {
    std::vector<std::pair<ProductionQueue*, bool>> queues;
    const ParticipantObject* local = world_->LocalParticipant();
    if (local == nullptr) return queues;
    for (EntityComponentPair<ProductionQueue> pair : world_->Components().All<ProductionQueue>())
        if (pair.Entity->Owner() == local && pair.Entity->InWorld())
            queues.emplace_back(pair.Component, pair.Component->Active());
    return queues;
}

void IconGridTabsControl::RebuildTabs(const SimEntity& entity) {
    if (entity.Descriptor() == nullptr || !entity.Descriptor()->HasConfig<ProductionQueueConfig>()) return;
    RefreshTabs();
}

void IconGridTabsControl::RefreshTabs() {
    // The snapshot must be renewed before UpdateGroups, which takes its queues from it.
    snapshot_ = LocalQueues();
    UpdateGroups();
    IconGridTabGroup* group = Current();
    if (group == nullptr) return;
    if (!group->Tabs().empty()) {
        ProductionQueue* source = GridSource();
        // A refresh leaves the selection alone while the grid's queue still has a tab in the
        // current group. Otherwise the step below picks a replacement.
        for (const IconGridTab& tab : group->Tabs())
            if (tab.Queue == source) return;
        SelectNextTab(false);
        return;
    }
    // The current group has run out of tabs, so the first group that has some takes over. If none
    // has, first stays empty and no group is current.
    std::optional<std::string> first;
    for (const IconGridTabGroup& candidate : groups_)
        if (!candidate.Tabs().empty()) {
            first = candidate.Group();
            break;
        }
    SelectGroup(std::move(first));
}

void IconGridTabsControl::Tick() {
    if (leftPressed_) ScrollBy(1.0f);
    if (rightPressed_) ScrollBy(-1.0f);
    // Queues that came or went (an entity entered or left the world, or
    // changed hands) rebuild the tabs as the world's notice would.
    std::vector<std::pair<ProductionQueue*, bool>> queues = LocalQueues();
    // Compares the queues by identity and order and leaves the flags aside; those are checked
    // further down.
    const bool sameQueues = std::equal(queues.begin(), queues.end(), snapshot_.begin(), snapshot_.end(),
                                       [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameQueues) {
        RefreshTabs();
        return;
    }
    // The stored pointers may be followed here because the comparison above has just found them
    // equal to the queues now in the world.
    const bool changed = std::any_of(snapshot_.begin(), snapshot_.end(),
                                     [](const auto& entry) { return entry.first->Active() != entry.second; });
    if (!changed) return;
    // The flags are stored first, or the same change would be found again on the next tick. The
    // tabs are updated, but the grid's queue is not reselected on this path.
    for (auto& [queue, enabled] : snapshot_) enabled = queue->Active();
    UpdateGroups();
}

// Tabs left out take up no room in the strip, so TabAt has to count through this same list to
// agree with the drawing. The pointers last until the group's next update.
std::vector<const IconGridTab*> IconGridTabsControl::DrawnTabs() const {
    std::vector<const IconGridTab*> drawn;
    const IconGridTabGroup* group = GroupNamed(currentGroup_);
    if (group == nullptr) return drawn;
    for (const IconGridTab& tab : group->Tabs())
        if (!tab.Queue->ListedTypes().empty()) drawn.push_back(&tab);
    return drawn;
}

const IconGridTab* IconGridTabsControl::TabAt(int32_t screenX) const {
    const std::vector<const IconGridTab*> drawn = DrawnTabs();
    const int32_t width = static_cast<int32_t>(drawn.size()) * (TabWidth - 1);
    // Repeats the origin used in DrawPassA, truncation included, so a click meets the tab seen
    // there. With the left arrow at 100 and 20 wide and an offset of -10, the origin is 109. A
    // click at 140 gives x = 31, and 31 / 29 picks index 1, the tab drawn from 138.
    const int32_t x = screenX - (leftRect_.X + static_cast<int32_t>(std::trunc(listOffset_)) + leftRect_.Width - 1);
    // Values left of the strip have to go before the division, which could otherwise round a small
    // negative x to index 0.
    if (x < 1 || x >= width) return nullptr;
    const int32_t index = Divide(x, TabWidth - 1);
    return index < static_cast<int32_t>(drawn.size()) ? drawn[static_cast<std::size_t>(index)] : nullptr;
}

void IconGridTabsControl::PlaySound(const std::string& name) const { IconGridControl::PlayUiSound(*world_, name); }

// Returns true for every event, so the strip consumes whatever mouse input it is handed. A left
// press must win the mouse focus first, and later events count only while it is held.
bool IconGridTabsControl::HandleMouse(const PointerInput& input) {
    if (input.Kind == PointerEventKind::Scroll) {
        ScrollBy(static_cast<float>(input.Offset.Y));
        return true;
    }
    if (input.Buttons != PointerButtons::Left) return true;
    if (input.Kind == PointerEventKind::Down && !TakeMouseFocus(input)) return true;
    if (!HasMouseFocus()) return true;
    if (input.Kind == PointerEventKind::Up) {
        ForceYieldMouseFocus();
        return true;
    }
    // Both flags are worked out again for each event that gets this far, and Tick scrolls for as
    // long as one is set.
    leftPressed_ = leftRect_.Contains(input.Position);
    rightPressed_ = rightRect_.Contains(input.Position);
    if (leftPressed_ || rightPressed_) {
        // The left arrow can act while the offset is below 0, the right one while it is above the
        // lowest. If all tabs fit, an offset of 0 against a lowest of 15 refuses both.
        const bool canScroll = leftPressed_ ? listOffset_ < 0.0f : listOffset_ > LowestOffset();
        PlaySound(canScroll ? PressSoundName : RefusedPressSoundName);
    }
    if (const IconGridTab* tab = TabAt(input.Position.X)) {
        SetSource(tab->Queue);
        PlaySound(PressSoundName);
    }
    return true;
}

// Clears the arrows along with the focus; a flag left set would keep Tick scrolling after the
// button is released.
bool IconGridTabsControl::YieldMouseFocus(const PointerInput& input) {
    leftPressed_ = false;
    rightPressed_ = false;
    return WidgetNode::YieldMouseFocus(input);
}

// When both chords match, the previous tab wins. Other keys return false and stay available to
// other handlers.
bool IconGridTabsControl::HandleKey(const KeyboardInput& input) {
    if (input.Kind != KeyInputKind::Down) return false;
    bool reverse;
    if (previousKey_.IsActivatedBy(input))
        reverse = true;
    else if (nextKey_.IsActivatedBy(input))
        reverse = false;
    else
        return false;
    PlaySound(PressSoundName);
    return SelectNextTab(reverse);
}

// Paints background, arrows and then the clipped tabs, and measures contentWidth_ on the way.
// ScrollBy and the arrow states depend on that measure, so it must follow any change to the tab
// spacing.
void IconGridTabsControl::DrawPassA() {
    const std::vector<const IconGridTab*> tabs = DrawnTabs();
    if (tabs.empty()) return;
    const IntRect rect = RenderBounds();
    const float offset = listOffset_;
    // Has to be read before contentWidth_ is reset below, since LowestOffset subtracts it.
    const float lowest = LowestOffset();
    WidgetRoot& root = WidgetRoot::Instance();
    const bool over = root.Hovered() == this;
    const Int2Pair pointer = root.LastMousePosition();
    const bool leftHover = over && leftRect_.Contains(pointer);
    const bool rightHover = over && rightRect_.Contains(pointer);
    DrawPanel(BackgroundPanelName, rect);
    DrawStatePanel(ArrowPanelName, leftRect_, offset >= 0.0f, leftPressed_, leftHover, false);
    DrawStatePanel(ArrowPanelName, rightRect_, offset <= lowest, rightPressed_, rightHover, false);
    // Centres the sprite and truncates to whole pixels: a 15 wide image in a 20 wide arrow starts
    // at 2, not 2.5.
    const auto drawArrow = [](StateSpriteCache& cache, const IntRect& arrow, WidgetStateKey key) {
        const std::shared_ptr<const SpriteFrame>& sprite = cache.Get(key);
        if (sprite == nullptr) return;
        const Float3Vector size = sprite->Size();
        DrawSpriteAt(*sprite,
                     static_cast<float>(arrow.X) + std::trunc((static_cast<float>(arrow.Width) - size.X) * 0.5f),
                     static_cast<float>(arrow.Y) + std::trunc((static_cast<float>(arrow.Height) - size.Y) * 0.5f));
    };
    if (leftArrow_) drawArrow(*leftArrow_, leftRect_, {offset >= 0.0f, leftPressed_, leftHover, false, false});
    if (rightArrow_) drawArrow(*rightArrow_, rightRect_, {offset <= lowest, rightPressed_, rightHover, false, false});

    UiDrawTarget& target = UiDrawTarget::Current();
    // Keeps scrolled tabs off the arrows. With the left arrow at 100, the right at 280 and both 20
    // wide, the clip starts at 120 and is 159 wide, ending one pixel short of the right arrow.
    target.BeginClip(IntRect(leftRect_.X + leftRect_.Width, rect.Y + 1,
                             rightRect_.X - leftRect_.Width - leftRect_.X - 1, rect.Height));
    const LabelFace& font = LabelFonts::Get(FontName);
    ProductionQueue* source = GridSource();
    contentWidth_ = 0;
    for (const IconGridTab* tab : tabs) {
        // The extra -1 lets the first tab share its left column with the arrow, just as later tabs
        // share one with their neighbour.
        const IntRect tabRect(leftRect_.X + leftRect_.Width + static_cast<int32_t>(std::trunc(offset)) + contentWidth_ -
                                  1,
                              leftRect_.Y, TabWidth, rect.Height);
        // The arrows take precedence, because a tab scrolled beneath one is clipped there and must
        // not light up.
        const bool hover = !leftHover && !rightHover && over && tabRect.Contains(pointer);
        DrawStatePanel(TabPanelName, tabRect, false, false, hover, tab->Queue == source);
        // Advanced after the rectangle is made, so it is the tab's own start first and the full
        // width at the end: three tabs of 30 give 87.
        contentWidth_ += TabWidth - 1;
        const Int2Pair size = font.Measure(tab->Name);
        const ArgbColor colour = PaletteQueries::QueueHasFinishedItem(*tab->Queue) ? ReadyTextColour : TextColour;
        font.DrawTextWithContrast(tab->Name, colour, ContrastColour, ContrastColour, 1,
                                  static_cast<float>(tabRect.X + (tabRect.Width - size.X) / 2),
                                  static_cast<float>(tabRect.Y + (tabRect.Height - size.Y) / 2));
    }
    target.EndClip();
}

const TypeInfo& IconGridTabsControl::StaticType() {
    using T = IconGridTabsControl;
    // Built once, on the first call. A new configurable field needs its own entry here to be
    // reachable by name.
    static const TypeInfo& info = TypeInfo::Describe<T>("IconGridTabsControl")
                                      .Base<WidgetNode>()
                                      .Field("GridWidgetId", &T::GridWidgetId)
                                      .Field("GroupButtonsWidgetId", &T::GroupButtonsWidgetId)
                                      .Field("BackgroundCellsWidgetId", &T::BackgroundCellsWidgetId)
                                      .Field("PressSoundName", &T::PressSoundName)
                                      .Field("RefusedPressSoundName", &T::RefusedPressSoundName)
                                      .Field("PreviousTabKey", &T::PreviousTabKey)
                                      .Field("NextTabKey", &T::NextTabKey)
                                      .Field("ArrowPanelName", &T::ArrowPanelName)
                                      .Field("TabPanelName", &T::TabPanelName)
                                      .Field("BackgroundPanelName", &T::BackgroundPanelName)
                                      .Field("ArrowImageCollection", &T::ArrowImageCollection)
                                      .Field("LeftArrowImage", &T::LeftArrowImage)
                                      .Field("RightArrowImage", &T::RightArrowImage)
                                      .Field("FontName", &T::FontName)
                                      .Field("TabWidth", &T::TabWidth)
                                      .Field("ArrowWidth", &T::ArrowWidth)
                                      .Field("TextColour", &T::TextColour)
                                      .Field("ReadyTextColour", &T::ReadyTextColour)
                                      .Constructor({WorldArgument}, &MakeIconGridTabsControl);
    return info;
}

} // namespace Veltor::Common
