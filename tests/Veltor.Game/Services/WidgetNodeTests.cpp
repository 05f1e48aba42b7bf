#include "Veltor.Game/Services/WidgetNode.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLogicService.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Widgets/ProbeWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace WidgetNodeTests {

using Testing::AttachProbeLogic;
using Testing::CallLog;
using Testing::Pointer;
using Testing::Probe;
using Testing::ProbeWidget;

// The focus and hover slots are the process's; every test starts afresh.
struct WidgetNodeTest : ::testing::Test {
    WidgetNodeTest() { WidgetRoot::Instance().Reset(); }
    ~WidgetNodeTest() override { WidgetRoot::Instance().Reset(); }
    WidgetRoot& root = WidgetRoot::Instance();
    CallLog log;
};

TEST_F(WidgetNodeTest, AddChildAttachesAndRefusesWhatWouldBreakTheTree) {
    auto parent = Probe("parent", log);
    auto child = Probe("child", log);
    auto grandchild = Probe("grandchild", log);
    parent->AddChild(child);
    child->AddChild(grandchild);
    EXPECT_EQ(child->Parent(), parent);
    ASSERT_EQ(parent->Children().size(), 1u);
    EXPECT_EQ(parent->Children()[0], child);

    EXPECT_THROW(parent->AddChild(nullptr), NullReferenceError);
    // Loops and a node in two lists.
    EXPECT_THROW(grandchild->AddChild(parent), InvalidOperationError);
    EXPECT_THROW(child->AddChild(child), InvalidOperationError);
    auto other = Probe("other", log);
    EXPECT_THROW(other->AddChild(grandchild), InvalidOperationError);
    // A node nothing shares cannot be referred to as a parent.
    ProbeWidget loose("loose", log);
    EXPECT_THROW(loose.AddChild(Probe("x", log)), InvalidOperationError);

    // Once detached it may go elsewhere.
    child->HideChild(grandchild.get());
    other->AddChild(grandchild);
    EXPECT_EQ(grandchild->Parent(), other);
    EXPECT_TRUE(child->Children().empty());
}

TEST_F(WidgetNodeTest, RemovedDisposesLogicOnceAndHiddenKeepsIt) {
    auto parent = Probe("parent", log);
    auto a = Probe("a", log);
    auto b = Probe("b", log);
    parent->AddChild(a);
    parent->AddChild(b);
    AttachProbeLogic(*parent, "parent-logic", log);
    AttachProbeLogic(*b, "b-logic", log);

    struct Service final : WidgetLogicService {
        CallLog* log;
        void LogicStarted(WidgetLogic&) override { log->push_back("started"); }
        void LogicStopped(WidgetLogic&) override { log->push_back("stopped"); }
    } service;
    service.log = &log;
    root.SetLogicService(&service);

    parent->Hidden();
    EXPECT_EQ(log, (CallLog{"parent hidden", "b hidden", "a hidden"}));
    EXPECT_FALSE(parent->LogicObjects()[0]->IsDisposed());

    log.clear();
    parent->Removed();
    // Children from the last to the first, then the node's own logic.
    EXPECT_EQ(log, (CallLog{"parent removed", "b removed", "stopped", "b-logic disposed", "a removed", "stopped",
                            "parent-logic disposed"}));
    log.clear();
    parent->Removed(); // a second removal stops and disposes nothing again
    EXPECT_EQ(log, (CallLog{"parent removed", "b removed", "a removed"}));

    // RemoveChild and HideChild take the first occurrence out, and ignore null.
    log.clear();
    parent->HideChild(a.get());
    parent->RemoveChild(b.get());
    parent->RemoveChild(nullptr);
    parent->HideChild(nullptr);
    EXPECT_EQ(log, (CallLog{"a hidden", "b removed"}));
    EXPECT_TRUE(parent->Children().empty());
}

// A drop-down button takes the list it opened at the root away when it
// goes: removing all of the root's children must allow that.
TEST_F(WidgetNodeTest, RemovingAllChildrenLetsAChildTakeASiblingWithIt) {
    auto parent = Probe("parent", log);
    auto button = Probe("button", log);
    auto list = Probe("list", log);
    parent->AddChild(button);
    parent->AddChild(list);
    button->onRemoved = [&] { parent->RemoveChild(list.get()); };
    EXPECT_NO_THROW(parent->RemoveChildren());
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(log.front(), "button removed");
    EXPECT_NE(std::find(log.begin(), log.end(), "list removed"), log.end());
}

TEST_F(WidgetNodeTest, RemovingReleasesTheFocusOfTheWholeSubtree) {
    auto window = Probe("window", log);
    auto field = Probe("field", log);
    window->AddChild(field);
    ASSERT_TRUE(field->TakeKeyboardFocus());
    ASSERT_TRUE(field->TakeMouseFocus({}));
    window->Hidden();
    EXPECT_EQ(root.KeyboardFocus(), nullptr);
    EXPECT_EQ(root.MouseFocus(), nullptr);
}

TEST_F(WidgetNodeTest, TickWalksSelfChildrenThenLogicAndSkipsInvisibleSubtrees) {
    auto parent = Probe("parent", log);
    auto shown = Probe("shown", log);
    auto hidden = Probe("hidden", log);
    auto underHidden = Probe("under-hidden", log);
    parent->AddChild(shown);
    parent->AddChild(hidden);
    hidden->AddChild(underHidden);
    hidden->Visible = false;
    AttachProbeLogic(*parent, "parent-logic", log);
    AttachProbeLogic(*hidden, "hidden-logic", log);

    parent->TickOuter();
    EXPECT_EQ(log, (CallLog{"parent tick", "shown tick", "parent-logic logic tick"}));

    // The callback, not the field, decides.
    log.clear();
    hidden->IsVisible = [] { return true; };
    parent->TickOuter();
    EXPECT_EQ(log, (CallLog{"parent tick", "shown tick", "hidden tick", "under-hidden tick", "hidden-logic logic tick",
                            "parent-logic logic tick"}));
    hidden->IsVisible = nullptr;
    EXPECT_THROW(parent->TickOuter(), NullReferenceError);
}

TEST_F(WidgetNodeTest, ChangingTheChildrenDuringATickFails) {
    auto parent = Probe("parent", log);
    auto child = Probe("child", log);
    parent->AddChild(child);
    child->onTick = [&] { parent->AddChild(Probe("late", log)); };
    EXPECT_THROW(parent->TickOuter(), InvalidOperationError);

    // Nor may a logic object's walk replace the logic objects under it.
    auto owner = Probe("owner", log);
    AttachProbeLogic(*owner, "logic", log);
    EXPECT_THROW(owner->ForEachLogicObject([&](WidgetLogic&) { owner->SetLogicObjects({}); }), InvalidOperationError);
}

TEST_F(WidgetNodeTest, KeyAndTextGoToTheTopmostTakerFirst) {
    auto parent = Probe("parent", log);
    auto lower = Probe("lower", log);
    auto upper = Probe("upper", log);
    parent->AddChild(lower);
    parent->AddChild(upper);
    lower->takesKey = true;
    EXPECT_TRUE(parent->HandleKeyOuter({}));
    EXPECT_EQ(log, (CallLog{"upper key", "lower key"}));

    log.clear();
    EXPECT_FALSE(parent->HandleTextInputOuter("hi"));
    EXPECT_EQ(log, (CallLog{"upper text hi", "lower text hi", "parent text hi"}));

    log.clear();
    parent->Visible = false;
    EXPECT_FALSE(parent->HandleKeyOuter({}));
    EXPECT_TRUE(log.empty());

    // A handler that shrinks the list leaves the walk at an index that is gone.
    parent->Visible = true;
    upper->onInput = [&] {
        parent->RemoveChild(lower.get());
        parent->RemoveChild(upper.get());
    };
    EXPECT_THROW(parent->HandleTextInputOuter("x"), IndexOutOfRangeError);
}

TEST_F(WidgetNodeTest, TheTopmostVisibleWidgetUnderThePointerBecomesHovered) {
    // Two overlapping siblings in a parent at (10, 10).
    auto parent = Probe("parent", log, {10, 10, 100, 100});
    auto earlier = Probe("earlier", log, {0, 0, 50, 50});
    auto later = Probe("later", log, {20, 20, 50, 50});
    parent->AddChild(earlier);
    parent->AddChild(later);
    PointerInput move = Pointer(PointerEventKind::Move, 40, 40); // inside both

    struct Case {
        bool laterIgnores;
        bool parentIgnoresChildren;
        std::string hovered;
    };
    for (const Case& c : {Case{false, false, "later"}, Case{true, false, "earlier"}, Case{false, true, "parent"}}) {
        SCOPED_TRACE(c.hovered);
        root.Reset();
        later->IgnoreMouseOver = c.laterIgnores;
        parent->IgnoreChildMouseOver = c.parentIgnoresChildren;
        EXPECT_FALSE(parent->HandleMouseOuter(move));
        ASSERT_NE(root.Hovered(), nullptr);
        EXPECT_EQ(root.Hovered()->Id, c.hovered);
    }

    // The first handler ends the walk; the half-open edge is outside.
    root.Reset();
    log.clear();
    later->IgnoreMouseOver = false;
    parent->IgnoreChildMouseOver = false;
    later->takesMouse = true;
    EXPECT_TRUE(parent->HandleMouseOuter(Pointer(PointerEventKind::Down, 40, 40)));
    EXPECT_EQ(log, (CallLog{"later mouse"}));
    log.clear();
    EXPECT_FALSE(parent->HandleMouseOuter(Pointer(PointerEventKind::Down, 110, 40)));
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetNodeTest, TheMouseFocusHolderGetsEventsAnywhereEvenWhenInvisible) {
    auto holder = Probe("holder", log, {0, 0, 10, 10});
    ASSERT_TRUE(holder->TakeMouseFocus({}));
    holder->Visible = false;
    holder->HandleMouseOuter(Pointer(PointerEventKind::Down, 500, 500));
    EXPECT_EQ(log, (CallLog{"holder mouse"}));
}

TEST_F(WidgetNodeTest, FocusIsTakenUnlessTheHolderRefusesAndForcedYieldsClearIt) {
    auto first = Probe("first", log);
    auto second = Probe("second", log);
    ASSERT_TRUE(first->TakeKeyboardFocus());
    EXPECT_TRUE(first->TakeKeyboardFocus()); // already held: the holder is not asked
    EXPECT_TRUE(log.empty());
    first->refusesToYield = true;
    EXPECT_FALSE(second->TakeKeyboardFocus());
    EXPECT_TRUE(first->HasKeyboardFocus());
    first->refusesToYield = false;
    EXPECT_TRUE(second->TakeKeyboardFocus());
    EXPECT_TRUE(second->HasKeyboardFocus());

    // A refused forced yield clears the slot anyway; one that says yes but
    // keeps the slot keeps it.
    ASSERT_TRUE(first->TakeMouseFocus({}));
    first->refusesToYield = true;
    first->ForceYieldMouseFocus();
    EXPECT_EQ(root.MouseFocus(), nullptr);
    first->refusesToYield = false;
    first->yieldsWithoutLeaving = true;
    ASSERT_TRUE(first->TakeMouseFocus({}));
    first->ForceYieldMouseFocus();
    EXPECT_EQ(root.MouseFocus(), first.get());
    // A node that does not hold it is not asked.
    log.clear();
    second->ForceYieldMouseFocus();
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetNodeTest, BoundsAreRelativeToTheParentAndHitTestingSeesVisibleChildren) {
    auto outer = Probe("outer", log, {100, 50, 10, 10});
    auto inner = Probe("inner", log, {5, 7, 20, 20});
    outer->AddChild(inner);
    EXPECT_EQ(inner->RenderOrigin(), (Int2Pair{105, 57}));
    EXPECT_EQ(inner->RenderBounds(), (UiRect{105, 57, 20, 20}));
    EXPECT_EQ(inner->EventBounds(), inner->RenderBounds());

    // (120, 70) is outside the outer bounds but inside the child's.
    EXPECT_TRUE(outer->HitTest({120, 70}));
    inner->Visible = false;
    EXPECT_FALSE(outer->HitTest({120, 70}));
    EXPECT_TRUE(outer->HitTest({100, 50}));
    EXPECT_FALSE(outer->HitTest({110, 50}));

    // Without a parent and bounds, a node sits at the origin with no size.
    ContainerWidget plain;
    EXPECT_EQ(plain.RenderBounds(), (UiRect{0, 0, 0, 0}));
}

TEST_F(WidgetNodeTest, GetByIdSearchesInPreOrder) {
    auto top = Probe("top", log);
    auto a = Probe("a", log);
    auto deep = Probe("twin", log);
    auto b = Probe("twin", log);
    top->AddChild(a);
    a->AddChild(deep);
    top->AddChild(b);
    EXPECT_EQ(top->GetById("twin"), deep.get());
    EXPECT_EQ(top->GetById("top"), top.get());
    EXPECT_EQ(top->GetById("none"), nullptr);
    EXPECT_EQ(top->GetById<ContainerWidget>("a"), nullptr);
    EXPECT_EQ(&top->GetByIdOrFail<ProbeWidget>("a"), a.get());
    try {
        top->GetByIdOrFail<ContainerWidget>("a");
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The widget 'top' has no descendant 'a' of type ContainerWidget.");
    }
}

TEST_F(WidgetNodeTest, FindDescendantAsCastsTheFirstOfTheIdAndGetRaisesForNone) {
    auto top = Probe("top", log);
    auto a = Probe("a", log);
    auto deep = Probe("twin", log);
    auto later = std::make_shared<ContainerWidget>();
    later->Id = "twin";
    top->AddChild(a);
    a->AddChild(deep);
    top->AddChild(later);
    // The grandchild under the earlier child comes before the later child.
    EXPECT_EQ(top->FindDescendantAs<ProbeWidget>("twin"), deep.get());
    EXPECT_THROW(top->FindDescendantAs<ContainerWidget>("twin"), InvalidCastError);
    EXPECT_EQ(top->FindDescendantAs<ProbeWidget>("none"), nullptr);
    EXPECT_EQ(&top->GetDescendantAs<ProbeWidget>("a"), a.get());
    try {
        top->GetDescendantAs<ProbeWidget>("none");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The widget 'none' was not found.");
    }
}

TEST_F(WidgetNodeTest, AContainerTakesMouseEventsInsideItselfUnlessClickThrough) {
    auto container = std::make_shared<ContainerWidget>();
    container->Bounds = {0, 0, 10, 10};
    EXPECT_TRUE(container->IgnoreMouseOver);
    EXPECT_FALSE(container->HandleMouseOuter(Pointer(PointerEventKind::Down, 5, 5)));
    container->ClickThrough = false;
    EXPECT_TRUE(container->HandleMouseOuter(Pointer(PointerEventKind::Down, 5, 5)));
    EXPECT_TRUE(container->HandleMouseOuter(Pointer(PointerEventKind::Move, 5, 5)));
    EXPECT_EQ(root.Hovered(), nullptr);
    EXPECT_FALSE(container->HandleMouseOuter(Pointer(PointerEventKind::Down, 10, 5)));
}

} // namespace WidgetNodeTests
} // namespace Veltor
