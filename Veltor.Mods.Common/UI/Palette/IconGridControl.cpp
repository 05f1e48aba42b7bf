/*
 * Shows the items of one production queue as a scrolling grid of icons and turns clicks, keys and
 * touch gestures on them into production commands. SetSource and Tick lead to RebuildIcons, which
 * fills the icon records that drawing, hit tests, tooltips and hotkeys read. Those records are
 * reused at each rebuild, so anything that must last longer, such as the tooltip or a pressed
 * icon, is remembered by name. Mouse, touch and hotkey presses meet in HandleIconClick, which
 * picks an action by button; production orders go to the world through Issue. Initialize has to
 * run before drawing, since it prepares animations, hotkeys and text positions.
 */
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Input/KeyBindingLookup.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/WorldSoundTables.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/UnsyncedRegion.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/Modules/ProductionCommandRecord.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/UI/Palette/HotkeyNameLoader.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"
#include "Veltor.Mods.Common/UI/InputModes/PlacementInputMode.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"
#include "Veltor.Mods.Common/UI/Drawing/UiDrawTarget.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Veltor::Common {

namespace {

// Modifier values are tested as bits, so another modifier held at the same time does not hide
// these two.
constexpr int32_t GridShiftModifier = 1;
constexpr int32_t GridCtrlModifier = 4;

std::unique_ptr<IconGridControl> MakeIconGridControl(SimulationWorld& world, WorldRenderer& renderer) {
    return std::make_unique<IconGridControl>(world, &renderer);
}

// The loader used for the HotkeyNames field. It has no location and no callback to pass, so a
// missing prefix goes unreported here; errors about the count still name their place, which comes
// from the count entry.
std::vector<std::string> LoadIconGridHotkeyNamesField(const TextNode& definition) {
    return LoadHotkeyNames(definition, TextLocation{}, {});
}

// A key missing from the table gives an empty name, which PlayUiSound treats as no sound.
std::string IconGridSoundValue(std::string_view key) {
    std::string value;
    if (!UiValueTable::TryGet(key, value)) value.clear();
    return value;
}

// The smallest rectangle holding both: (0, 0, 64, 48) and (66, 0, 64, 48) give (0, 0, 130, 48).
IntRect IconGridUnion(const IntRect& a, const IntRect& b) {
    const int32_t left = std::min(a.X, b.X);
    const int32_t top = std::min(a.Y, b.Y);
    return IntRect(left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top);
}

// The minimum value has no positive counterpart in 32 bits, and negating it would be undefined, so
// it throws instead.
int32_t IconGridAbs(int32_t value) {
    if (value == std::numeric_limits<int32_t>::min())
        throw OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

// The symbol font is optional: a table without it draws counts instead.
const LabelFace* IconGridOptionalFont(const std::string& name) {
    // Only the missing name is turned into null; any other error passes on to the caller.
    try {
        return &LabelFonts::Get(name);
    } catch (const KeyNotFoundError&) {
        return nullptr;
    }
}

// The size is halved in whole pixels: centre (32, 24) and size (31, 9) give (17, 20). A
// whole-numbered centre thus keeps the text on whole pixels.
Float2Vector CentredOn(Float2Vector centre, Int2Pair size) {
    return {centre.X - static_cast<float>(size.X / 2), centre.Y - static_cast<float>(size.Y / 2)};
}

} // namespace

// The sounds start from the UI value table and can be replaced by the fields of the same name. The
// initial swipe handler declines, so a swipe does nothing and stays silent until an owner sets
// another.
IconGridControl::IconGridControl(SimulationWorld& world, WorldRenderer* renderer)
    : ClickSound(IconGridSoundValue(ClickSoundKey)), RefusedSound(IconGridSoundValue(RefusedSoundKey)),
      SwipeHandler([](int32_t) { return false; }), world_(&world), renderer_(renderer) {}

IconGridControl::~IconGridControl() = default;

// The renderer may be null for a grid that merely lists icons. The error appears when placing a
// structure or centring the view needs it.
WorldRenderer& IconGridControl::Renderer() const {
    if (renderer_ == nullptr) throw NullReferenceError(fmt::format("{} has no world renderer.", Label()));
    return *renderer_;
}

std::vector<std::string> IconGridControl::LoadHotkeyNames(const TextNode& definition, const TextLocation& location,
                                                          const std::function<void(std::string_view)>& warn) {
    // The qualifier selects the free function; without it the name would find this member and call
    // itself.
    return Common::LoadHotkeyNames(definition, location, warn);
}

void IconGridControl::Initialize(WidgetArgs& args) {
    WidgetNode::Initialize(args);
    // Columns is a divisor in RebuildIcons and CanScrollDown, so zero has to be refused before
    // either runs.
    if (Columns < 1) throw ContentError(fmt::format("{}: Columns must be at least 1, not {}.", Label(), Columns));
    // The palette's panels divide by the cell height.
    if (IconSize.Y < 1)
        throw ContentError(fmt::format("{}: IconSize's height must be at least 1, not {}.", Label(), IconSize.Y));
    // Without sequences or a map both animations stay null, and DrawPassA then leaves out the
    // clock and the blocked overlay.
    if (const SequenceCache* sequences = ShownSequences(*world_); sequences != nullptr && world_->Map() != nullptr) {
        clock_ = std::make_unique<SpriteAnimation>(*world_->Map(), *sequences, ClockImage);
        blocked_ = std::make_unique<SpriteAnimation>(*world_->Map(), *sequences, BlockedImage);
        // The fetched index is constantly 0, which holds the overlay on its first frame.
        if (blocked_->HasSequence(BlockedSequence)) blocked_->PlayFetchIndex(BlockedSequence, [] { return 0; });
    }
    const std::shared_ptr<const KeyBindingLookup> bindings = KeyBindingLookup::Current();
    icons_.clear(); // they point into the hotkeys
    hotkeys_.clear();
    // Without key bindings each name still adds an empty chord, so position i in the list keeps
    // belonging to visible icon i.
    for (const std::string& name : HotkeyNames)
        hotkeys_.push_back(bindings != nullptr ? bindings->Get(name) : KeyChordRef());
    selectProducerKey_ = bindings != nullptr ? bindings->Get(SelectProducerKey) : KeyChordRef();
    // An empty key gives the empty text.
    if (!ReadyText.empty()) ReadyText = Localization::Shared().LocalizeText(ReadyText);
    if (!HoldText.empty()) HoldText = Localization::Shared().LocalizeText(HoldText);
    // Runs after the texts are localized, because their final widths decide where they are placed.
    PlaceTexts();
}

void IconGridControl::PlaceTexts() {
    // Half the icon size plus the sprite offset: 64 by 48 with offset (0, -2) gives the centre
    // (32, 22).
    iconCentre_ = Float2Vector{static_cast<float>(IconSize.X) * 0.5f + static_cast<float>(IconSpriteOffset.X),
                               static_cast<float>(IconSize.Y) * 0.5f + static_cast<float>(IconSpriteOffset.Y)};
    const LabelFace& font = LabelFonts::Get(FontName);
    holdTextOffset_ = CentredOn(iconCentre_, font.Measure(HoldText));
    readyTextOffset_ = CentredOn(iconCentre_, font.Measure(ReadyText));
    Float2Vector repeat{};
    // The count's place is the fallback; a value in the table is added to it and does not replace
    // it.
    repeatOffset_ = CountTextOffset;
    if (UiValueTable::TryGet(RepeatOffsetKey, repeat))
        repeatOffset_ = Float2Vector{repeat.X + CountTextOffset.X, repeat.Y + CountTextOffset.Y};
    symbolFont_ = IconGridOptionalFont(SymbolFontName);
}

// Source and icons.

void IconGridControl::SetSource(ProductionQueue* queue) {
    source_ = HeldProductionQueue(queue);
    if (queue != nullptr) SelectSourceEntry();
    // Rebuilding at once, without waiting for the next tick, keeps icons of the previous queue
    // from being shown or clicked.
    RebuildIcons();
}

// Remembers the owner so that Tick can notice when the producer changes hands.
void IconGridControl::SelectSourceEntry() {
    const ProductionQueue* source = source_.Get();
    cachedOwner_ = source != nullptr ? source->Entity().Owner() : nullptr;
}

std::vector<const EntityDescriptor*> IconGridControl::AllItems() const {
    return PaletteQueries::ProductionIcons(source_.Get());
}

// Queue order is kept, so front() is the first entry of that kind and size() is the number drawn
// on the icon. Callers use the pointers within one call and do not store them. A queue that has
// gone gives an empty list.
std::vector<const ProductionItem*> IconGridControl::QueuedItemsOf(const IconGridIcon& icon) {
    std::vector<const ProductionItem*> items;
    const ProductionQueue* queue = icon.Source.Get();
    if (queue == nullptr) return items;
    for (const ProductionItem& item : queue->QueuedItems())
        if (item.Name() == icon.Name) items.push_back(&item);
    return items;
}

// Finds or builds the icon animation for one kind of entity. animations_ owns the result; null
// means that the icon is drawn without a sprite.
SpriteAnimation* IconGridControl::AnimationFor(const EntityDescriptor& descriptor, const std::string& faction) {
    const SequenceCache* sequences = ShownSequences(*world_);
    const SpriteBodyConfig* body = descriptor.GetConfigOrDefault<SpriteBodyConfig>();
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    if (sequences == nullptr || body == nullptr || producible == nullptr || world_->Map() == nullptr) return nullptr;
    const std::string image = SpriteBodyConfig::ResolveKeyedOverride(*body, &descriptor, faction);
    KindAnimation& kind = animations_[&descriptor];
    // The image depends on the faction, so a cached animation is replaced when the same kind
    // resolves to another image.
    if (kind.Animation == nullptr || kind.Image != image) {
        kind.Image = image;
        kind.Animation = std::make_unique<SpriteAnimation>(*world_->Map(), *sequences, image);
        // A kind without the icon sequence keeps no animation, and the null pointer makes the next
        // call try again.
        if (kind.Animation->HasSequence(producible->IconSequence))
            kind.Animation->Play(producible->IconSequence);
        else
            kind.Animation.reset();
    }
    return kind.Animation.get();
}

void IconGridControl::RebuildIcons() {
    // The records are reused: the grid rebuilds every tick.
    std::size_t used = 0;
    iconsBounds_ = IntRect();
    ProductionQueue* source = source_.Get();
    if (source == nullptr) {
        icons_.clear();
        // The count is set to zero before the event is raised, so a handler that reads it sees the
        // new value. A grid that was already empty raises nothing.
        if (iconCount_ != 0) {
            const int32_t old = std::exchange(iconCount_, 0);
            countChanged_.Raise(old, 0);
        }
        return;
    }
    const int32_t oldCount = iconCount_;
    iconCount_ = 0;
    const Int2Pair origin = RenderOrigin();
    const std::vector<const EntityDescriptor*> items = AllItems();
    // The visible window in items, computed in 64 bits so that large row values cannot overflow.
    // With 3 columns, first row 2 and 4 visible rows, 6 items are skipped and 12 taken: indices 6
    // to 17.
    const int64_t skip = static_cast<int64_t>(FirstVisibleRow) * Columns;
    const int64_t take = static_cast<int64_t>(std::max(VisibleRows, 0)) * Columns;
    const std::string& faction = source->Faction();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int64_t>(i) < skip) continue;
        if (static_cast<int64_t>(i) - skip >= take) break;
        const EntityDescriptor& descriptor = *items[i];
        const int32_t index = iconCount_;
        IconGridIcon& icon = used < icons_.size() ? icons_[used] : icons_.emplace_back();
        ++used;
        // A reused record may still hold another item's sprite, and the lookup below assigns one
        // only when it finds an animation.
        icon.Sprite.reset();
        icon.Descriptor = &descriptor;
        icon.Name = descriptor.Name();
        // The index counts visible icons. With 3 columns, size 64 by 48 and spacing 2, icon 4 sits
        // 66 right of and 50 below the origin.
        icon.Rect = IntRect(origin.X + Remainder(index, Columns) * (IconSize.X + IconSpacing.X),
                            origin.Y + Divide(index, Columns) * (IconSize.Y + IconSpacing.Y), IconSize.X, IconSize.Y);
        if (SpriteAnimation* animation = AnimationFor(descriptor, faction)) icon.Sprite = animation->CurrentSprite();
        // A presenter without palettes (a tool, a test) draws with none.
        if (renderer_ != nullptr && renderer_->Palettes() != nullptr) {
            const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
            icon.IconPalette =
                renderer_->CachedPaletteRef(producible != nullptr ? producible->IconPalette : ClockPalette);
            icon.ClockPalette = renderer_->CachedPaletteRef(ClockPalette);
            icon.BlockedPalette = renderer_->CachedPaletteRef(BlockedPalette);
        }
        // Hotkeys belong to positions, not items: after scrolling, the first hotkey triggers the
        // first icon then visible. Icons beyond the list have none.
        icon.Hotkey =
            index < static_cast<int32_t>(hotkeys_.size()) ? &hotkeys_[static_cast<std::size_t>(index)] : nullptr;
        icon.Source = source_;
        // The first icon replaces the bounds, since a union with the empty rectangle would stretch
        // them to the point (0, 0).
        iconsBounds_ = iconCount_ == 0 ? icon.Rect : IconGridUnion(iconsBounds_, icon.Rect);
        ++iconCount_;
    }
    // Drops the records left from a longer list. Pointers to icons from before the rebuild must
    // not be used after it.
    icons_.resize(used);
    // A tooltip whose item has scrolled away or left the list is forgotten.
    if (IconNamed(tooltipName_) == nullptr) tooltipName_.reset();
    // Raised last, when the icons, bounds and count already agree, because handlers may read the
    // grid.
    if (iconCount_ != oldCount) countChanged_.Raise(oldCount, iconCount_);
}

void IconGridControl::Tick() {
    // Counted before the early returns, so that CanScrollDown does not go on working with the
    // number from an earlier tick.
    itemCount_ = static_cast<int32_t>(AllItems().size());
    if (source_.Empty()) return;
    const ProductionQueue* source = source_.Get();
    // Here a source was set but can no longer be reached, unlike the empty holder above. It is
    // cleared and the icons go with it.
    if (source == nullptr) {
        // The producer has left the world.
        source_ = HeldProductionQueue();
        RebuildIcons();
        return;
    }
    if (source->Entity().Owner() != cachedOwner_) SelectSourceEntry();
    RebuildIcons();
}

// The spacing between icons belongs to none of them, so a point there gives null.
const IconGridIcon* IconGridControl::IconAt(Int2Pair point) const {
    for (const IconGridIcon& icon : icons_)
        if (icon.Rect.Contains(point)) return &icon;
    return nullptr;
}

// The result points into icons_ and holds until the next rebuild. No name, or a name that is not
// visible, gives null.
const IconGridIcon* IconGridControl::IconNamed(const std::optional<std::string>& name) const {
    if (!name.has_value()) return nullptr;
    for (const IconGridIcon& icon : icons_)
        if (icon.Name == *name) return &icon;
    return nullptr;
}

const IconGridIcon* IconGridControl::TooltipIcon() const { return IconNamed(tooltipName_); }

// Stores a copy of the name, because the record behind the pointer is refilled at the next
// rebuild.
void IconGridControl::SetTooltipIcon(const IconGridIcon* icon) {
    tooltipName_ = icon != nullptr ? std::optional<std::string>(std::string(icon->Name)) : std::nullopt;
}

const EntityDescriptor* IconGridControl::DescriptorAt(Int2Pair point) const {
    const IconGridIcon* icon = IconAt(point);
    return icon != nullptr ? icon->Descriptor : nullptr;
}

// Normally just the area of the icons takes events. The compact layout takes the full grid, so a
// drag can also start on an empty cell.
UiRect IconGridControl::EventBounds() const {
    if (!CompactLayoutSwitch::InUse()) return iconsBounds_;
    const Int2Pair origin = RenderOrigin();
    // The gap after the last column does not count: 3 columns of 64 with spacing 2 give 3 * 66 - 2
    // = 196.
    const int64_t width = static_cast<int64_t>(Columns) * (IconSize.X + IconSpacing.X) - IconSpacing.X;
    const int64_t height =
        static_cast<int64_t>(VisibleRowsForTouchBounds) * (IconSize.Y + IconSpacing.Y) - IconSpacing.Y;
    // The products are formed in 64 bits and then limited to 0 and the largest int32_t, so odd
    // settings give neither a wrapped nor a negative size.
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
    };
    return IntRect(origin.X, origin.Y, clamp(width), clamp(height));
}

// Scrolling.

bool IconGridControl::CanScrollDown() const {
    // Rounds up to whole rows: 10 items in 3 columns need (10 + 2) / 3 = 4 rows. With 3 visible
    // rows the first row can then go from 0 to 1 and no further.
    const int32_t rows = Divide(itemCount_ + Columns - 1, Columns);
    return FirstVisibleRow < rows - VisibleRows;
}

// The result tells whether the grid moved, which HandleMouse uses to decide on the click sound.
bool IconGridControl::ScrollDown() {
    const bool can = CanScrollDown();
    if (can) ++FirstVisibleRow;
    return can;
}

// Clicks.

void IconGridControl::PlayUiSound(const SimulationWorld& world, const std::string& name) {
    // An empty name, no sound player and a world without sound tables all mean silence, not an
    // error.
    if (name.empty()) return;
    SoundPlayer* player = SoundPlayer::Current();
    const SoundSetTables* tables = WorldSoundTables(world);
    if (player == nullptr || tables == nullptr) return;
    player->PlayNotification(tables, world.LocalParticipant(), UiSoundCategory, name, std::nullopt);
}

// Notices are addressed to the local participant and use its faction for the voice; without one,
// nothing is given.
void IconGridControl::Notify(const std::string& voice, const std::string& line) const {
    const ParticipantObject* local = world_->LocalParticipant();
    if (local == nullptr) return;
    GiveNotice(*world_, *local, voice, local->FactionName(), line);
}

// Does not change the queue here but hands the world a command. The icon's name is copied into it,
// so the command does not depend on the icon record.
void IconGridControl::Issue(std::string_view command, ProductionQueue& queue, const IconGridIcon& icon, bool queued,
                            uint32_t value) const {
    world_->IssueCommand(ProductionCommandRecord(command, queue, std::string(icon.Name), queued, value));
}

// Answers false for anything but a finished structure of the current source, which lets
// PrimaryClick go on with its other cases.
bool IconGridControl::TryStartPlacement(const ProductionItem* item) {
    ProductionQueue* source = source_.Get();
    if (item == nullptr || source == nullptr || !item->Finished()) return false;
    const EntityDescriptor* descriptor = source->FindDescriptor(item->Name());
    if (descriptor == nullptr || !descriptor->HasConfig<StructureConfig>()) return false;
    auto mode = std::make_unique<PlacementInputMode>(*source, item->Name(), Renderer());
    // The placement mode is set directly in the unsynced region; no production command is issued
    // at this point.
    UnsyncedRegion::Run(false, world_, [&] { world_->SetInputMode(std::move(mode)); });
    return true;
}

// Looks at the head of the queue alone; a finished item further back is not considered.
bool IconGridControl::PlaceFirstReadyItem() {
    const ProductionQueue* source = source_.Get();
    return source != nullptr && TryStartPlacement(source->HeadItem());
}

// Chooses the action for a button and returns true even when it is refused, so the click goes no
// further. A refusal is made known by the sound.
bool IconGridControl::HandleIconClick(const IconGridIcon& icon, int32_t button, int32_t modifiers) {
    // Shift uses ShiftClickCount. Otherwise the count is at least 1, even if clickCount_ is zero
    // or negative.
    const int32_t count = (modifiers & GridShiftModifier) != 0 ? ShiftClickCount : std::max(1, clickCount_);
    ProductionQueue* queue = icon.Source.Get();
    if (queue == nullptr) {
        PlaySound(RefusedSound);
        return true;
    }
    // Ctrl sends the length of the whole queue, not the number of this item: with 7 entries, 3 of
    // them of this kind, the cancel count is 7.
    const int32_t cancelCount =
        (modifiers & GridCtrlModifier) != 0 ? static_cast<int32_t>(queue->QueuedItems().size()) : count;
    const std::vector<const ProductionItem*> queued = QueuedItemsOf(icon);
    const ProductionItem* item = queued.empty() ? nullptr : queued.front();
    bool done = false;
    // The button is compared as a whole value, not bit by bit, so a combination such as 3 matches
    // no case and is refused.
    if (button == 1)
        done = PrimaryClick(*queue, item, icon, count, modifiers);
    else if (button == 2)
        done = SecondaryClick(*queue, item, icon, cancelCount);
    else if (button == 4)
        done = CancelClick(*queue, item, icon, cancelCount);
    if (!done) PlaySound(RefusedSound);
    return true;
}

// Tries in order to place a finished structure, resume a held item, and enlist new ones. The order
// matters: a held or finished item would otherwise get another one queued behind it.
bool IconGridControl::PrimaryClick(ProductionQueue& queue, const ProductionItem* item, const IconGridIcon& icon,
                                   int32_t count, int32_t modifiers) {
    if (TryStartPlacement(item)) {
        PlaySound(ClickSound);
        return true;
    }
    const ProductionQueueConfig& config = queue.QueueConfig();
    if (item != nullptr && item->OnHold()) {
        PlaySound(ClickSound);
        Notify(config.AcceptVoice, config.AcceptLine);
        // The pause command with value 0 resumes; SecondaryClick sends 1 to hold.
        Issue(ProductionQueue::PauseCommand, queue, icon, false, 0);
        return true;
    }
    // An icon can be visible while its item is still locked, so the queue is asked again here and
    // a locked item is refused.
    const std::vector<const EntityDescriptor*> buildable = queue.UnlockedTypes();
    const auto found = std::find_if(buildable.begin(), buildable.end(),
                                    [&](const EntityDescriptor* d) { return d->Name() == icon.Name; });
    if (found == buildable.end()) return false;
    const EntityDescriptor& descriptor = **found;
    if (config.ChargeWhenQueued) {
        const ResourceAccount* account = queue.Account();
        // One operand is widened first, so the sum of cash and resources is formed in 64 bits. A
        // queue without an account counts as holding 0.
        const int64_t held = account != nullptr ? static_cast<int64_t>(account->Cash()) + account->Resources() : 0;
        if (held < queue.PriceOf(descriptor)) return false;
    }
    PlaySound(ClickSound);
    std::string voice;
    std::string line;
    const bool ok = queue.CheckEnlist(descriptor, voice, line);
    // The notice is given for the first entry of an empty queue, whether accepted or refused;
    // adding to a busy queue stays quiet.
    if (queue.QueuedItems().empty()) Notify(voice, line);
    if (!ok) return false;
    // The queued flag is set unless Ctrl is held. Hotkeys pass on just the Shift bit, so from the
    // keyboard it is set every time.
    Issue(ProductionQueue::StartCommand, queue, icon, (modifiers & GridCtrlModifier) == 0,
          static_cast<uint32_t>(count));
    return true;
}

// Works in two steps: an item in progress is first held, and the next click finds it on hold and
// cancels it.
bool IconGridControl::SecondaryClick(ProductionQueue& queue, const ProductionItem* item, const IconGridIcon& icon,
                                     int32_t cancelCount) {
    if (item == nullptr) return false;
    PlaySound(ClickSound);
    const ProductionQueueConfig& config = queue.QueueConfig();
    // Tells whether anything has been paid. At price 500 with 500 left the item is cancelled
    // directly; with 320 left it is put on hold first.
    const bool spent = item->PriceLeft() != item->Price();
    if (!config.CancelInsteadOfHold && !item->OnHold() && !item->Finished() && spent) {
        Notify(config.HoldVoice, config.HoldLine);
        Issue(ProductionQueue::PauseCommand, queue, icon, false, 1);
    } else {
        Notify(config.CancelVoice, config.CancelLine);
        Issue(ProductionQueue::CancelCommand, queue, icon, false, static_cast<uint32_t>(cancelCount));
    }
    return true;
}

// Cancels without the hold step, whatever state the item is in.
bool IconGridControl::CancelClick(ProductionQueue& queue, const ProductionItem* item, const IconGridIcon& icon,
                                  int32_t cancelCount) {
    if (item == nullptr) return false;
    PlaySound(ClickSound);
    const ProductionQueueConfig& config = queue.QueueConfig();
    Notify(config.CancelVoice, config.CancelLine);
    Issue(ProductionQueue::CancelCommand, queue, icon, false, static_cast<uint32_t>(cancelCount));
    return true;
}

bool IconGridControl::SelectProducer() {
    const ProductionQueue* source = source_.Get();
    if (source == nullptr) return false;
    SimEntity& producer = source->Entity();
    SimEntity* worldEntity = world_->WorldEntity();
    SelectionSet* selection = worldEntity != nullptr ? worldEntity->GetOrDefault<SelectionSet>() : nullptr;
    if (selection == nullptr) throw NullReferenceError("The world keeps no selection to put the producer in.");
    const std::vector<SimEntity*> selected = selection->Members();
    // When the producer is already the sole selection, a further press centres the view on it;
    // otherwise it becomes the selection.
    if (selected.size() == 1 && selected.front() == &producer) {
        Renderer().Viewport().CentreOnEntities(selected);
    } else {
        const std::vector<SimEntity*> only{&producer};
        selection->Combine(*world_, only, false, true);
    }
    PlaySound(ClickSound);
    return true;
}

// Keys and pointer.

bool IconGridControl::HandleKey(const KeyboardInput& input) {
    // Key releases, and keys pressed while there is no source, are left for other widgets.
    if (input.Kind == KeyInputKind::Up || source_.Get() == nullptr) return false;
    if (selectProducerKey_.IsActivatedBy(input)) return SelectProducer();
    // Hotkeys are matched with the first modifier removed, while Shift is read from the original
    // input below. Shift with a hotkey therefore still finds its icon and orders ShiftClickCount.
    const KeyboardInput unshifted = PaletteQueries::WithoutFirstModifier(input);
    for (const IconGridIcon& icon : icons_)
        if (icon.Hotkey != nullptr && icon.Hotkey->IsActivatedBy(unshifted))
            return HandleIconClick(icon, 1, static_cast<int32_t>(input.Modifiers) & GridShiftModifier);
    return false;
}

// Sorts a drag into 1 for sideways, 2 for up or down and 0 for undecided; an axis wins when it is
// at least one and a half times the other.
int32_t IconGridControl::DragAxis(int32_t dx, int32_t dy) const {
    const int32_t ax = IconGridAbs(dx);
    const int32_t ay = IconGridAbs(dy);
    const int32_t threshold = TapThreshold + 1;
    if (ax < threshold && ay < threshold) return 0;
    // With TapThreshold 8 the limit is 9. A move of (30, 10) gives 30 >= 15 and is sideways; (20,
    // 18) fails both ratios, 20 < 27 and 18 < 30, and stays undecided.
    if (ax >= threshold && ax >= (3 * ay) / 2) return 1;
    if (ay >= threshold && ay >= (3 * ax) / 2) return 2;
    return 0;
}

// rows is the total since the touch began, and rowsDragged_ is the part already scrolled. With
// rows 3 and 1 done, two more steps follow, and repeating the same total does nothing.
void IconGridControl::ScrollByDrag(int32_t rows) {
    bool moved = false;
    // At the end of the list rowsDragged_ stops with the grid, so it counts rows really scrolled
    // and not the distance of the finger.
    while (rowsDragged_ < rows && CanScrollDown()) {
        ScrollDown();
        ++rowsDragged_;
        moved = true;
    }
    while (rows < rowsDragged_ && FirstVisibleRow > 0) {
        ScrollUp();
        --rowsDragged_;
        moved = true;
    }
    // The icons have moved under a resting pointer, so its last move is sent again to update what
    // it points at.
    if (moved) WidgetRoot::Instance().ResendLastMouseMove();
}

void IconGridControl::ResetTouch() noexcept {
    touchStart_.reset();
    pressedIcon_.reset();
    pressedButton_ = 0;
    pressedModifiers_ = 0;
    dragAxis_ = 0;
    rowsDragged_ = 0;
    touchMoved_ = false;
}

// Losing the focus ends the gesture, so a later release cannot complete a tap or swipe that began
// before.
bool IconGridControl::YieldMouseFocus(const PointerInput& input) {
    ResetTouch();
    return WidgetNode::YieldMouseFocus(input);
}

// Follows one touch from press through moves to release. Nothing is ordered on the press, because
// it may still become a scroll or a swipe; the release decides.
bool IconGridControl::HandleTouch(const PointerInput& input, const IconGridIcon* hit) {
    const int32_t button = static_cast<int32_t>(input.Buttons);
    if (input.Kind == PointerEventKind::Down && button == 1) {
        // Without the mouse focus the gesture is not begun, since the moves and the release could
        // then go elsewhere.
        if (!TakeMouseFocus(input)) return false;
        ResetTouch();
        touchStart_ = input.Position;
        // Kept by name because the grid can be rebuilt many times before the release.
        if (hit != nullptr) pressedIcon_ = std::string(hit->Name);
        pressedButton_ = button;
        pressedModifiers_ = static_cast<int32_t>(input.Modifiers);
        return true;
    }
    // With no gesture under way the event is taken without effect.
    if (!HasMouseFocus() || !touchStart_.has_value()) return true;
    const int32_t dx = input.Position.X - touchStart_->X;
    const int32_t dy = input.Position.Y - touchStart_->Y;
    const int32_t rowHeight = DragRowHeight;
    // Dragging up scrolls down, hence the minus: with DragRowHeight 48, dy -100 gives 2 rows. A
    // height below 1 turns drag scrolling off and avoids the division.
    const auto dragRows = [&] { return rowHeight < 1 ? 0 : Divide(-dy, rowHeight); };
    if (input.Kind == PointerEventKind::Move) {
        tooltipName_.reset();
        // Stays set for the rest of the touch, so moving away and back to the start is no longer a
        // tap.
        if (IconGridAbs(dx) > TapThreshold || IconGridAbs(dy) > TapThreshold) touchMoved_ = true;
        // Once decided, the axis is kept until the release, so a bent scroll does not turn into a
        // swipe.
        if (dragAxis_ == 0) dragAxis_ = DragAxis(dx, dy);
        if (dragAxis_ == 2) ScrollByDrag(dragRows());
        return true;
    }
    if (input.Kind != PointerEventKind::Up) return true;
    // A quick flick may be released before any move settled the axis, so it is worked out here
    // from the whole distance.
    const int32_t axis = dragAxis_ != 0 ? dragAxis_ : DragAxis(dx, dy);
    int32_t swipe = 0;
    // A swipe needs a longer way than a drag and must still be mainly sideways at the end. 1 means
    // to the right, 2 to the left.
    if (axis == 1 && IconGridAbs(dx) >= SwipeThreshold && IconGridAbs(dx) >= (3 * IconGridAbs(dy)) / 2)
        swipe = dx > 0 ? 1 : 2;
    if (axis == 2) ScrollByDrag(dragRows());
    const bool tap = !touchMoved_ && IconGridAbs(dx) <= TapThreshold && IconGridAbs(dy) <= TapThreshold;
    // Copied out first, because ResetTouch clears these fields and giving up the focus may reset
    // them again.
    const std::optional<std::string> pressed = pressedIcon_;
    const int32_t pressedButton = pressedButton_;
    const int32_t pressedModifiers = pressedModifiers_;
    ResetTouch();
    ForceYieldMouseFocus();
    if (axis == 2) return true;
    if (swipe != 0) {
        if (SwipeHandler && SwipeHandler(swipe)) PlaySound(ClickSound);
        return true;
    }
    if (!tap) return true;
    // The icon is the one pressed, not the one under the finger now; it may have vanished during
    // the touch, and then nothing is ordered.
    const IconGridIcon* icon = IconNamed(pressed);
    if (icon == nullptr) return false;
    return HandleIconClick(*icon, pressedButton, pressedModifiers);
}

bool IconGridControl::HandleMouse(const PointerInput& input) {
    const IconGridIcon* hit = IconAt(input.Position);
    // In the compact layout the left button and anything that follows under the focus are
    // gestures. Other input, such as the wheel without focus, takes the mouse path.
    if (CompactLayoutSwitch::InUse() && (input.Buttons == PointerButtons::Left || HasMouseFocus()))
        return HandleTouch(input, hit);
    if (input.Kind == PointerEventKind::Move) SetTooltipIcon(hit);
    if (input.Kind == PointerEventKind::Scroll) {
        bool scrolled = false;
        if (input.Offset.Y < 0)
            scrolled = ScrollDown();
        else if (input.Offset.Y > 0 && FirstVisibleRow > 0) {
            ScrollUp();
            scrolled = true;
        }
        if (scrolled) {
            // As with dragging, other icons now lie under the pointer, so the tooltip has to be
            // worked out again.
            WidgetRoot::Instance().ResendLastMouseMove();
            PlaySound(ClickSound);
        }
    }
    // Events beside the icons are passed on; over an icon they are consumed, and a press is
    // handled as a click.
    if (hit == nullptr) return false;
    if (input.Kind == PointerEventKind::Down)
        HandleIconClick(*hit, static_cast<int32_t>(input.Buttons), static_cast<int32_t>(input.Modifiers));
    return true;
}

void IconGridControl::MouseEntered() {
    if (!TooltipContainer) return;
    WidgetArgs arguments;
    arguments.Set(std::string(TooltipParticipantArgument), world_->LocalParticipant());
    // The tooltip receives a function and not an icon pointer, so it asks for the current record
    // after each rebuild. The function captures this grid, which has to outlive the tooltip's use
    // of it.
    arguments.Set(std::string(TooltipIconArgument),
                  std::function<const IconGridIcon*()>([this] { return TooltipIcon(); }));
    arguments.Set(std::string(TooltipWorldArgument), world_);
    TooltipHostControl& host = host_.Get(*this, *TooltipContainer);
    host.HideCurrent();
    host.ShowTooltip(TooltipTemplate, std::move(arguments));
}

void IconGridControl::MouseExited() {
    // If the host was never looked up, this grid has shown no tooltip and there is nothing to
    // hide.
    if (!TooltipContainer || !host_.LookedUp()) return;
    if (std::shared_ptr<TooltipHostControl> host = host_.Found()) host->HideCurrent();
}

// Drawing.

float IconGridControl::ScaleToFit(float width, float height, float maxWidth, float maxHeight) noexcept {
    // An empty sprite would divide by zero; it is given the neutral scale instead.
    if (width <= 0.0f || height <= 0.0f) return 1.0f;
    // Shrinks but does not enlarge: 128 by 48 in a cell of 64 by 48 gives 0.5, while 32 by 24
    // stays at 1.
    return std::min({maxWidth / width, maxHeight / height, 1.0f});
}

// Searches from the neighbour of start towards one end, without wrapping round. Direction 2 goes
// up and any other value down; -1 means that none was accepted.
int32_t IconGridControl::FindNextMatchingIndex(int32_t start, int32_t count,
                                               const std::function<bool(int32_t)>& accepts, int32_t direction) {
    const int32_t step = direction == 2 ? 1 : -1;
    // The 64-bit index can step past either end of the int32_t range without overflowing. With
    // start 2 and count 5, going up tests 3 and 4.
    for (int64_t index = static_cast<int64_t>(start) + step; index >= 0 && index < count; index += step)
        if (accepts(static_cast<int32_t>(index))) return static_cast<int32_t>(index);
    return -1;
}

// Works out the status and count texts for one icon from the first of its queued entries.
// Positions are relative to the icon; an item that is not queued gets no text.
IconGridControl::IconTexts IconGridControl::TextsOf(const IconGridIcon& icon, int32_t localFrame) const {
    IconTexts texts;
    const std::vector<const ProductionItem*> queued = QueuedItemsOf(icon);
    if (queued.empty()) return texts;
    const ProductionQueue& queue = *icon.Source.Get();
    const ProductionItem& first = *queued.front();
    const bool producing = queue.IsHead(first);
    if (first.Finished()) {
        // Elapsed milliseconds are split into blink periods, and odd or even decides the phase, so
        // all finished items blink in step.
        const int32_t phase = Remainder(Divide(localFrame * world_->Timestep(), BlinkMilliseconds), 2);
        // Style 0 shows the text steadily, style 1 switches its colour, and other styles leave it
        // out in the second phase.
        if (ReadyTextStyle == 0 || phase == 0) {
            texts.Status = ReadyText;
            texts.StatusColour = TextColour;
        } else if (ReadyTextStyle == 1) {
            texts.Status = ReadyText;
            texts.StatusColour = ReadyBlinkColour;
        }
        texts.StatusPosition = readyTextOffset_;
    } else if (first.OnHold()) {
        texts.Status = HoldText;
        texts.StatusColour = TextColour;
        texts.StatusPosition = holdTextOffset_;
    } else if (producing && ShowRemainingTime) {
        const std::string time = FormatTicksAsClock(queue.DisplayFramesLeft(first), world_->Timestep());
        texts.Status = time;
        texts.StatusColour = TextColour;
        // Centres by the width of a zero clock and not the actual time, so the text does not shift
        // as its digits change.
        texts.StatusPosition =
            CentredOn(iconCentre_, LabelFonts::Get(FontName).Measure(FormatTicksAsClock(0, world_->Timestep())));
    }
    // A looping item shows the marker in place of a count, provided the symbol font exists;
    // without the font it falls back to the count rules below.
    if (first.Looping() && symbolFont_ != nullptr) {
        texts.Count = RepeatMarker;
        texts.CountInSymbolFont = true;
        texts.CountPosition = repeatOffset_;
    } else if (!producing || queued.size() > 1) {
        // A single item at the head of the queue shows no number, but one waiting behind another
        // kind shows "1".
        texts.Count = std::to_string(queued.size());
        texts.CountPosition = CountTextOffset;
        if (CountTextAlignment != 0) {
            const int32_t width = LabelFonts::Get(FontName).Measure(*texts.Count).X;
            // The offset is moved left by the full width for alignment 2 and by half for other
            // non-zero values; a width of 15 is halved to 7.
            texts.CountPosition.X -= static_cast<float>(CountTextAlignment == 2 ? width : width / 2);
        }
    }
    return texts;
}

// Draws in two passes, first the sprites and overlays of all icons and then the texts, so that no
// sprite covers a text.
void IconGridControl::DrawPassA() {
    const ProductionQueue* source = source_.Get();
    if (source == nullptr || icons_.empty()) return;
    UiDrawTarget& target = UiDrawTarget::Current();
    const std::vector<const EntityDescriptor*> buildable = source->UnlockedTypes();
    const auto drawCentred = [&](const SpriteFrame& sprite, const PaletteReference* palette, Float2Vector at,
                                 float scale) {
        const Float3Vector size = sprite.Size();
        // The given point is the sprite's centre, while drawing starts at its corner: 32 wide at
        // scale 0.5 around x 100 starts at 92.
        target.DrawPaletteSprite(sprite, palette,
                                 Float3Vector(at.X - size.X * scale / 2.0f, at.Y - size.Y * scale / 2.0f, 0.0f), scale);
    };
    for (const IconGridIcon& icon : icons_) {
        const Float2Vector position = icon.Position();
        const Float2Vector centre{position.X + iconCentre_.X, position.Y + iconCentre_.Y};
        if (icon.Sprite != nullptr) {
            const Float3Vector size = icon.Sprite->Size();
            drawCentred(*icon.Sprite, icon.IconPalette.get(), centre,
                        ScaleToFit(size.X, size.Y, static_cast<float>(IconSize.X), static_cast<float>(IconSize.Y)));
        }
        const std::vector<const ProductionItem*> queued = QueuedItemsOf(icon);
        // An icon gets one overlay at most: the clock while it has queued items, or the blocked
        // image when it has none and is locked.
        if (queued.empty()) {
            const bool canBuild = std::any_of(buildable.begin(), buildable.end(),
                                              [&](const EntityDescriptor* d) { return d->Name() == icon.Name; });
            if (!canBuild && blocked_ != nullptr)
                if (const std::shared_ptr<const SpriteFrame> frame = blocked_->CurrentSprite())
                    drawCentred(*frame, icon.BlockedPalette.get(), centre, 1.0f);
        } else if (clock_ != nullptr && clock_->HasSequence(ClockSequence)) {
            const ProductionItem& first = *queued.front();
            // One clock animation serves all icons. It is set to this item, ticked and drawn
            // within the same turn of the loop, because the callback refers to the local item and
            // the next icon replaces it.
            clock_->PlayFetchIndex(ClockSequence, [&first, this] {
                return PaletteQueries::ItemClockFrame(first, clock_->SequenceLength());
            });
            clock_->Tick();
            if (const std::shared_ptr<const SpriteFrame> frame = clock_->CurrentSprite())
                drawCentred(*frame, icon.ClockPalette.get(), centre, 1.0f);
        }
    }

    const FrameCommandManager* frames = ApplicationCore::CurrentManager();
    // Without a command manager the frame is 0, which leaves finished items in their first blink
    // phase.
    const int32_t localFrame = frames != nullptr ? frames->LocalFrame() : 0;
    const LabelFace& font = LabelFonts::Get(FontName);
    for (const IconGridIcon& icon : icons_) {
        const IconTexts texts = TextsOf(icon, localFrame);
        const Float2Vector position = icon.Position();
        if (texts.Status)
            font.DrawTextWithContrast(*texts.Status, texts.StatusColour, ContrastColour, ContrastColour, 1,
                                      position.X + texts.StatusPosition.X, position.Y + texts.StatusPosition.Y);
        if (texts.Count) {
            const LabelFace& countFont = texts.CountInSymbolFont && symbolFont_ != nullptr ? *symbolFont_ : font;
            countFont.DrawTextWithContrast(*texts.Count, TextColour, ContrastColour, ContrastColour, 1,
                                           position.X + texts.CountPosition.X, position.Y + texts.CountPosition.Y);
        }
    }
}

// Registers the fields under the names that definitions use. The loader name given for HotkeyNames
// must match the one passed to Loader, or the field would not find its function.
const TypeInfo& IconGridControl::StaticType() {
    using T = IconGridControl;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("IconGridControl")
            .Base<WidgetNode>()
            .Field("ClickSound", &T::ClickSound)
            .Field("RefusedSound", &T::RefusedSound)
            .Field("TooltipContainer", &T::TooltipContainer)
            .Field("TooltipTemplate", &T::TooltipTemplate)
            .Field("HotkeyNames", &T::HotkeyNames, FieldOptions::CustomLoader("LoadHotkeyNames"))
            .Loader("LoadHotkeyNames", &LoadIconGridHotkeyNamesField)
            .Field("SelectProducerKey", &T::SelectProducerKey)
            .Field("ClockImage", &T::ClockImage)
            .Field("ClockSequence", &T::ClockSequence)
            .Field("ClockPalette", &T::ClockPalette)
            .Field("BlockedImage", &T::BlockedImage)
            .Field("BlockedSequence", &T::BlockedSequence)
            .Field("BlockedPalette", &T::BlockedPalette)
            .Field("FontName", &T::FontName)
            .Field("SymbolFontName", &T::SymbolFontName)
            .Field("ReadyText", &T::ReadyText)
            .Field("HoldText", &T::HoldText)
            .Field("RepeatMarker", &T::RepeatMarker)
            .Field("ReadyTextStyle", &T::ReadyTextStyle)
            .Field("TextColour", &T::TextColour)
            .Field("ReadyBlinkColour", &T::ReadyBlinkColour)
            .Field("Columns", &T::Columns)
            .Field("IconSize", &T::IconSize)
            .Field("IconSpacing", &T::IconSpacing)
            .Field("IconSpriteOffset", &T::IconSpriteOffset)
            .Field("SwipeThreshold", &T::SwipeThreshold)
            .Field("TapThreshold", &T::TapThreshold)
            .Field("DragRowHeight", &T::DragRowHeight)
            .Field("CountTextOffset", &T::CountTextOffset)
            .Field("CountTextAlignment", &T::CountTextAlignment)
            .Field("ShowRemainingTime", &T::ShowRemainingTime)
            .Field("RowCount", &T::RowCount)
            .Field("MinimumRows", &T::MinimumRows)
            .Field("MaximumRows", &T::MaximumRows)
            .Constructor({WorldArgument, RendererArgument}, &MakeIconGridControl);
    return info;
}

} // namespace Veltor::Common
