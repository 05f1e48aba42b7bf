/*
 * Turns the manager's timers into icons, draws them, and sends clicks and hotkeys on to aiming.
 * Rebuild alone fills icons_, slots_, iconsBounds_ and iconCount_; drawing, hit testing and input
 * work from what it left. Icons hold raw timer pointers, so DrawPassA, HandleMouse and HandleKey
 * first call DropGoneTimers, which rebuilds when one of those pointers is no longer among the
 * manager's timers. Initialize has to come before the first drawing, since it resolves the
 * hotkeys, localizes and places the texts and makes the clock.
 */
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Input/KeyboardInput.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Palette/HotkeyNameLoader.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetSupport.h"
#include "Veltor.Mods.Common/UI/LayoutHelpers.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

// Registered as the constructor in StaticType; the parameters follow the order of the argument
// names given there, world first.
std::unique_ptr<ChargeTimerPaletteControl> MakeChargeTimerPaletteControl(SimulationWorld& world,
                                                                         WorldRenderer& renderer) {
    return std::make_unique<ChargeTimerPaletteControl>(world, renderer);
}

// The field loader receives only the node, so it passes an empty location and an empty warning
// function.
std::vector<std::string> LoadPaletteHotkeyNamesField(const TextNode& definition) {
    return LoadHotkeyNames(definition, TextLocation{}, {});
}

// Smallest rectangle around both: {0, 0, 64, 48} and {0, 58, 64, 48} give {0, 0, 64, 106}. An
// empty rectangle gets no special treatment, its corner still counts.
IntRect UnionOfRects(const IntRect& a, const IntRect& b) {
    const int32_t left = std::min(a.X, b.X);
    const int32_t top = std::min(a.Y, b.Y);
    return IntRect(left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top);
}

} // namespace

ChargeTimerPaletteControl::ChargeTimerPaletteControl(SimulationWorld& world, WorldRenderer& renderer)
    : world_(&world), renderer_(&renderer) {}

// Defined here because the header only declares SpriteAnimation, and destroying the unique_ptrs in
// animations_ needs the complete type.
ChargeTimerPaletteControl::~ChargeTimerPaletteControl() = default;

EventHandlerId ChargeTimerPaletteControl::AddIconCountChanged(CountChanged handler) {
    // Ids start at 1 and are not reused. An empty handler gets an id too but no entry, so Rebuild
    // never calls an empty function and removing that id returns false.
    const EventHandlerId id = ++lastCountHandler_;
    if (handler) countChanged_.emplace_back(id, std::move(handler));
    return id;
}

bool ChargeTimerPaletteControl::RemoveIconCountChanged(EventHandlerId id) {
    return std::erase_if(countChanged_, [id](const auto& entry) { return entry.first == id; }) > 0;
}

std::vector<std::string> ChargeTimerPaletteControl::LoadHotkeyNames(const TextNode& definition,
                                                                    const TextLocation& location,
                                                                    const std::function<void(std::string_view)>& warn) {
    // The qualifier matters: unqualified, the name would find this member and the call would
    // recurse without end.
    return Common::LoadHotkeyNames(definition, location, warn);
}

void ChargeTimerPaletteControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    // One entry per name, in the same order, even without a binding table (the chord is then
    // Invalid), because Rebuild matches hotkeys to icons by index.
    hotkeys_.clear();
    hotkeys_.reserve(HotkeyNames.size());
    for (const std::string& name : HotkeyNames)
        hotkeys_.push_back(bindings != nullptr ? bindings->Get(name) : KeyChordRef([] { return KeyChord::Invalid; }));
    // Both texts are localized before PlaceTexts, which centres them by their measured width; the
    // other way round they would be centred by the width of the unlocalized text.
    ReadyText = Localization::Shared().LocalizeText(ReadyText);
    HoldText = Localization::Shared().LocalizeText(HoldText);
    PlaceTexts();
    // One clock serves all icons; DrawPassA sets its frame anew for each of them.
    clock_ = IconStripLayout::StripClock{IconStripLayout::MakeClock(*world_, ClockImage)};
}

// Positions are relative to an icon's top left corner. With a 64x48 icon and no offset the centre
// is (32, 24), and a text of 20x10 starts at (22, 19). Only Initialize calls this, so a later
// change of size, font or texts does not move them.
void ChargeTimerPaletteControl::PlaceTexts() {
    iconCentre_ = Float2Vector{static_cast<float>(IconSize.X) / 2.0f + IconCentreOffset.X,
                               static_cast<float>(IconSize.Y) / 2.0f + IconCentreOffset.Y};
    const LabelFace& font = LabelFonts::Get(FontName);
    const auto centred = [&](std::string_view text) {
        const Int2Pair size = font.Measure(text);
        return Float2Vector{iconCentre_.X - static_cast<float>(size.X) / 2.0f,
                            iconCentre_.Y - static_cast<float>(size.Y) / 2.0f};
    };
    readyTextPosition_ = centred(ReadyText);
    holdTextPosition_ = centred(HoldText);
    // Measured once with the text for zero, so a running countdown keeps its left edge instead of
    // shifting as its digits change.
    timeTextPosition_ = centred(FormatClockText(0));
}

// Keeps one animation per timer address, made when the timer is first shown, so that the rebuild
// on each tick does not make them all again. A null result would be kept as well, hence the check
// in Rebuild.
SpriteAnimation* ChargeTimerPaletteControl::IconAnimation(ChargeTimer& entry) {
    auto found = animations_.find(&entry);
    if (found != animations_.end()) return found->second.get();
    return animations_.emplace(&entry, IconStripLayout::MakeTimerSymbol(*world_, entry)).first->second.get();
}

// Without a manager the list is empty: the icons go, and the count handlers hear of it if there
// were any before.
void ChargeTimerPaletteControl::Rebuild() {
    icons_.clear();
    const std::vector<ChargeTimer*> entries =
        Manager != nullptr ? PaletteQueries::PaletteTimers(*Manager) : std::vector<ChargeTimer*>{};
    // slots_ may be read only while slotsActive_ is true; it then has one rectangle per entry,
    // which keeps the index in the loop below in range.
    slotsActive_ = WidgetSupport::TryGetViaDelegate(static_cast<int32_t>(entries.size()), SlotListSource, slots_);

    // Animations are kept per timer; those of timers no longer shown go.
    std::erase_if(animations_, [&](const auto& pair) {
        // Compares addresses only, so the key of a timer that has already been destroyed is never
        // dereferenced.
        return std::find(entries.begin(), entries.end(), pair.first) == entries.end();
    });

    // Saved for the change event, since iconCount_ restarts at zero and serves as the running
    // index in the loop.
    const int32_t oldCount = iconCount_;
    iconCount_ = 0;
    iconsBounds_ = IntRect();
    const Int2Pair origin = RenderOrigin();
    const std::shared_ptr<PaletteReference> overlay = renderer_->CachedPaletteRef(OverlayPaletteName);
    for (ChargeTimer* entry : entries) {
        const int32_t i = iconCount_;
        IntRect rect;
        if (slotsActive_) {
            const IntRect& slot = slots_[static_cast<std::size_t>(i)];
            // Centres the icon in its slot: slot {10, 20, 80, 60} and a 64x48 icon give {18, 26,
            // 64, 48}. The render origin is not added, so slots use the same coordinates as
            // RenderOrigin. An icon larger than its slot sticks out on both sides.
            rect = IntRect(slot.X + (slot.Width - IconSize.X) / 2, slot.Y + (slot.Height - IconSize.Y) / 2, IconSize.X,
                           IconSize.Y);
        } else if (Horizontal) {
            // With 64x48 icons and a spacing of 10, the third icon (i = 2) lies 148 to the right
            // of the origin; in a column it lies 116 below it.
            rect = IntRect(origin.X + i * (IconSize.X + IconSpacing), origin.Y, IconSize.X, IconSize.Y);
        } else {
            rect = IntRect(origin.X, origin.Y + i * (IconSize.Y + IconSpacing), IconSize.X, IconSize.Y);
        }
        ChargeTimerPaletteIcon icon;
        icon.Entry = entry;
        if (SpriteAnimation* animation = IconAnimation(*entry)) icon.Sprite = animation->CurrentSprite();
        const ChargedAbilityConfig* info = entry->Info();
        // The ability's own palette wins; IconPaletteName serves only timers without a config.
        icon.IconPalette = renderer_->CachedPaletteRef(info != nullptr ? info->SymbolPalette : IconPaletteName);
        icon.OverlayPalette = overlay;
        // Hotkeys belong to positions, not to timers: when an icon goes, those after it move up to
        // the previous key. Icons beyond the list have no hotkey.
        if (i < static_cast<int32_t>(hotkeys_.size())) icon.Hotkey = hotkeys_[static_cast<std::size_t>(i)];
        icon.Rect = rect;
        // The first rectangle is taken as it is; a union with the empty start value would stretch
        // the bounds to (0, 0).
        iconsBounds_ = iconCount_ == 0 ? rect : UnionOfRects(iconsBounds_, rect);
        icons_.push_back(std::move(icon));
        iconCount_ += 1;
    }

    // The tooltip icon is a copy, so it outlives icons_.clear() but goes stale. It is replaced by
    // the new icon of the same timer, or dropped when there is none.
    if (tooltipIcon_) {
        const auto same = std::find_if(icons_.begin(), icons_.end(), [&](const ChargeTimerPaletteIcon& icon) {
            return icon.Entry == tooltipIcon_->Entry;
        });
        if (same == icons_.end())
            tooltipIcon_.reset();
        else
            tooltipIcon_ = *same;
    }
    // Comes last, so that handlers already find the new icons, bounds and count.
    if (oldCount != iconCount_)
        // A copy: a handler may remove itself or another.
        for (const auto& entry : std::vector(countChanged_)) entry.second(oldCount, iconCount_);
}

// Only compares the pointer, so it may be asked about a timer that no longer exists. It tests
// whether the manager still owns the timer: one that PaletteTimers merely leaves out passes here,
// and its icon goes with the next Rebuild.
bool ChargeTimerPaletteControl::Shows(const ChargeTimer* entry) const {
    if (entry == nullptr || Manager == nullptr) return false;
    for (const auto& [key, timer] : Manager->Timers())
        if (timer.get() == entry) return true;
    return false;
}

void ChargeTimerPaletteControl::DropGoneTimers() {
    // A timer goes with its last source (the last beacon destroyed, say)
    // in the world's tick, which may come between two of the interface's:
    // the icons are made again before one of them is drawn or clicked.
    if (std::ranges::any_of(icons_, [this](const ChargeTimerPaletteIcon& icon) { return !Shows(icon.Entry); }))
        Rebuild();
    // Checked on its own, because an icon given to SetTooltipIcon need not be among icons_.
    if (tooltipIcon_ && !Shows(tooltipIcon_->Entry)) tooltipIcon_.reset();
}

// Active decides here, not the remaining time: an active timer that is still charging goes to
// BeginAiming too, and the notice is for inactive ones. Being static, it uses nothing of the
// control, so a rebuild during the call does not disturb it.
void ChargeTimerPaletteControl::ActivateEntry(const ChargeTimerPaletteIcon& icon) {
    ChargeTimer& entry = *icon.Entry;
    if (entry.Active()) {
        BeginAiming(entry);
        return;
    }
    const ChargedAbilityConfig* info = entry.Info();
    SimEntity& holder = entry.Manager().Entity();
    const ParticipantObject* owner = holder.Owner();
    // Without a config there is no notice to play, and without an owner nobody to play it to.
    if (info == nullptr || owner == nullptr) return;
    ChargedAbility::PlayNotice(holder.World(), *owner, {info->InactiveSound, info->InactiveSpeech, info->InactiveLine},
                               true);
}

void ChargeTimerPaletteControl::ActivateOutsideStep(const ChargeTimerPaletteIcon& icon) {
    // Aiming replaces the world's input mode, which only code outside the
    // simulation step may do; the copy outlives a rebuild the aim causes.
    const ChargeTimerPaletteIcon chosen = icon;
    // Declared before the call so that the hold lasts until Run has returned.
    SimulationWorld::InputModeHold hold(*world_);
    UnsyncedRegion::Run(world_, [&chosen] { ActivateEntry(chosen); });
}

int32_t ChargeTimerPaletteControl::ClockFrame(const ChargeTimer& entry, int32_t frames) {
    return PaletteQueries::TimerClockFrame(entry, frames, ZeroChargeFrame::Last);
}

std::pair<std::string, Float2Vector> ChargeTimerPaletteControl::TextOf(const ChargeTimer& entry) const {
    // A status text of the timer's own goes before any state. It can differ from call to call, so
    // it is measured here, while the other texts use the positions from PlaceTexts.
    if (std::optional<std::string> own = entry.StatusText()) {
        const Int2Pair size = LabelFonts::Get(FontName).Measure(*own);
        return {std::move(*own), Float2Vector{iconCentre_.X - static_cast<float>(size.X) / 2.0f,
                                              iconCentre_.Y - static_cast<float>(size.Y) / 2.0f}};
    }
    if (entry.Active() && entry.RemainingTicks() == 0) return {ReadyText, readyTextPosition_};
    if (entry.Active()) {
        // Widened before multiplying so that long charges do not overflow 32 bits, then rounded up
        // to whole seconds: 960 ms shows 1 and 1040 ms shows 2, so zero does not appear while time
        // is left.
        const int64_t milliseconds = static_cast<int64_t>(entry.RemainingTicks()) * world_->Timestep();
        return {FormatClockText(static_cast<int32_t>((milliseconds + 999) / 1000)), timeTextPosition_};
    }
    // An inactive timer shows the hold text whatever time it has left.
    return {HoldText, holdTextPosition_};
}

// For each icon the symbol is drawn first, then the clock, then the text, so that the text stays
// readable on top.
void ChargeTimerPaletteControl::DrawPassA() {
    DropGoneTimers();
    if (icons_.empty()) return;
    UiDrawTarget& target = UiDrawTarget::Current();
    const LabelFace& font = LabelFonts::Get(FontName);
    for (const ChargeTimerPaletteIcon& icon : icons_) {
        const float x = static_cast<float>(icon.Rect.X);
        const float y = static_cast<float>(icon.Rect.Y);
        if (icon.Sprite != nullptr) {
            // Centred on the icon's centre point, not fitted to its rectangle: a 60x48 sprite on a
            // 64x48 icon at (100, 50) starts at (102, 50) when there is no offset.
            const Float3Vector size = icon.Sprite->Size();
            target.DrawPaletteSprite(
                *icon.Sprite, icon.IconPalette.get(),
                Float3Vector(x + iconCentre_.X - size.X / 2.0f, y + iconCentre_.Y - size.Y / 2.0f, 0.0f), 1.0f);
        }
        IconStripLayout::StartClock(clock_, ClockSequence);
        if (clock_.Started) {
            // The frame must be set before Tick and CurrentSprite; since the clock is shared, the
            // icon would otherwise show the frame of the one drawn before it.
            clock_.Frame = ClockFrame(*icon.Entry, clock_.Animation->SequenceLength());
            clock_.Animation->Tick();
            if (const std::shared_ptr<const SpriteFrame> frame = clock_.Animation->CurrentSprite()) {
                const Float3Vector size = frame->Size();
                target.DrawPaletteSprite(
                    *frame, icon.OverlayPalette.get(),
                    Float3Vector(x + iconCentre_.X - size.X / 2.0f, y + iconCentre_.Y - size.Y / 2.0f, 0.0f), 1.0f);
            }
        }
        const auto [text, position] = TextOf(*icon.Entry);
        font.DrawTextWithContrast(text, ArgbColor(0xFFFFFFFFu), ArgbColor(0xFF000000u), ArgbColor(0xFFFFFFFFu), 1,
                                  x + position.X, y + position.Y);
    }
}

// The first icon wins where rectangles overlap. The pointer leads into icons_ and is valid only
// until the next Rebuild.
const ChargeTimerPaletteIcon* ChargeTimerPaletteControl::IconAt(Int2Pair point) const {
    for (const ChargeTimerPaletteIcon& icon : icons_)
        if (icon.Rect.Contains(point)) return &icon;
    return nullptr;
}

bool ChargeTimerPaletteControl::HandleMouse(const PointerInput& input) {
    DropGoneTimers();
    if (input.Kind == PointerEventKind::Move) {
        const ChargeTimerPaletteIcon* icon = IconAt(input.Position);
        // Remembers the icon under the pointer for the tooltip, or forgets it over a gap; the move
        // itself is passed on.
        tooltipIcon_ = icon != nullptr ? std::optional<ChargeTimerPaletteIcon>(*icon) : std::nullopt;
        return false;
    }
    if (input.Kind != PointerEventKind::Down && input.Kind != PointerEventKind::Up) return false;
    if (slotsActive_ && !AnyRectContains(slots_, input.Position)) return false;
    const ChargeTimerPaletteIcon* icon = IconAt(input.Position);
    // Off an icon, a press within a slot is passed on, while without slots one in the gap between
    // icons is kept.
    if (icon == nullptr) return !slotsActive_;
    // The release of the click is the palette's too: passed on, it would
    // end the aiming mode the press has just opened.
    if (input.Kind == PointerEventKind::Down) ActivateOutsideStep(*icon);
    return true;
}

bool ChargeTimerPaletteControl::HandleKey(const KeyboardInput& input) {
    // Releases are passed on, so that one keystroke does not activate an icon twice.
    if (input.Kind == KeyInputKind::Up) return false;
    DropGoneTimers();
    for (const ChargeTimerPaletteIcon& icon : icons_)
        if (PaletteQueries::KeyBindingMatches(icon.Hotkey, input)) {
            // Returning at once is needed: aiming may cause a rebuild, which would leave this loop
            // walking a changed icons_.
            ActivateOutsideStep(icon);
            return true;
        }
    return false;
}

bool ChargeTimerPaletteControl::HitTest(Int2Pair point) const {
    // With slots the whole slot counts as hit, also the margin around its icon, in line with the
    // slot check in HandleMouse.
    if (slotsActive_) return AnyRectContains(slots_, point);
    return WidgetNode::HitTest(point);
}

void ChargeTimerPaletteControl::MouseEntered() {
    if (!TooltipHostWidgetId) return;
    WidgetArgs arguments;
    arguments.Set(std::string(TooltipWorldArgument), world_);
    arguments.Set(std::string(TooltipOwnerArgument),
                  Manager != nullptr ? Manager->Entity().Owner() : static_cast<ParticipantObject*>(nullptr));
    // The tooltip gets a function instead of an icon, so it can follow the pointer from icon to
    // icon without being opened again. The function checks the timer itself, as it may be called
    // before DropGoneTimers has run. It captures this, so it must not be called after the control
    // is gone.
    arguments.Set(std::string(TooltipIconArgument), std::function<std::optional<ChargeTimerPaletteIcon>()>(
                                                        [this]() -> std::optional<ChargeTimerPaletteIcon> {
                                                            if (tooltipIcon_ && !Shows(tooltipIcon_->Entry))
                                                                return std::nullopt;
                                                            return tooltipIcon_;
                                                        }));
    TooltipHostControl& host = host_.Get(*this, *TooltipHostWidgetId);
    host.HideCurrent();
    host.ShowTooltip(TooltipTemplate, std::move(arguments));
}

void ChargeTimerPaletteControl::MouseExited() {
    // If no host was ever looked up, no tooltip was shown from here, so leaving does not start a
    // search for one.
    if (!TooltipHostWidgetId || !host_.LookedUp()) return;
    if (std::shared_ptr<TooltipHostControl> host = host_.Found()) host->HideCurrent();
}

const TypeInfo& ChargeTimerPaletteControl::StaticType() {
    using T = ChargeTimerPaletteControl;
    // Built once, on the first call. Manager and SlotListSource are not described, so they are set
    // from code and not by a definition. The loader name given for HotkeyNames must match the one
    // registered with Loader.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ChargeTimerPaletteControl")
            .Base<WidgetNode>()
            .Interface<CardIconPreview>()
            .Field("ReadyText", &T::ReadyText)
            .Field("HoldText", &T::HoldText)
            .Field("FontName", &T::FontName)
            .Field("TooltipHostWidgetId", &T::TooltipHostWidgetId)
            .Field("TooltipTemplate", &T::TooltipTemplate)
            .Field("ClockImage", &T::ClockImage)
            .Field("ClockSequence", &T::ClockSequence)
            .Field("IconPaletteName", &T::IconPaletteName)
            .Field("OverlayPaletteName", &T::OverlayPaletteName)
            .Field("IconSize", &T::IconSize)
            .Field("IconSpacing", &T::IconSpacing)
            .Field("IconCentreOffset", &T::IconCentreOffset)
            .Field("Horizontal", &T::Horizontal)
            .Field("HotkeyNames", &T::HotkeyNames, FieldOptions::CustomLoader("LoadHotkeyNames"))
            .Loader("LoadHotkeyNames", &LoadPaletteHotkeyNamesField)
            .Constructor({WorldArgument, RendererArgument}, &MakeChargeTimerPaletteControl);
    return info;
}

} // namespace Veltor::Common
