#pragma once

// The in-match palette of a participant's charge timers: one icon per
// unblocked timer of the manager (by ordering), laid out in a row, a column
// or the slots a panel supplies. Each icon shows the ability's symbol, the
// clock overlay while it charges and one text: the timer's own status text,
// else the ready text, the remaining time or the hold text. A click on an
// icon or its hotkey aims the ability, or tells the owner it is not ready.
// The icons are made again on every tick; the count event lets the panel
// resize its frame. A preview cards panel may put the icons on its cards.

#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Palette/CardIconPreview.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostLookup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Veltor {
class PaletteReference;
class SimulationWorld;
class SpriteAnimation;
class SpriteFrame;
class TextNode;
struct TextLocation;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ChargeTimer;
class ChargeTimerManager;

struct ChargeTimerPaletteIcon {
    ChargeTimer* Entry = nullptr;
    std::shared_ptr<const SpriteFrame> Sprite;
    std::shared_ptr<PaletteReference> IconPalette;
    std::shared_ptr<PaletteReference> OverlayPalette;
    std::optional<KeyChordRef> Hotkey;
    IntRect Rect;
    Int2Pair Position() const noexcept { return {Rect.X, Rect.Y}; }
};

class ChargeTimerPaletteControl final : public WidgetNode, public CardIconPreview {
public:
    using SlotSource = std::function<std::vector<IntRect>(int32_t iconCount)>;
    using CountChanged = std::function<void(int32_t oldCount, int32_t newCount)>;

    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    // The arguments the tooltip template is given.
    static constexpr std::string_view TooltipWorldArgument = "world";
    static constexpr std::string_view TooltipOwnerArgument = "participant";
    static constexpr std::string_view TooltipIconArgument = "getTooltipIcon";

    // The world and the renderer must outlive the control.
    ChargeTimerPaletteControl(SimulationWorld& world, WorldRenderer& renderer);
    ~ChargeTimerPaletteControl() override;

    std::string ReadyText;
    std::string HoldText;
    std::string FontName = "tiny-bold";
    std::optional<std::string> TooltipHostWidgetId;
    std::string TooltipTemplate = "CHARGE_TIMER_TOOLTIP";
    std::string ClockImage = "clock";
    std::string ClockSequence = "idle";
    std::string IconPaletteName = "chrome";
    std::string OverlayPaletteName = "chrome";
    Int2Pair IconSize{64, 48};
    int32_t IconSpacing = 10;
    Float2Vector IconCentreOffset{};
    bool Horizontal = false;
    // Loaded with the widget's definition (LoadHotkeyNames).
    std::vector<std::string> HotkeyNames;
    // Optional; a list of any other length than the icon count is ignored.
    SlotSource SlotListSource;

    // The timers' source; set by the panel (none: no icons).
    ChargeTimerManager* Manager = nullptr;

    EventHandlerId AddIconCountChanged(CountChanged handler);
    bool RemoveIconCountChanged(EventHandlerId id);
    void ClearIconCountChanged() { countChanged_.clear(); }

    // The cards of a preview cards panel: the slots.
    void SetCardRectSource(CardRectSource source) override { SlotListSource = std::move(source); }
    int32_t PreviewIconCount() const override { return iconCount_; }
    Int2Pair PreviewIconSize() const override { return IconSize; }
    int32_t PreviewIconSpacing() const override { return IconSpacing; }
    bool PreviewHorizontal() const override { return Horizontal; }
    EventHandlerId AddPreviewChanged(CountChanged handler) override { return AddIconCountChanged(std::move(handler)); }
    bool RemovePreviewChanged(EventHandlerId id) override { return RemoveIconCountChanged(id); }
    void RebuildPreview() override { Rebuild(); }

    // The production palette's hotkey names of the definition.
    static std::vector<std::string> LoadHotkeyNames(const TextNode& definition, const TextLocation& location,
                                                    const std::function<void(std::string_view)>& warn);

    const std::vector<ChargeTimerPaletteIcon>& Icons() const noexcept { return icons_; }
    int32_t IconCount() const noexcept { return iconCount_; }
    bool SlotsActive() const noexcept { return slotsActive_; }
    const IntRect& IconsBounds() const noexcept { return iconsBounds_; }
    // The icon under the pointer; a rebuild drops it when its timer is no
    // longer shown.
    const std::optional<ChargeTimerPaletteIcon>& TooltipIcon() const noexcept { return tooltipIcon_; }
    void SetTooltipIcon(std::optional<ChargeTimerPaletteIcon> icon) { tooltipIcon_ = std::move(icon); }

    void Rebuild();
    // Whether the timer is still one of the manager's.
    bool Shows(const ChargeTimer* entry) const;
    // Rebuilds when a shown timer has gone since the last rebuild, and
    // forgets a tooltip icon whose timer has gone.
    void DropGoneTimers();
    // Aims a ready entry's ability; otherwise its owner hears and reads
    // that it is not ready.
    static void ActivateEntry(const ChargeTimerPaletteIcon& icon);
    // The clock frame of the icon's entry for a clock of frames frames.
    static int32_t ClockFrame(const ChargeTimer& entry, int32_t frames);
    // The text drawn on an entry, and where (relative to the icon): its own
    // status text centred, else the ready, time or hold text.
    std::pair<std::string, Float2Vector> TextOf(const ChargeTimer& entry) const;
    Float2Vector IconCentre() const noexcept { return iconCentre_; }

    void Initialize(WidgetArgs& args) override;
    void Tick() override { Rebuild(); }
    // KeyNotFoundError for a font the table lacks.
    void DrawPassA() override;
    bool HandleMouse(const PointerInput& input) override;
    bool HandleKey(const KeyboardInput& input) override;
    void MouseEntered() override;
    void MouseExited() override;
    UiRect EventBounds() const override { return iconsBounds_; }
    bool HitTest(Int2Pair point) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ChargeTimerPaletteIcon* IconAt(Int2Pair point) const;
    // ActivateEntry for a click or a hotkey, in the interface's unsynchronised
    // region.
    void ActivateOutsideStep(const ChargeTimerPaletteIcon& icon);
    SpriteAnimation* IconAnimation(ChargeTimer& entry);
    void PlaceTexts();

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    std::vector<std::pair<EventHandlerId, CountChanged>> countChanged_;
    EventHandlerId lastCountHandler_ = 0;
    std::vector<ChargeTimerPaletteIcon> icons_;
    std::vector<IntRect> slots_;
    std::vector<KeyChordRef> hotkeys_;
    std::unordered_map<const ChargeTimer*, std::unique_ptr<SpriteAnimation>> animations_;
    IconStripLayout::StripClock clock_;
    std::optional<ChargeTimerPaletteIcon> tooltipIcon_;
    TooltipHostLookup host_;
    int32_t iconCount_ = 0;
    bool slotsActive_ = false;
    IntRect iconsBounds_;
    Float2Vector iconCentre_{};
    Float2Vector holdTextPosition_{};
    Float2Vector readyTextPosition_{};
    Float2Vector timeTextPosition_{};
};

} // namespace Veltor::Common
