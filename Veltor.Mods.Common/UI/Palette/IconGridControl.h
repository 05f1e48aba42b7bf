#pragma once

// The production palette: a grid of icons, one per item the source queue
// lists (by palette order), in Columns columns with a window of VisibleRows
// rows that scrolls. Each icon shows the item's picture, the clock overlay
// while it is produced, the blocked overlay while it cannot be built now,
// and the ready, hold, time, count and repeat texts.
//
// A primary click starts placing a finished structure, resumes a held item
// or queues copies (Shift: 5); a secondary click holds the item under way
// or cancels; a middle click cancels (Ctrl with either: every item of the
// queue). The per-icon hotkeys click with the primary button, keeping
// Shift; the select-producer key selects the source's entity or, when it is
// selected alone, brings it into view. In the compact layout the grid takes
// touches: a tap clicks, a vertical drag scrolls by rows and a horizontal
// swipe goes to SwipeHandler.
//
// The icons are made again every tick (animations are kept per kind). They
// keep no pointer into the queue's items: the world tick, which may come
// between two ticks of the grid, adds and removes items and so moves them,
// and it may take the producer out of the world. Clicks and drawing read
// the items of an icon from the queue as it is then (QueuedItemsOf), and
// the queue only while its producer is in the world. Only IssueCommand
// reaches the world: nothing here is simulation state.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Production/HeldProductionQueue.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class PaletteReference;
class ParticipantObject;
class SimulationWorld;
class SpriteAnimation;
class SpriteFrame;
class TextNode;
class WorldRenderer;
struct TextLocation;
} // namespace Veltor

namespace Veltor::Common {

class LabelFace;
class ProductionItem;
class ProductionQueue;

struct IconGridIcon {
    const EntityDescriptor* Descriptor = nullptr;
    std::string_view Name;
    // One of the grid's per-icon hotkeys; null beyond their count.
    const KeyChordRef* Hotkey = nullptr;
    std::shared_ptr<const SpriteFrame> Sprite;
    std::shared_ptr<PaletteReference> IconPalette;
    std::shared_ptr<PaletteReference> ClockPalette;
    std::shared_ptr<PaletteReference> BlockedPalette;
    // The queue the icon was made from.
    HeldProductionQueue Source;
    IntRect Rect;
    Float2Vector Position() const noexcept { return {static_cast<float>(Rect.X), static_cast<float>(Rect.Y)}; }
};

class IconGridControl : public WidgetNode {
public:
    using CountChanged = Event<int32_t, int32_t>;
    // Answers whether the swipe (1 right, 2 left) was used.
    using SwipeFunction = std::function<bool(int32_t direction)>;

    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    static constexpr std::string_view ClickSoundKey = "ProductionClickSound";
    static constexpr std::string_view RefusedSoundKey = "ProductionRefusedSound";
    static constexpr std::string_view RepeatOffsetKey = "ProductionRepeatOffset";
    static constexpr std::string_view UiSoundCategory = "Sounds";
    static constexpr std::string_view DefaultSelectProducerBinding = "SelectProducer";
    // The arguments the tooltip template is given.
    static constexpr std::string_view TooltipParticipantArgument = "player";
    static constexpr std::string_view TooltipIconArgument = "getTooltipIcon";
    static constexpr std::string_view TooltipWorldArgument = "world";
    // Copies a Shift click queues.
    static constexpr int32_t ShiftClickCount = 5;
    // Milliseconds of game time per blink phase of the ready text.
    static constexpr int32_t BlinkMilliseconds = 360;
    static constexpr ArgbColor ContrastColour{0xFF000000u};
    static constexpr int32_t Unlimited = std::numeric_limits<int32_t>::max();

    // The world must outlive the control; the renderer is needed for
    // drawing and placing (NullReferenceError there without one).
    IconGridControl(SimulationWorld& world, WorldRenderer* renderer);
    ~IconGridControl() override;

    std::string ClickSound;
    std::string RefusedSound;
    std::optional<std::string> TooltipContainer;
    std::string TooltipTemplate = "PRODUCTION_TOOLTIP";
    // Loaded with the widget's definition (LoadHotkeyNames).
    std::vector<std::string> HotkeyNames;
    std::string SelectProducerKey{DefaultSelectProducerBinding};
    std::string ClockImage = "clock";
    std::string ClockSequence = "idle";
    std::string ClockPalette = "chrome";
    std::string BlockedImage = "clock";
    std::string BlockedSequence = "idle";
    std::string BlockedPalette = "chrome";
    std::string FontName = "tiny-bold";
    std::string SymbolFontName = "symbols";
    // Message keys until Initialize replaces them with their texts.
    std::string ReadyText;
    std::string HoldText;
    std::string RepeatMarker = "\u221e";
    SwipeFunction SwipeHandler;
    // 0 steady, 1 blinking between the two colours, 2 blinking on and off.
    int32_t ReadyTextStyle = 1;
    ArgbColor TextColour{0xFFFFFFFFu};
    ArgbColor ReadyBlinkColour{0xFFFFD700u};
    int32_t Columns = 3;
    Int2Pair IconSize{64, 48};
    Int2Pair IconSpacing{0, 0};
    Int2Pair IconSpriteOffset{0, 0};
    int32_t SwipeThreshold = 36;
    int32_t TapThreshold = 12;
    int32_t DragRowHeight = 24;
    Float2Vector CountTextOffset{4.0f, 2.0f};
    // 0 left, 1 centred on the offset, 2 right-aligned at it.
    int32_t CountTextAlignment = 0;
    bool ShowRemainingTime = true;
    // Not read by the grid; the layout's own.
    int32_t RowCount = 4;
    // Set by the layout.
    int32_t VisibleRowsForTouchBounds = Unlimited;
    int32_t FirstVisibleRow = 0;
    int32_t VisibleRows = Unlimited;
    // The rows the palette's background keeps whatever the icon count, and
    // the most rows it may show.
    int32_t MinimumRows = 0;
    int32_t MaximumRows = Unlimited;
    // Steps the palette's tabs (direction 2 forwards, else back); answers
    // whether the tab changed. Set by the palette's panel.
    std::function<bool(int32_t direction)> TabCycler;

    // The queue shown; null for none, and once its producer has left the
    // world.
    virtual ProductionQueue* Source() const { return source_.Get(); }
    // Stores it, picks its entry when there is one, rebuilds the icons.
    virtual void SetSource(ProductionQueue* queue);
    // Remembers the owner of the source's entity.
    virtual void SelectSourceEntry();
    virtual void RebuildIcons();

    // Every item the source lists, by palette order; none without a source.
    std::vector<const EntityDescriptor*> AllItems() const;
    const std::vector<IconGridIcon>& Icons() const noexcept { return icons_; }
    int32_t IconCount() const noexcept { return iconCount_; }
    int32_t ItemCount() const noexcept { return itemCount_; }
    int32_t ClickCount() const noexcept { return clickCount_; }
    void SetClickCount(int32_t count) noexcept { clickCount_ = count; }
    const IntRect& IconsBounds() const noexcept { return iconsBounds_; }
    // The items of the icon's name in its queue now, in queue order; none
    // once the queue's producer is gone. Valid until the next world tick.
    static std::vector<const ProductionItem*> QueuedItemsOf(const IconGridIcon& icon);
    // The icon under the pointer, of the current icons; null for none.
    const IconGridIcon* TooltipIcon() const;
    void SetTooltipIcon(const IconGridIcon* icon);
    const ParticipantObject* CachedOwner() const noexcept { return cachedOwner_; }
    const EntityDescriptor* DescriptorAt(Int2Pair point) const;

    EventHandlerId AddIconCountChanged(CountChanged::Handler handler) { return countChanged_.Add(std::move(handler)); }
    bool RemoveIconCountChanged(EventHandlerId id) { return countChanged_.Remove(id); }

    // Scrolling by rows. DivideByZeroError for a column count of 0.
    bool CanScrollDown() const;
    bool ScrollDown();
    bool CanScrollUp() const noexcept { return FirstVisibleRow > 0; }
    void ScrollUp() noexcept {
        if (FirstVisibleRow > 0) --FirstVisibleRow;
    }
    void ScrollToTop() noexcept { FirstVisibleRow = 0; }

    // Starts placing the source's first item when it is a finished
    // structure.
    bool PlaceFirstReadyItem();
    // A new placement mode for a finished structure item; false otherwise.
    bool TryStartPlacement(const ProductionItem* item);
    // Button 1 primary, 2 secondary, 4 middle; modifiers as the input's.
    // A click that cannot be carried out plays the refused sound. True.
    bool HandleIconClick(const IconGridIcon& icon, int32_t button, int32_t modifiers);
    // Selects the source's entity, or brings it into view when it is the
    // whole selection already.
    bool SelectProducer();

    // A sound of the interface from the world's rules, heard by the local
    // participant; nothing for an empty name or without a sound player.
    static void PlayUiSound(const SimulationWorld& world, const std::string& name);
    // The names of the per-icon hotkeys of the definition.
    static std::vector<std::string> LoadHotkeyNames(const TextNode& definition, const TextLocation& location,
                                                    const std::function<void(std::string_view)>& warn);
    // The next index from start in the direction (2 forwards, else back)
    // whose test holds; -1 when none does.
    static int32_t FindNextMatchingIndex(int32_t start, int32_t count, const std::function<bool(int32_t)>& accepts,
                                         int32_t direction);
    // Never above 1; 1 for a size that is not positive.
    static float ScaleToFit(float width, float height, float maxWidth, float maxHeight) noexcept;
    static bool BlinkVisible(bool enabled, int32_t milliseconds) noexcept {
        return enabled && (milliseconds / 400) % 2 == 0;
    }
    static bool BlinkVisibleOr(bool fallback, bool enabled, int32_t milliseconds) noexcept {
        return enabled ? BlinkVisible(enabled, milliseconds) : fallback;
    }
    // The texts drawn on an icon with queued items, with their colours:
    // first the ready, hold or time text (or none), then the repeat marker
    // or the count (or none).
    struct IconTexts {
        std::optional<std::string> Status;
        ArgbColor StatusColour;
        Float2Vector StatusPosition;
        std::optional<std::string> Count;
        bool CountInSymbolFont = false;
        Float2Vector CountPosition;
    };
    // localFrame is the local frame counter (for the blink).
    IconTexts TextsOf(const IconGridIcon& icon, int32_t localFrame) const;

    // ContentError naming the field for a column count or an icon height
    // below 1.
    void Initialize(WidgetArgs& args) override;
    void Tick() override;
    void DrawPassA() override;
    bool HandleMouse(const PointerInput& input) override;
    bool HandleKey(const KeyboardInput& input) override;
    // Ends a touch that loses the pointer.
    bool YieldMouseFocus(const PointerInput& input) override;
    void MouseEntered() override;
    void MouseExited() override;
    UiRect EventBounds() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    SimulationWorld& World() const noexcept { return *world_; }
    WorldRenderer& Renderer() const;

private:
    struct KindAnimation {
        std::string Image;
        std::unique_ptr<SpriteAnimation> Animation;
    };
    const IconGridIcon* IconAt(Int2Pair point) const;
    const IconGridIcon* IconNamed(const std::optional<std::string>& name) const;
    SpriteAnimation* AnimationFor(const EntityDescriptor& descriptor, const std::string& faction);
    void PlaySound(const std::string& name) const { PlayUiSound(*world_, name); }
    void Notify(const std::string& voice, const std::string& line) const;
    void Issue(std::string_view command, ProductionQueue& queue, const IconGridIcon& icon, bool queued,
               uint32_t value) const;
    bool PrimaryClick(ProductionQueue& queue, const ProductionItem* item, const IconGridIcon& icon, int32_t count,
                      int32_t modifiers);
    bool SecondaryClick(ProductionQueue& queue, const ProductionItem* item, const IconGridIcon& icon,
                        int32_t cancelCount);
    bool CancelClick(ProductionQueue& queue, const ProductionItem* item, const IconGridIcon& icon, int32_t cancelCount);
    bool HandleTouch(const PointerInput& input, const IconGridIcon* hit);
    int32_t DragAxis(int32_t dx, int32_t dy) const;
    void ScrollByDrag(int32_t rows);
    void ResetTouch() noexcept;
    void PlaceTexts();

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    HeldProductionQueue source_;
    CountChanged countChanged_;
    std::vector<KeyChordRef> hotkeys_;
    KeyChordRef selectProducerKey_;
    std::vector<IconGridIcon> icons_;
    std::map<const EntityDescriptor*, KindAnimation> animations_;
    std::unique_ptr<SpriteAnimation> clock_;
    std::unique_ptr<SpriteAnimation> blocked_;
    const LabelFace* symbolFont_ = nullptr;
    TooltipHostLookup host_;
    std::optional<std::string> tooltipName_;
    const ParticipantObject* cachedOwner_ = nullptr;
    int32_t iconCount_ = 0;
    int32_t itemCount_ = 0;
    int32_t clickCount_ = 1;
    IntRect iconsBounds_;
    Float2Vector iconCentre_{};
    Float2Vector holdTextOffset_{};
    Float2Vector readyTextOffset_{};
    Float2Vector repeatOffset_{};
    // The touch under way.
    std::optional<Int2Pair> touchStart_;
    std::optional<std::string> pressedIcon_;
    int32_t pressedButton_ = 0;
    int32_t pressedModifiers_ = 0;
    bool touchMoved_ = false;
    int32_t dragAxis_ = 0;
    int32_t rowsDragged_ = 0;
};

} // namespace Veltor::Common
