/*
 * Checks how a widget inside a scroll area can pass a press on to that area, so that a drag on the
 * widget scrolls the list while a short press stays a tap. The test field offers each press to its
 * forwarder, which looks for a suitable area among the ancestors. While the movement is short, the
 * field holds the mouse focus and feeds moves to the forwarder. Once the threshold is passed, the
 * area takes the focus and gets the remaining events itself.
 */
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollDragForwarder.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ScrollDragForwarderTests {

// An area of a type of its own: the forwarder passes it over.
class DerivedArea final : public ScrollAreaControl {
public:
    // The separate type info makes Type() differ from that of ScrollAreaControl, which is what an
    // exact type comparison sees.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DerivedArea>("ScrollDragForwarderTestArea").Base<ScrollAreaControl>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A field that follows the owner's pattern: taps count, drags scroll.
class Field final : public WidgetNode {
public:
    Field() { Bounds = IntRect(0, 0, 60, 20); }
    bool HandleMouse(const PointerInput& input) override {
        if (input.Kind == PointerEventKind::Down) {
            // The focus is taken so that later moves and the release come here even when the
            // pointer leaves the field. When no area takes the press, it counts as a tap at once.
            if (forwarder.TryStart(*this, input)) return TakeMouseFocus(input);
            ++taps;
            return true;
        }
        // Moves and the release belong to the field's own press only.
        if (!HasMouseFocus()) return false;
        if (input.Kind == PointerEventKind::Move) return forwarder.Continue(input, false);
        if (input.Kind == PointerEventKind::Up) {
            // True means the release ended a drag. Otherwise the press was a tap, and the
            // candidate is cancelled before the focus is given up.
            if (forwarder.Continue(input, true)) return true;
            forwarder.Cancel();
            ++taps;
            YieldMouseFocus(input);
            return true;
        }
        return false;
    }
    bool YieldMouseFocus(const PointerInput& input) override {
        // This also runs when the area takes the focus over in the middle of a drag. A plain
        // Cancel() would then throw away the drag that is just being handed on.
        forwarder.CancelUnlessForwarding();
        return WidgetNode::YieldMouseFocus(input);
    }
    ScrollDragForwarder forwarder;
    int taps = 0;
};

PointerInput Pointer(PointerEventKind kind, int32_t y, PointerButtons buttons = PointerButtons::Left) {
    PointerInput input;
    input.Kind = kind;
    input.Buttons = buttons;
    input.Position = {10, y};
    return input;
}

template <class T>
std::shared_ptr<T> MakeArea(bool dragging) {
    auto area = std::make_shared<T>();
    area->Bounds = IntRect(0, 0, 100, 60);
    area->ScrollbarPlacement = ScrollAreaControl::ScrollbarNone;
    area->TouchDragScrolling = dragging;
    // Makes the area scrollable without 300 pixels of real children. Adding a child lays the area
    // out again and replaces this value.
    area->ContentHeight = 300;
    return area;
}

class ScrollDragForwarderTest : public ::testing::Test {
protected:
    ScrollDragForwarderTest() { root.Reset(); }
    ~ScrollDragForwarderTest() override { root.Reset(); }
    WidgetRoot& root = WidgetRoot::Instance();
};

// The search goes up from the field, past the derived area, whose type differs, and past the one
// with dragging off, and ends at the outermost area. Cancel has to clear both sides, the
// forwarder's area and the area's candidate.
TEST_F(ScrollDragForwarderTest, OnlyAnAncestorOfExactlyTheAreaTypeWithDraggingOnTakesThePress) {
    auto field = std::make_shared<Field>();
    root.Root().AddChild(field);
    EXPECT_FALSE(field->forwarder.TryStart(*field, Pointer(PointerEventKind::Down, 10)));

    auto outer = MakeArea<ScrollAreaControl>(true);
    auto off = MakeArea<ScrollAreaControl>(false);
    auto derived = MakeArea<DerivedArea>(true);
    root.Root().RemoveChild(field.get());
    field = std::make_shared<Field>();
    root.Root().AddChild(outer);
    outer->AddChild(off);
    off->AddChild(derived);
    derived->AddChild(field);
    EXPECT_FALSE(field->forwarder.TryStart(*field, Pointer(PointerEventKind::Down, 10, PointerButtons::Right)));
    EXPECT_TRUE(field->forwarder.TryStart(*field, Pointer(PointerEventKind::Down, 10)));
    EXPECT_EQ(field->forwarder.Area(), outer.get());
    EXPECT_TRUE(outer->HasDragCandidate());
    field->forwarder.Cancel();
    EXPECT_EQ(field->forwarder.Area(), nullptr);
    EXPECT_FALSE(outer->HasDragCandidate());
}

TEST_F(ScrollDragForwarderTest, ADragPastTheThresholdScrollsAndAShortOneIsATap) {
    auto area = MakeArea<ScrollAreaControl>(true);
    auto field = std::make_shared<Field>();
    root.Root().AddChild(area);
    area->AddChild(field);
    // Set again because adding the field recomputed the height. A single row of 20 would fit into
    // 60, and content that fits never starts a drag.
    area->ContentHeight = 300;

    EXPECT_TRUE(root.HandleMouseInput(Pointer(PointerEventKind::Down, 10)));
    EXPECT_EQ(root.MouseFocus(), field.get());
    // Four pixels stay below the threshold, so the release counts as a tap and the offset does not
    // move.
    root.HandleMouseInput(Pointer(PointerEventKind::Move, 14));
    root.HandleMouseInput(Pointer(PointerEventKind::Up, 14));
    EXPECT_EQ(field->taps, 1);
    EXPECT_EQ(area->CurrentOffset, 0.0f);
    EXPECT_EQ(root.MouseFocus(), nullptr);

    EXPECT_TRUE(root.HandleMouseInput(Pointer(PointerEventKind::Down, 15)));
    root.HandleMouseInput(Pointer(PointerEventKind::Move, 11));
    EXPECT_EQ(root.MouseFocus(), field.get());
    root.HandleMouseInput(Pointer(PointerEventKind::Move, -5));
    // The area took the pointer over, its drag state intact.
    EXPECT_EQ(root.MouseFocus(), area.get());
    EXPECT_TRUE(area->IsDragging());
    // Counted from the press at 15: -5 - 15 = -20. The 4 pixels moved before the threshold are
    // included.
    EXPECT_EQ(area->CurrentOffset, -20.0f);
    EXPECT_EQ(field->forwarder.Area(), nullptr);
    // This move goes straight to the area, which still measures from the first press: -15 - 15 =
    // -30.
    root.HandleMouseInput(Pointer(PointerEventKind::Move, -15));
    EXPECT_EQ(area->CurrentOffset, -30.0f);
    root.HandleMouseInput(Pointer(PointerEventKind::Up, -15));
    EXPECT_EQ(root.MouseFocus(), nullptr);
    // Still the tap from the first press: the release after a drag does not reach the field.
    EXPECT_EQ(field->taps, 1);
}

} // namespace ScrollDragForwarderTests
} // namespace Veltor::Common
