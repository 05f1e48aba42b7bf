// Bytes as the sizes and counts of a production palette and its tabs
// (columns, visible and first rows, icon size and spacing, the number of
// kinds, tab and arrow widths), then a program of scrolls, pointer events,
// ticks and draws. A definition either loads and everything runs without
// an error, or loading stops with the ContentError of a column count or an
// icon height below 1 or a tab width below 2. The grid never shows more icons than the
// window of rows holds.

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridTabsControl.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ProductionPaletteLayouts {

using namespace Veltor;
using namespace Veltor::Common;

int32_t SmallSigned(Fuzzing::ByteReader& in) { return static_cast<int8_t>(in.Byte()); }

void Run(Fuzzing::ByteReader& in) {
    using Fuzzing::Check;
    Common::Testing::QueueWorld q;
    const int32_t kinds = in.Byte() % 12;
    for (int32_t i = 0; i < kinds; ++i) q.Type("kind" + std::to_string(i), 10, 1 + i % 3);
    q.Start();
    UiTesting::FakeFonts fonts;
    fonts.Add("tiny-bold");
    UiTesting::RecordingDrawTarget draws;
    WidgetRoot::Instance().Reset();

    auto grid = std::make_shared<IconGridControl>(q.w.World(), nullptr);
    grid->Id = "grid";
    grid->Columns = SmallSigned(in);
    grid->VisibleRows = in.Byte() % 2 == 0 ? IconGridControl::Unlimited : SmallSigned(in);
    grid->FirstVisibleRow = in.Byte() % 4;
    grid->IconSize = Int2Pair(SmallSigned(in), SmallSigned(in));
    grid->IconSpacing = Int2Pair(SmallSigned(in), SmallSigned(in));
    grid->DragRowHeight = SmallSigned(in);
    auto tabs = std::make_shared<IconGridTabsControl>(q.w.World());
    tabs->GridWidgetId = "grid";
    tabs->TabWidth = SmallSigned(in);
    tabs->ArrowWidth = SmallSigned(in);
    tabs->Bounds = UiRect(0, 0, in.Byte(), 20);
    WidgetRoot::Instance().Root().AddChild(grid);
    WidgetArgs args;
    try {
        grid->Initialize(args);
        tabs->Initialize(args);
    } catch (const ContentError&) {
        Check(grid->Columns < 1 || grid->IconSize.Y < 1 || tabs->TabWidth < 2);
        WidgetRoot::Instance().Reset();
        return;
    }
    tabs->RebuildTabs(*q.factory);
    while (in.More()) {
        const Int2Pair at{SmallSigned(in) * 2, SmallSigned(in)};
        PointerInput input;
        input.Position = at;
        input.Buttons = static_cast<PointerButtons>(1 << (in.Byte() % 3));
        input.Kind = static_cast<PointerEventKind>(in.Byte() % 4);
        input.Offset = Int2Pair(0, SmallSigned(in) % 3);
        switch (in.Byte() % 7) {
        case 0: grid->ScrollDown(); break;
        case 1: grid->ScrollUp(); break;
        case 2: grid->HandleMouse(input); break;
        case 3: tabs->HandleMouse(input); break;
        case 4: q.Tick(); break;
        case 5:
            grid->DrawPassA();
            tabs->DrawPassA();
            break;
        default:
            grid->Tick();
            tabs->Tick();
            break;
        }
        if (grid->VisibleRows >= 0 && grid->VisibleRows < 1000)
            Check(grid->IconCount() <= grid->VisibleRows * grid->Columns);
    }
    WidgetRoot::Instance().Reset();
}

} // namespace ProductionPaletteLayouts

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    Veltor::Fuzzing::ByteReader in{data, size};
    ProductionPaletteLayouts::Run(in);
    return 0;
}
