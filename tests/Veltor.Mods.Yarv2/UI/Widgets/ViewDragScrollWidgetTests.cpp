/*
 * Sends pointer events through the interface root to a widget that scrolls the view by dragging,
 * and checks which events it takes and which it passes on. A right press arms the widget and gives
 * it the mouse focus, yet still passes on; a move beyond the threshold makes it a drag, and from
 * then on events are taken and move the view. A release or a cancel ends the gesture and frees the
 * focus. The root is a singleton that also keeps the last pointer position, so the tests share a
 * helper that resets it before and after.
 */
#include "Veltor.Mods.Yarv2/UI/Widgets/ViewDragScrollWidget.h"

#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"

#include "Veltor.Mods.Common/World/PointerWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Yarv2 {
namespace ViewDragScrollWidgetTests {

using Veltor::Testing::PointerWorld;

// The widget over the whole window of the pointer world, fed through the
// interface root so that the root keeps the last pointer position.
struct DragScrollWorld {
    DragScrollWorld() {
        WidgetRoot::Instance().Reset();
        widget = std::make_shared<ViewDragScrollWidget>(w.World(), *w.renderer);
        widget->Bounds = {0, 0, 1024, 768};
        WidgetRoot::Instance().Root().AddChild(widget);
        // Away from the map's edges, where the view stops.
        w.renderer->Viewport().CentreOn(w.renderer->WorldPosition({1500, 1000}));
    }
    // The root lets go of the widget first. The members then go in reverse order, so the world
    // outlives the widget built on it.
    ~DragScrollWorld() { WidgetRoot::Instance().Reset(); }

    // Returns the root's answer, true when the event was taken. The right button is the default
    // because a left press does not arm the widget.
    bool Send(PointerEventKind kind, Int2Pair at, PointerButtons buttons = PointerButtons::Right) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = buttons;
        input.Position = at;
        return WidgetRoot::Instance().HandleMouseInput(input);
    }
    Int2Pair Centre() const { return w.renderer->Viewport().Centre(); }

    PointerWorld w;
    std::shared_ptr<ViewDragScrollWidget> widget;
};

TEST(ViewDragScrollWidget, ADragStartsOnlyBeyondTheThresholdAndTheViewFollowsThePointer) {
    DragScrollWorld d;
    ASSERT_EQ(d.w.settings.ViewportDragThreshold, 8);
    // Gives the root a known last position, from which the later deltas count.
    d.Send(PointerEventKind::Move, {100, 100});
    const Int2Pair start = d.Centre();
    EXPECT_FALSE(d.Send(PointerEventKind::Down, {100, 100})) << "the press passes on";
    EXPECT_TRUE(d.widget->Armed());
    EXPECT_EQ(WidgetRoot::Instance().MouseFocus(), d.widget.get());

    EXPECT_FALSE(d.Send(PointerEventKind::Move, {104, 100}));
    EXPECT_FALSE(d.Send(PointerEventKind::Move, {108, 100})) << "exactly the threshold";
    EXPECT_FALSE(d.widget->Dragging());
    EXPECT_EQ(d.Centre(), start);
    EXPECT_FALSE(d.widget->GetCursor({108, 100}).has_value());

    // The drag begins 9 units from the press, but only the step from 108 to 109 scrolls; counting
    // from the press would make the view jump. The centre moves against the pointer, so 1 to the
    // right gives -1.
    EXPECT_TRUE(d.Send(PointerEventKind::Move, {109, 100})) << "one unit more";
    EXPECT_TRUE(d.widget->Dragging());
    EXPECT_EQ(d.Centre(), start + Int2Pair(-1, 0)) << "by this move's delta alone";
    EXPECT_EQ(d.widget->GetCursor({109, 100}), std::string(ViewDragScrollWidget::ScrollCursor));
    EXPECT_TRUE(d.Send(PointerEventKind::Move, {104, 90}, PointerButtons::None)) << "a drag goes on however reported";
    // From (109, 100) to (104, 90) the pointer moves by (-5, -10), so the centre gains (5, 10) and
    // ends at -1 + 5 = 4 and 10 from the start.
    EXPECT_EQ(d.Centre(), start + Int2Pair(4, 10));

    EXPECT_TRUE(d.Send(PointerEventKind::Up, {104, 90})) << "the release after a drag is taken";
    EXPECT_FALSE(d.widget->Armed());
    EXPECT_FALSE(d.widget->Dragging());
    EXPECT_EQ(WidgetRoot::Instance().MouseFocus(), nullptr);
    EXPECT_FALSE(d.Send(PointerEventKind::Move, {200, 200}));
    EXPECT_EQ(d.Centre(), start + Int2Pair(4, 10));
}

TEST(ViewDragScrollWidget, APressThatIsNotADragPassesEverythingOn) {
    DragScrollWorld d;
    const Int2Pair start = d.Centre();
    EXPECT_FALSE(d.Send(PointerEventKind::Down, {100, 100}, PointerButtons::Left)) << "the first button";
    EXPECT_FALSE(d.widget->Armed());
    // 100 units are far beyond the threshold, so here it is the button and not the distance that
    // prevents a drag.
    EXPECT_FALSE(d.Send(PointerEventKind::Move, {200, 100}, PointerButtons::Left));
    EXPECT_EQ(d.Centre(), start);

    EXPECT_FALSE(d.Send(PointerEventKind::Down, {100, 100}));
    // Two units stay below the threshold, so the press and the release both pass on and a plain
    // right click still reaches whatever else handles it.
    EXPECT_FALSE(d.Send(PointerEventKind::Up, {102, 100})) << "a release without a drag";
    EXPECT_FALSE(d.widget->Armed());
    EXPECT_EQ(WidgetRoot::Instance().MouseFocus(), nullptr);

    // While something is selected the press belongs to the command input.
    d.w.Select({d.w.Unit(d.w.red, {100, 100})});
    EXPECT_FALSE(d.Send(PointerEventKind::Down, {100, 100}));
    EXPECT_FALSE(d.widget->Armed());
    EXPECT_FALSE(d.Send(PointerEventKind::Move, {200, 100}));
    EXPECT_EQ(d.Centre(), start);
}

TEST(ViewDragScrollWidget, DifferingDragSwitchesTurnTheWidgetOff) {
    struct Switches {
        bool Right;
        bool Alternate;
        bool Active;
    };
    // Only whether the two switches agree matters: both off and both on leave the widget working.
    const Switches cases[] = {{false, false, true}, {true, true, true}, {true, false, false}, {false, true, false}};
    for (const Switches& c : cases) {
        DragScrollWorld d;
        d.w.settings.DragScrollRightButton = c.Right;
        d.w.settings.DragScrollAlternateButton = c.Alternate;
        EXPECT_EQ(ViewDragScrollWidget::ModesDiffer(d.w.settings), !c.Active);
        const Int2Pair start = d.Centre();
        d.Send(PointerEventKind::Down, {100, 100});
        // 50 units exceed the threshold of 8, so a refusal can only come from the switches.
        EXPECT_EQ(d.Send(PointerEventKind::Move, {150, 100}), c.Active) << c.Right << c.Alternate;
        EXPECT_EQ(d.Send(PointerEventKind::Up, {150, 100}), c.Active);
        EXPECT_EQ(d.Centre() != start, c.Active);
    }
}

TEST(ViewDragScrollWidget, LosingTheFocusEndsTheGesture) {
    DragScrollWorld d;
    d.Send(PointerEventKind::Down, {100, 100});
    d.Send(PointerEventKind::Move, {150, 100});
    ASSERT_TRUE(d.widget->Dragging());
    // The cancel reports no buttons, yet it ends the drag and counts as taken.
    EXPECT_TRUE(d.Send(PointerEventKind::Cancel, {150, 100}, PointerButtons::None));
    EXPECT_FALSE(d.widget->Dragging());
    EXPECT_FALSE(d.widget->Armed());
    EXPECT_EQ(WidgetRoot::Instance().MouseFocus(), nullptr);
    // Checked after a whole gesture, so a drag must not leave this flag cleared.
    EXPECT_TRUE(d.widget->IgnoreMouseOver);
}

} // namespace ViewDragScrollWidgetTests
} // namespace Veltor::Yarv2
