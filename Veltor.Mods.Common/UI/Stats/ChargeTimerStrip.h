#pragma once

// A horizontal strip of small icons, one per charge timer of the shown
// participant that has a source, in the manager's order: the ability's
// symbol with a clock of the charge, and the remaining time, the ready
// text or (while blocked) the hold text. The strip is exactly as wide as
// its cells; the timer under the pointer gets a tooltip.
//
// The strip reads the world and never changes it.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripHover.h"
#include "Veltor.Mods.Common/UI/Stats/IconStripLayout.h"
#include "Veltor.Mods.Common/UI/Stats/ParticipantIconStrip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Veltor::Common {

class ChargeTimer;

// One cell: the timer and the cell's top-left corner. Valid until the next
// draw.
struct ChargeTimerStripIcon {
    const ChargeTimer* Timer = nullptr;
    Int2Pair Position;
};

class ChargeTimerStrip final : public ParticipantIconStrip {
public:
    static constexpr std::string_view DefaultTooltipTemplate = "CHARGE_TIMER_TOOLTIP";

    // The world and the renderer must outlive the strip.
    ChargeTimerStrip(SimulationWorld& world, WorldRenderer& renderer);
    // The configuration; fresh lists, clocks, symbols and hover.
    ChargeTimerStrip(const ChargeTimerStrip& source);
    ~ChargeTimerStrip() override;

    std::string ClockImage = "clock";
    std::string ClockSequence = "idle";
    std::string ClockPalette = "chrome";
    std::string ReadyText = "READY";
    std::string HoldText = "ON HOLD";

    const std::vector<ChargeTimerStripIcon>& Icons() const noexcept { return icons_; }
    // The timer under the pointer, as of the last tick.
    const ChargeTimer* Hovered() const noexcept { return hover_.Hovered(); }

    // The hold text while blocked, the ready text while active and less
    // than a tick from done, else the remaining whole ticks as a clock
    // (whole seconds, rounded up).
    std::string TimerText(const ChargeTimer& timer, int32_t timestep) const;
    // The participant's cells, without drawing; false (and no cells)
    // without a participant.
    bool Collect();

    // Collects, draws and takes the cells' width; nothing without a
    // participant. KeyNotFoundError for a font the table lacks.
    void DrawPassA() override;
    void Tick() override;

    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    struct TimerLook {
        std::unique_ptr<SpriteAnimation> Symbol;
        IconStripLayout::StripClock Clock;
        bool Seen = false;
    };
    TimerLook& LookOf(const ChargeTimer& timer);

    std::vector<ChargeTimerStripIcon> icons_;
    IconStripHover<ChargeTimer> hover_;
    std::unordered_map<const ChargeTimer*, TimerLook> looks_;
};

} // namespace Veltor::Common
