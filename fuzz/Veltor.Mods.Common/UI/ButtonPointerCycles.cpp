// Bytes as pointer events (every kind, button and tap count, inside and
// outside the button) for a button that stands alone or is the first row
// of a list that scrolls by touch dragging, with the button disabled and
// enabled again between events: a press clicks at most once, a disabled
// button never calls back, and no error escapes.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    WidgetRoot& root = WidgetRoot::Instance();
    root.Reset();
    auto screen = std::make_shared<ContainerWidget>();
    screen->Bounds = IntRect(0, 0, 300, 300);
    root.Root().AddChild(screen);
    const bool inList = (in.Byte() & 1) != 0;
    auto button = std::make_shared<Common::ClickableControl>();
    button->Bounds = IntRect(10, 10, 80, 30);
    if (inList) {
        auto area = std::make_shared<Common::ScrollAreaControl>();
        area->Bounds = IntRect(0, 0, 200, 100);
        area->TouchDragScrolling = true;
        area->DragThreshold = 1 + in.Byte() % 16;
        screen->AddChild(area);
        area->AddChild(button);
        auto filler = std::make_shared<WidgetNode>();
        filler->Bounds = IntRect(0, 0, 100, 300);
        area->AddChild(filler);
    } else {
        screen->AddChild(button);
    }

    int32_t presses = 0, clicks = 0, doubles = 0;
    bool calledWhileDisabled = false;
    auto guard = [&] { calledWhileDisabled = calledWhileDisabled || button->Disabled; };
    button->PressStarted = [&](const PointerInput&) {
        guard();
        ++presses;
    };
    button->Activated = [&] {
        guard();
        ++clicks;
        // One click per press at most.
        Check(clicks <= presses);
    };
    if ((in.Byte() & 1) != 0)
        button->DoubleTapped = [&] {
            guard();
            ++doubles;
        };

    while (in.More()) {
        const uint8_t op = in.Byte();
        if (op % 8 == 7) {
            button->Disabled = !button->Disabled;
            continue;
        }
        PointerInput input;
        input.Kind = static_cast<PointerEventKind>(op % 5);
        input.Buttons = static_cast<PointerButtons>(in.Byte() % 8);
        input.Position = {in.Byte() % 240 - 20, in.Byte() % 140 - 20};
        input.TapCount = in.Byte() % 4;
        input.Offset = {0, static_cast<int32_t>(in.Byte() % 5) - 2};
        const int32_t clicksBefore = clicks + doubles;
        root.HandleMouseInput(input);
        // Only a release clicks.
        Check(clicks + doubles == clicksBefore || input.Kind == PointerEventKind::Up);
        Check(clicks + doubles <= clicksBefore + 1);
    }
    Check(!calledWhileDisabled);
    root.Reset();
    return 0;
}
