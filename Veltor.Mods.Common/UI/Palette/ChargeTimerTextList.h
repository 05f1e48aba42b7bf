#pragma once

// The countdowns of every participant's charge timers that the viewer may
// see, one text line each in the owner's colour (a ready timer blinks
// white), stacked from the control's top downwards (Direction 1) or
// upwards (-1), each line aligned left (0), centred (1) or right (2) in
// the control. The lines are made on every tick and drawn as they stand.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Mods.Common/UI/Palette/CountdownLine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class ChargeTimerTextList final : public WidgetNode {
public:
    // The gap between two lines, in pixels.
    static constexpr int32_t LineGap = 5;

    // The window's argument the layout finds the world under.
    static constexpr std::string_view WorldArgument = "world";

    // The world must outlive the control.
    explicit ChargeTimerTextList(SimulationWorld& world);

    std::string FontName = "small-bold";
    int32_t Alignment = 0;
    int32_t Direction = 1;

    // The outline's dark and light colours: at first the labels' outline
    // colours of the interface values (black and white without them).
    std::pair<ArgbColor, ArgbColor> ContrastColours() const noexcept { return contrast_; }
    void SetContrastColours(std::pair<ArgbColor, ArgbColor> colours) noexcept { contrast_ = colours; }
    // A value a panel may keep with the list; drawing never reads it.
    int64_t ExtraValue() const noexcept { return extra_; }
    void SetExtraValue(int64_t value) noexcept { extra_ = value; }

    const std::vector<CountdownLine>& Lines() const noexcept { return lines_; }
    // The lines of the timers the viewer may see, in the managers' order;
    // ready lines blink by the world's frame number.
    void Refresh();

    void Tick() override { Refresh(); }
    // KeyNotFoundError for a font the table lacks.
    void DrawPassA() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    std::vector<CountdownLine> lines_;
    std::pair<ArgbColor, ArgbColor> contrast_;
    int64_t extra_ = 0;
};

} // namespace Veltor::Common
