/*
 * Binds the strip's widgets once in the constructor, then keeps their style and geometry current
 * from Tick. A style name runs from the local participant through SelectStyleFor into SetStyle,
 * which hands it to the neighbour and then to the slots. Layout takes window rectangles from
 * CornerButtonCluster, turns them into widget-relative bounds and records the inputs it used,
 * which Tick compares with fresh ones. World, renderer and widgets are held as raw pointers, so
 * they must outlive this object.
 */
#include "Veltor.Mods.Common/UI/Touch/ButtonStripOverlay.h"

#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Touch/CornerButtonCluster.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyIds.h"
#include "Veltor.Mods.Common/UI/Hotkeys/HotkeyQueries.h"
#include "Veltor.Mods.Common/UI/Tooltips/MultiLineTooltipLogic.h"
#include "Veltor.Mods.Common/UI/Touch/OverlayLayout.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"
#include "Veltor.Mods.Common/UI/StyledNameKeys.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <fmt/format.h>

#include <atomic>
#include <vector>

namespace Veltor::Common {

namespace ButtonStripOverlayDetail {

// One flag shared by every strip, not a member; atomic, so it may be set and read on different
// threads.
std::atomic<bool> overlayModeActive{true};

bool StripVisible() { return CompactLayoutSwitch::InUse() && ButtonStripOverlay::OverlayModeActive(); }

// Guards the slot methods, because operator[] on their arrays checks no bounds: 0, 1 and 2 pass,
// -1 and 3 throw.
void CheckSlot(int32_t index) {
    if (index < 0 || index >= ButtonStripOverlay::SlotCount)
        throw IndexOutOfRangeError(fmt::format("The button strip has no slot {}.", index));
}

// With no current renderer the root's bounds stand in for the window, so a layout can still be
// worked out. Tick and Layout must both take the size from here, or their comparison would report
// changes that did not happen.
Int2Pair StripWindowSize() {
    if (QuadBatchRenderer* renderer = QuadBatchRenderer::Current()) return renderer->WindowPixelSize();
    return WidgetRoot::Instance().Root().Bounds.Size();
}

} // namespace ButtonStripOverlayDetail

ButtonStripOverlay::ButtonStripOverlay(WidgetNode& stripWidget, SimulationWorld& world, WorldRenderer& renderer)
    : world_(&world), renderer_(&renderer), strip_(&stripWidget) {
    std::shared_ptr<WidgetNode> parent = stripWidget.Parent();
    if (parent == nullptr) throw NullReferenceError("The button strip has no parent.");
    neighbour_ = &RequiredWidget<WidgetNode>(*parent, NeighbourId, "The button strip's parent");
    // A cast across to an interface that WidgetNode itself need not have; it gives null when the
    // neighbour's class does not implement it.
    neighbourStyle_ = dynamic_cast<StyleTarget*>(neighbour_);
    if (neighbourStyle_ == nullptr)
        throw InvalidCastError(fmt::format("The button strip's {} takes no style.", NeighbourId));
    stripWidget.IsVisible = &ButtonStripOverlayDetail::StripVisible;
    // Picture and label are searched inside their own button, since all three buttons use the same
    // two ids.
    for (int32_t i = 0; i < SlotCount; ++i) {
        buttons_[i] = &RequiredWidget<ClickableControl>(stripWidget, ButtonIds[i], "The button strip");
        images_[i] = &RequiredWidget<PictureControl>(*buttons_[i], ViewportOverlayPictureId, "A strip button");
        labels_[i] = &RequiredWidget<TextLabelControl>(*buttons_[i], MultiLineTooltipLogic::LabelId, "A strip button");
    }
    BindViewportOverlay(*buttons_[1]);
    SimulationWorld* w = world_;
    // The same two conditions under which SelectSameKind returns without doing anything. The test
    // captures the world pointer, not this.
    buttons_[1]->IsDisabled = [w] { return w->GameOver() || SelectionSet::OfWorld(*w).SelectionSize() == 0; };
    // Captures this, so the overlay has to live for as long as the button can be clicked.
    buttons_[1]->Activated = [this] { SelectSameKind(); };
    // With the compact layout off nothing is laid out and laidOut_ stays false, which makes the
    // first Tick with it on do the layout.
    if (ApplyStyle()) Layout(SizeSetting());
}

std::unique_ptr<ButtonStripOverlay> ButtonStripOverlay::Create(WidgetNode& widget, SimulationWorld& world,
                                                               WorldRenderer& renderer) {
    return std::make_unique<ButtonStripOverlay>(widget, world, renderer);
}

bool ButtonStripOverlay::OverlayModeActive() noexcept { return ButtonStripOverlayDetail::overlayModeActive.load(); }
void ButtonStripOverlay::SetOverlayModeActive(bool active) noexcept {
    ButtonStripOverlayDetail::overlayModeActive.store(active);
}
int32_t ButtonStripOverlay::SizeSetting() { return CurrentSettings().Game.StripSizeChoice; }

// Passes this object as the target, so the chosen name comes back through ApplyStyleName into
// SetStyle, where an unchanged name costs one comparison. That makes it cheap enough to run on
// every tick.
bool ButtonStripOverlay::ApplyStyle() {
    const bool active = CompactLayoutSwitch::InUse();
    const ParticipantObject* local = world_->LocalParticipant();
    if (local == nullptr || local->IsNonPlaying()) return SelectStyleFor(active, nullptr, 1, this);
    return SelectStyleFor(active, local, 0, this);
}

bool ButtonStripOverlay::SelectStyleFor(bool active, const ParticipantObject* source, int32_t forceDefault,
                                        StyleTarget* target) {
    if (target == nullptr) throw ArgumentNullError("There is no style target.", "target");
    if (!active) {
        StyledNameKeys::ResetStyle();
        // The target is not told, so a strip keeps its last applied name and does not redo its
        // slots when the same style returns.
        return false;
    }
    const std::string& name = StyledNameKeys::SelectFor(
        source != nullptr ? std::string_view(source->FactionName()) : std::string_view(), forceDefault != 0);
    target->ApplyStyleName(name);
    return true;
}

// Every argument is checked before the target is touched, so a rejected call changes nothing. A
// count of 0 is allowed and styles the target alone. The key is composed once and shared by all
// slots.
void ButtonStripOverlay::ApplyStyleToSlots(std::string_view name, int32_t count, StyleTarget* target,
                                           const std::function<void(int32_t)>& reset,
                                           const std::function<void(int32_t, const std::string&)>& setKey,
                                           const std::function<void(int32_t)>& bind) {
    if (count < 0) throw ArgumentOutOfRangeError(fmt::format("A slot count of {} is below 0.", count), "count");
    if (target == nullptr) throw ArgumentNullError("There is no style target.", "target");
    if (!reset) throw ArgumentNullError("There is no slot reset.", "reset");
    if (!setKey) throw ArgumentNullError("There is no slot key setter.", "setKey");
    if (!bind) throw ArgumentNullError("There is no slot binding.", "bind");
    target->ApplyStyleName(name);
    const std::string key = StyledNameKeys::Compose(name);
    for (int32_t i = 0; i < count; ++i) {
        reset(i);
        setKey(i, key);
        bind(i);
    }
}

void ButtonStripOverlay::SetStyle(std::string_view style) {
    if (style == appliedStyle_) return;
    // The target here is the neighbour, not this object: passing this would lead back into
    // SetStyle before appliedStyle_ is updated, and recurse without end.
    ApplyStyleToSlots(
        style, SlotCount, neighbourStyle_, [this](int32_t i) { ResetSlot(i); },
        [this](int32_t i, const std::string& key) { SetSlotImageKey(i, key); }, [this](int32_t i) { BindSlot(i); });
    // Stored last, so if a step above throws, the next call with the same name runs all of them
    // again.
    appliedStyle_ = std::string(style);
}

void ButtonStripOverlay::ResetSlot(int32_t index) {
    ButtonStripOverlayDetail::CheckSlot(index);
    buttons_[index]->PanelBaseName.clear();
    buttons_[index]->PressShift = 0;
}

void ButtonStripOverlay::SetSlotImageKey(int32_t index, const std::string& key) {
    ButtonStripOverlayDetail::CheckSlot(index);
    images_[index]->ImageName = key;
}

void ButtonStripOverlay::BindSlot(int32_t index) {
    ButtonStripOverlayDetail::CheckSlot(index);
    BindViewportOverlay(*buttons_[index]);
}

IntRect ButtonStripOverlay::WatchedWidgetBounds() {
    WidgetNode* watched = WidgetRoot::Instance().Root().GetById(WatchedWidgetId);
    // A widget with no visibility callback counts as hidden. The empty rectangle tells the layout
    // that there is nothing to avoid.
    if (watched == nullptr || !watched->IsVisible || !watched->IsVisible()) return IntRect::Empty;
    // Bounds are relative to the parent, so the screen position comes from RenderOrigin and only
    // the size from Bounds.
    return IntRect(watched->RenderOrigin(), watched->Bounds.Size());
}

void ButtonStripOverlay::Tick() {
    // False means the compact layout is off; the geometry then stays as it was last set.
    if (!ApplyStyle()) return;
    const int32_t choice = SizeSetting();
    // The stored choice is already normalised and OverlayNeedsRebuild normalises the requested
    // one, so an unsupported setting such as 100 matches the default stored for it and does not
    // force a layout on every tick.
    bool changed = CornerButtonCluster::OverlayNeedsRebuild(true, laidOut_, sizeChoice_, choice);
    if (!changed) {
        const DisplayMetrics metrics = DisplayState::Current(ButtonStripOverlayDetail::StripWindowSize());
        // Pixels and points are compared separately so that a change of scale alone is noticed:
        // 2000 pixels wide stays 2000 while the points go from 1000 to 800.
        changed = Int2Pair(metrics.PixelWidth(), metrics.PixelHeight()) != windowSize_ ||
                  Int2Pair(metrics.PointWidth(), metrics.PointHeight()) != pointSize_ ||
                  metrics.SafePixelRect() != insetBounds_ || WatchedWidgetBounds() != watched_;
    }
    if (changed) Layout(choice);
}

void ButtonStripOverlay::Layout(int32_t sizeChoice) {
    const DisplayMetrics metrics = DisplayState::Current(ButtonStripOverlayDetail::StripWindowSize());
    const int32_t choice = CornerButtonCluster::NormalizeSizeChoice(sizeChoice);
    const IntRect watched = WatchedWidgetBounds();
    // Throws when the buttons do not fit. No widget or recorded input has been changed by then, so
    // the previous layout stays whole.
    const OverlayLayout layout = CornerButtonCluster::BuildOverlayLayout(metrics, choice, watched);
    const std::shared_ptr<WidgetNode> parent = strip_->Parent();
    const Int2Pair origin = parent != nullptr ? parent->ChildOrigin() : Int2Pair();
    // The neighbour takes the main place; both share the strip's parent.
    const IntRect& main = layout.MainRect();
    // The layout is in window pixels, widget bounds count from the parent's child origin: a main X
    // of 24 with an origin of 10 becomes 14.
    neighbour_->Bounds = IntRect(main.X - origin.X, main.Y - origin.Y, main.Width, main.Height);
    const IntRect& stripRect = layout.SatelliteBounds();
    strip_->Bounds = IntRect(stripRect.X - origin.X, stripRect.Y - origin.Y, stripRect.Width, stripRect.Height);
    for (int32_t i = 0; i < SlotCount; ++i) {
        const IntRect& r = layout.SatelliteRects().at(i);
        // Buttons are children of the strip, so their bounds count from the strip's corner: a
        // satellite at X 150 in a strip starting at 130 gets X 20.
        buttons_[i]->Bounds = IntRect(r.X - stripRect.X, r.Y - stripRect.Y, r.Width, r.Height);
        images_[i]->Bounds = IntRect(0, 0, r.Width, r.Height);
        // The caption is sized from this button's width, not from the main button, although the
        // parameter is called mainSize.
        CornerButtonCluster::OverlayBoundsToControl(CornerButtonCluster::OverlayRectFor(metrics, r.Width), *labels_[i]);
    }
    // Everything Tick compares is recorded here, from the same values the layout used. A new input
    // of the layout needs a field here and a comparison there, or its changes go unnoticed.
    windowSize_ = {metrics.PixelWidth(), metrics.PixelHeight()};
    pointSize_ = {metrics.PointWidth(), metrics.PointHeight()};
    insetBounds_ = metrics.SafePixelRect();
    sizeChoice_ = choice;
    watched_ = watched;
    laidOut_ = true;
    ++layoutCount_;
}

void ButtonStripOverlay::SelectSameKind() {
    // Tested again here because the method is public and can be called without the button.
    if (world_->GameOver()) return;
    SelectionSet& selection = SelectionSet::OfWorld(*world_);
    if (selection.SelectionSize() == 0) return;
    const std::vector<ParticipantObject*> owners = SelectionQueries::ViewedParticipants(*world_);
    const HotkeyQueries::ClassSet classes = HotkeyQueries::SelectedClasses(selection, owners);
    if (classes.empty()) return;
    std::vector<SimEntity*> chosen = SelectionQueries::InViewport(*world_, *renderer_, &classes, owners);
    // When the view holds no more matches than are already selected, the search widens to the
    // whole world. With 5 selected, 5 in view widen it, while 8 in view are taken as they are.
    // Only the counts are compared, not which entities they are.
    if (static_cast<int32_t>(chosen.size()) <= selection.SelectionSize())
        chosen = SelectionQueries::AllFiltered(*world_, &classes, owners);
    UnsyncedRegion::Run(world_, [&] { selection.Combine(*world_, chosen, true, false); });
}

const TypeInfo& ButtonStripOverlay::StaticType() {
    // Described once, on the first call. The constructor keys stand in the order of Create's
    // parameters: widget, world, renderer.
    static const TypeInfo& info =
        TypeInfo::Describe<ButtonStripOverlay>("ButtonStripOverlay")
            .Base<WidgetLogic>()
            .Interface<StyleTarget>()
            .Constructor({WidgetArgKeys::Widget, HotkeyIds::WorldArgument, HotkeyIds::RendererArgument},
                         &ButtonStripOverlay::Create);
    return info;
}

} // namespace Veltor::Common
