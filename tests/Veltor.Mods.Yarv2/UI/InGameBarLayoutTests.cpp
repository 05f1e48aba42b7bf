/*
 * Loads a bar layout from text through the real layout registry and drives the result end to end.
 * The logics named in the layout must bind to their buttons: a group button selects its units, and
 * the secondary button follows the assist switch. Pointer events sent through the widget root must
 * then reach the drag-scroll layer and move the view. The root and the switch are shared by the
 * whole process, so the test puts both back when it ends.
 */
#include "Veltor.Mods.Yarv2/RegisterTypes.h"
#include "Veltor.Mods.Yarv2/UI/Logics/InterfaceSwitches.h"
#include "Veltor.Mods.Yarv2/UI/Logics/SelectionBarLogic.h"
#include "Veltor.Mods.Yarv2/UI/Widgets/ViewDragScrollWidget.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"

#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace InGameBarLayoutTests {

// The Clickable nodes need ClickableControl, which is added here by itself. The unqualified
// RegisterTypes is the one of this namespace.
void RegisterBarTypes(TypeRegistry& registry) {
    registry.Add<Common::ClickableControl>();
    RegisterTypes(registry);
}

// The second game's in-game bar as content writes it: the drag-scroll
// layer under the buttons, the selection bar's logic on the bar and the
// secondary-mode button's logic on its button.
constexpr const char* BarLayout = "Container@INGAME_BAR:\n"
                                  "    Width: WINDOW_WIDTH\n"
                                  "    Height: WINDOW_HEIGHT\n"
                                  "    Logic: SelectionBar\n"
                                  "    Children:\n"
                                  "        ViewDragScroll@DRAG_SCROLL:\n"
                                  "            Width: WINDOW_WIDTH\n"
                                  "            Height: WINDOW_HEIGHT\n"
                                  "        Clickable@GROUP_1:\n"
                                  "            Width: 30\n"
                                  "            Height: 30\n"
                                  "        Clickable@SELECT_ALL:\n"
                                  "            X: 40\n"
                                  "            Width: 30\n"
                                  "            Height: 30\n"
                                  "        Clickable@SECONDARY_MODE:\n"
                                  "            X: 80\n"
                                  "            Width: 30\n"
                                  "            Height: 30\n"
                                  "            Logic: GlobalToggle\n";

TEST(InGameBarLayout, TheLoadedBarBindsItsButtonsAndDragsTheView) {
    // The lambda holds its own share of the config, so the config lives as long as the world keeps
    // the factory. It provides the ControlGroups that the test later reads from the world entity.
    const auto groupsConfig = std::make_shared<Common::ControlGroupsConfig>();
    Veltor::Testing::PointerWorld w(
        {[groupsConfig](EntityInitContext& context) { return groupsConfig->Create(context); }});
    WidgetRoot& root = WidgetRoot::Instance();
    root.Reset();
    // Set before the window is opened, because the layout's sizes refer to WINDOW_WIDTH and
    // WINDOW_HEIGHT.
    root.SetLayoutWindowSize({1024, 768});
    Veltor::Testing::TestLayoutContent content{{{"ui/bar.yaml", BarLayout}}, &RegisterBarTypes};
    LayoutRegistry registry{content};
    // The root receives plain pointers to the registry and to the content's creator, so both
    // locals must outlive its use of them.
    root.SetLoader(&registry);
    root.SetObjectCreator(&content.Creator());

    WidgetArgs args;
    args.Set("world", &w.World());
    args.Set("worldRenderer", w.renderer.get());
    std::shared_ptr<WidgetNode> window = root.OpenWindow("INGAME_BAR", args);
    // The button's own logic is not counted here: the window holds just the one named on the bar.
    // Stopping at a wrong count also keeps the index below in range.
    ASSERT_EQ(window->LogicObjects().size(), 1u);
    EXPECT_NE(TypeCast<SelectionBarLogic>(window->LogicObjects()[0].get()), nullptr);

    SimEntity* unit = w.Unit(w.red, {100, 100});
    // Groups count from 0 and buttons from 1, so group 0 belongs to GROUP_1.
    w.World().WorldEntity()->Get<Common::ControlGroups>().AddToGroup(*unit, 0);
    auto& group = window->GetByIdOrFail<Common::ClickableControl>("GROUP_1");
    group.Activated();
    EXPECT_EQ(w.Selection().Selected(), (std::vector<SimEntity*>{unit}));
    EXPECT_TRUE(group.EmphasisCheck());

    auto& secondary = window->GetByIdOrFail<Common::ClickableControl>("SECONDARY_MODE");
    EXPECT_FALSE(secondary.IsShown());
    // No tick comes between the switch and the check, so IsShown must read the switch when it is
    // asked.
    InterfaceSwitches::SetAssistMode(true);
    EXPECT_TRUE(secondary.IsShown());
    // The switch is static and would otherwise stay on for later tests.
    InterfaceSwitches::SetAssistMode(false);

    // With nothing selected a drag of the second button moves the view.
    w.Select({});
    // Away from the map's edge, where the view stops.
    w.renderer->Viewport().CentreOn(w.renderer->WorldPosition({1500, 1000}));
    const Int2Pair start = w.renderer->Viewport().Centre();
    // Moves carry the right button as well, as they would during a drag. The answer tells whether
    // a widget handled the event.
    const auto send = [&root](PointerEventKind kind, Int2Pair at) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = PointerButtons::Right;
        input.Position = at;
        return root.HandleMouseInput(input);
    };
    send(PointerEventKind::Move, {500, 500});
    send(PointerEventKind::Down, {500, 500});
    EXPECT_TRUE(send(PointerEventKind::Move, {520, 500}));
    EXPECT_TRUE(send(PointerEventKind::Up, {520, 500}));
    // The view's centre moves against the pointer: 20 to the right gives -20, as if the ground
    // were pulled along.
    EXPECT_EQ(w.renderer->Viewport().Centre(), start + Int2Pair(-20, 0));

    // Runs while the world, the content and the registry still exist, as the root's widgets were
    // built with pointers to them.
    root.Reset();
}

} // namespace InGameBarLayoutTests
} // namespace Veltor::Yarv2
