#pragma once

// The logic of the touch layout's strip of three buttons beside the view
// control of the game screen: the strip shows only while the compact layout
// and the overlay mode are on; its buttons wear the local participant's
// interface style; it is laid out for the screen and the size setting
// (GameSettings::StripSizeChoice), moving the neighbouring control to make
// room (the neighbour takes the cluster's main place, the buttons its three
// satellites), and
// laid out again on a tick when the window, the screen, the size setting or
// the watched root widget changed. The second button selects more of the
// kinds selected.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Touch/StyleTarget.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class DisplayMetrics;
class ParticipantObject;
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ClickableControl;
class PictureControl;
class TextLabelControl;

class ButtonStripOverlay final : public WidgetLogic, public StyleTarget {
public:
    static constexpr std::string_view NeighbourId = "STRIP_VIEW";
    static constexpr std::array<std::string_view, 3> ButtonIds = {"STRIP_BUTTON_1", "STRIP_BUTTON_2", "STRIP_BUTTON_3"};
    // The widget below the root that the strip keeps clear of.
    static constexpr std::string_view WatchedWidgetId = "STRIP_AVOID";
    static constexpr int32_t SlotCount = 3;

    // NullReferenceError for a strip without a parent or a missing child;
    // InvalidCastError for a neighbour that takes no style.
    ButtonStripOverlay(WidgetNode& strip, SimulationWorld& world, WorldRenderer& renderer);
    static std::unique_ptr<ButtonStripOverlay> Create(WidgetNode& widget, SimulationWorld& world,
                                                      WorldRenderer& renderer);

    void Tick() override;
    // Selects the participant's style (none, or a finished participant:
    // the forced default); false, and the shared style reset, while the
    // compact layout is off.
    bool ApplyStyle();
    void SelectSameKind();
    // A name other than the last one goes to the neighbour and the slots.
    void SetStyle(std::string_view style);
    void ApplyStyleName(std::string_view style) override { SetStyle(style); }

    // Slot operations; IndexOutOfRangeError outside 0 .. 2.
    void ResetSlot(int32_t index);
    void SetSlotImageKey(int32_t index, const std::string& key);
    void BindSlot(int32_t index);

    // The screen rectangle of the watched widget while it is visible, else
    // the empty rectangle (also without a user-interface root).
    static IntRect WatchedWidgetBounds();
    // The strip shows while the compact layout is on and this says so;
    // on until switched off.
    static bool OverlayModeActive() noexcept;
    static void SetOverlayModeActive(bool active) noexcept;
    // Active: the style of the faction name (the default when forced)
    // goes to the target; true. Inactive: the shared style is reset; false.
    // ArgumentNullError ("target") without a target.
    static bool SelectStyleFor(bool active, const ParticipantObject* source, int32_t forceDefault, StyleTarget* target);
    // The target takes the name; then every slot is reset, given the
    // composed image key and bound, in that order. ArgumentOutOfRangeError
    // ("count") below 0, ArgumentNullError naming a missing target or
    // callback.
    static void ApplyStyleToSlots(std::string_view name, int32_t count, StyleTarget* target,
                                  const std::function<void(int32_t)>& reset,
                                  const std::function<void(int32_t, const std::string&)>& setKey,
                                  const std::function<void(int32_t)>& bind);

    const std::string& AppliedStyle() const noexcept { return appliedStyle_; }
    bool LaidOut() const noexcept { return laidOut_; }
    int32_t LayoutCount() const noexcept { return layoutCount_; }
    int32_t LaidOutChoice() const noexcept { return sizeChoice_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Layout(int32_t sizeChoice);
    static int32_t SizeSetting();

    SimulationWorld* world_;
    WorldRenderer* renderer_;
    WidgetNode* strip_;
    WidgetNode* neighbour_;
    StyleTarget* neighbourStyle_;
    std::array<ClickableControl*, SlotCount> buttons_{};
    std::array<PictureControl*, SlotCount> images_{};
    std::array<TextLabelControl*, SlotCount> labels_{};
    std::string appliedStyle_;
    Int2Pair windowSize_;
    Int2Pair pointSize_;
    IntRect insetBounds_;
    int32_t sizeChoice_ = 0;
    IntRect watched_;
    bool laidOut_ = false;
    int32_t layoutCount_ = 0;
};

} // namespace Veltor::Common
