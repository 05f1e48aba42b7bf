#pragma once

// The tooltip of a charge timer's icon: its name, its hotkey, a time line
// with the remaining and the full charge time (red while the timer is not
// active) and its description. In the compact layout the tooltip is fitted
// into the screen's inset area: the description is wrapped and cut to the
// room left, and the time, the hotkey and the name are cut to one line
// each, in that order. Before each draw of the host the tooltip is laid out
// again only when the timer, the hotkey, the whole seconds left or (in the
// compact layout) the screen changed.
//
// A missing label is the widget's lookup error, a font the font table lacks
// its KeyNotFoundError.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetLogic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

struct ChargeTimerPaletteIcon;
struct CurrentScreen;
class TooltipHostControl;

class TimerTooltipPanel final : public WidgetLogic {
public:
    static constexpr std::string_view NameLabelId = "NAME";
    static constexpr std::string_view HotkeyLabelId = "HOTKEY";
    static constexpr std::string_view TimeLabelId = "TIME";
    static constexpr std::string_view DescriptionLabelId = "DESC";
    static constexpr std::string_view HotkeyPrefix = "(";
    static constexpr std::string_view HotkeySuffix = ")";
    static constexpr std::string_view TimeSeparator = " / ";
    // The room kept for the name before the time and the hotkey are cut.
    static constexpr std::string_view NameSample = "Name";
    // The margin around the tooltip in the compact layout, in points.
    static constexpr int32_t MarginUnits = 16;
    static constexpr uint32_t ActiveColour = 0xFFFFFFFFu;
    static constexpr uint32_t InactiveColour = 0xFFFF0000u;

    using IconSource = std::function<std::optional<ChargeTimerPaletteIcon>()>;
    using ScreenSource = std::function<CurrentScreen()>;

    TimerTooltipPanel(WidgetNode& widget, TooltipHostControl& host, IconSource provider, SimulationWorld& world);
    ~TimerTooltipPanel() override;
    static std::unique_ptr<TimerTooltipPanel> Create(WidgetNode& widget, TooltipHostControl& host,
                                                     const IconSource& provider, SimulationWorld* const& world);

    // Where the compact layout reads the screen (CurrentScreen::Read by
    // default; an empty function restores it).
    static void SetScreenSource(ScreenSource source);

    bool IsShown() const;
    ArgbColor TimeColour() const;
    // The pass the host runs before each draw.
    void Update();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace Veltor::Common
