// Bytes as a slider's definition (plain or exponential; bounds from a table
// of ordinary, equal, reversed, huge, infinite and NaN values; tick count,
// size, tap mode and step; alone or inside a list that scrolls by touch
// dragging) and then as pointer events and direct SetValue calls: no error
// escapes, and the value always stays between the bounds.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Controls/ExponentialSliderControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// Maps an input byte to one of sixteen values, used for both bounds, the tap step and the values
// passed to the slider. The remainder must match the table's length: byte 26 gives index 10, the
// NaN.
float SliderFuzzBound(uint8_t b) {
    constexpr float table[] = {0.0f,
                               1.0f,
                               -1.0f,
                               0.5f,
                               100.0f,
                               -100.0f,
                               1e30f,
                               -1e30f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               1e-30f,
                               3.0f,
                               0.001f,
                               -0.25f,
                               7.5f};
    return table[b % 16];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    WidgetRoot& root = WidgetRoot::Instance();
    // The widget root is shared by the whole process, so widgets left from an earlier input would
    // otherwise receive this one's events.
    root.Reset();
    auto screen = std::make_shared<ContainerWidget>();
    screen->Bounds = IntRect(0, 0, 400, 300);
    root.Root().AddChild(screen);

    // One byte carries three independent choices: bit 1 the exponential slider, bit 2 tap mode,
    // bit 4 the scrolling list. A value of 5 gives an exponential slider inside the list, without
    // tap mode.
    const uint8_t kind = in.Byte();
    std::shared_ptr<Common::SliderControl> slider = (kind & 1) != 0
                                                        ? std::make_shared<Common::ExponentialSliderControl>()
                                                        : std::make_shared<Common::SliderControl>();
    slider->Minimum = SliderFuzzBound(in.Byte());
    slider->Maximum = SliderFuzzBound(in.Byte());
    // Runs from -4 to 35, so zero and negative tick counts occur too.
    slider->TickCount = static_cast<int32_t>(in.Byte() % 40) - 4;
    slider->TapMode = (kind & 2) != 0;
    slider->TapStep = SliderFuzzBound(in.Byte());
    slider->TrackHeight = in.Byte() % 20;
    // Width runs from -10 to 239 and height from -5 to 54, which includes empty and negative
    // sizes.
    const int32_t width = static_cast<int32_t>(in.Byte() % 250) - 10;
    const int32_t height = static_cast<int32_t>(in.Byte() % 60) - 5;
    slider->Bounds = IntRect(10, 10, width, height);
    if ((kind & 4) != 0) {
        auto area = std::make_shared<Common::ScrollAreaControl>();
        area->Bounds = IntRect(0, 0, 300, 150);
        area->TouchDragScrolling = true;
        area->DragThreshold = 1 + in.Byte() % 16;
        screen->AddChild(area);
        area->AddChild(slider);
        // At 400 high the filler exceeds the area's 150, which gives the list something to scroll.
        auto filler = std::make_shared<WidgetNode>();
        filler->Bounds = IntRect(0, 0, 100, 400);
        area->AddChild(filler);
    } else {
        screen->AddChild(slider);
    }

    // A NaN bound leaves nothing to stay between; the calls must still not
    // fail.
    const bool bounded = !std::isnan(slider->Minimum) && !std::isnan(slider->Maximum);
    // Sorting the bounds lets reversed ones share the same check: a minimum of 100 and a maximum
    // of -1 give the range -1 to 100.
    const float low = std::min(slider->Minimum, slider->Maximum);
    const float high = std::max(slider->Minimum, slider->Maximum);
    // Reads the slider's current value on each call. A NaN value fails both comparisons, so it
    // counts as out of range whenever the bounds are numbers.
    auto within = [&] { return !bounded || (slider->Value >= low && slider->Value <= high); };
    // The bounds were assigned directly, so a value is set through the slider before the range is
    // first checked.
    slider->SetValue(SliderFuzzBound(in.Byte()));
    Check(within());

    while (in.More()) {
        const uint8_t op = in.Byte();
        // Remainders 0 to 5 send a pointer event, whose kind comes from the same byte modulo 5: op
        // 10 has remainder 2 and sends kind 0.
        if (op % 8 == 7) {
            slider->SetValue(SliderFuzzBound(in.Byte()));
        } else if (op % 8 == 6) {
            (void)slider->PositionOf(SliderFuzzBound(in.Byte()));
            (void)slider->ValueAt(static_cast<int32_t>(in.Byte()) - 20);
            (void)slider->ThumbRect();
        } else {
            PointerInput input;
            input.Kind = static_cast<PointerEventKind>(op % 5);
            input.Buttons = static_cast<PointerButtons>(in.Byte() % 4);
            // X runs from -20 to 279 and Y from -20 to 79, so events also land outside the slider.
            input.Position = {in.Byte() % 300 - 20, in.Byte() % 100 - 20};
            input.TapCount = 1 + in.Byte() % 2;
            input.Offset = {0, static_cast<int32_t>(in.Byte() % 5) - 2};
            // Events enter at the root, not the slider, so the list around it can take part in a
            // drag.
            root.HandleMouseInput(input);
        }
        Check(within());
    }
    root.Reset();
    return 0;
}
