/*
 * Collects the countdown lines on each tick and draws them from lines_, so that drawing never
 * touches a timer. The world is read in Refresh only, and the outline colours are looked up once,
 * in the constructor.
 */
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerTextList.h"

#include "Veltor.Game/Services/UiValueTable.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <memory>

namespace Veltor::Common {

namespace {

std::unique_ptr<ChargeTimerTextList> MakeChargeTimerTextList(SimulationWorld& world) {
    return std::make_unique<ChargeTimerTextList>(world);
}

// A metric the value table lacks gives the fallback, so a missing entry is no error.
ArgbColor TextListOutlineColour(std::string_view metric, ArgbColor fallback) {
    ArgbColor colour;
    return UiValueTable::TryGet(metric, colour) ? colour : fallback;
}

} // namespace

ChargeTimerTextList::ChargeTimerTextList(SimulationWorld& world)
    : world_(&world), contrast_(TextListOutlineColour(TextLabelControl::OutlineDarkMetric, ArgbColor::Black),
                                TextListOutlineColour(TextLabelControl::OutlineLightMetric, ArgbColor::White)) {}

void ChargeTimerTextList::Refresh() {
    lines_.clear();
    // Read once, so that the ready lines made in one refresh blink in step.
    const int32_t frame = world_->FrameNumber();
    for (const ChargeTimer* timer : PaletteQueries::CountdownTimers(*world_))
        if (PaletteQueries::CountdownVisibleTo(*timer))
            lines_.push_back(PaletteQueries::CountdownLineOf(*timer, frame));
}

void ChargeTimerTextList::DrawPassA() {
    if (lines_.empty()) return;
    const LabelFace& font = LabelFonts::Get(FontName);
    const UiRect bounds = RenderBounds();
    int32_t offset = 0;
    for (const CountdownLine& line : lines_) {
        const Int2Pair size = font.Measure(line.Text);
        // For bounds at X 10 with width 100 and a text 40 wide, x is 10 when left aligned, 40
        // centred and 70 right aligned. Values other than 1 and 2 mean left.
        int32_t x = bounds.X;
        if (Alignment == 1)
            x = bounds.X + (bounds.Width - size.X) / 2;
        else if (Alignment == 2)
            x = bounds.X + bounds.Width - size.X;
        font.DrawTextWithContrast(line.Text, line.Colour, contrast_.first, contrast_.second, 1, static_cast<float>(x),
                                  static_cast<float>(bounds.Y + offset));
        offset += Direction * (size.Y + LineGap);
    }
}

const TypeInfo& ChargeTimerTextList::StaticType() {
    using T = ChargeTimerTextList;
    // The outline colours are not among the fields, so only SetContrastColours can change them
    // after construction.
    static const TypeInfo& info = TypeInfo::Describe<T>("ChargeTimerTextList")
                                      .Base<WidgetNode>()
                                      .Field("FontName", &T::FontName)
                                      .Field("Alignment", &T::Alignment)
                                      .Field("Direction", &T::Direction)
                                      .Constructor({WorldArgument}, &MakeChargeTimerTextList);
    return info;
}

} // namespace Veltor::Common
