#include "Veltor.Game/Services/WidgetRoot.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Widgets/ProbeWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace WidgetRootTests {

using Testing::AttachProbeLogic;
using Testing::CallLog;
using Testing::Pointer;
using Testing::Probe;
using Testing::ProbeWidget;

// Builds a 100 x 100 probe with one probe logic object per id.
class ProbeLoader final : public WidgetLoader {
public:
    explicit ProbeLoader(CallLog& log) : log_(&log) {}
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs&) override {
        if (id == "missing") throw InvalidDataError("No layout named 'missing' is defined.");
        auto widget = Probe(std::string(id), *log_, {0, 0, 100, 100});
        AttachProbeLogic(*widget, std::string(id) + "-logic", *log_);
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }

private:
    CallLog* log_;
};

struct WidgetRootTest : ::testing::Test {
    WidgetRootTest() {
        root.Reset();
        root.SetClock(clock);
        root.SetLoader(&loader);
    }
    ~WidgetRootTest() override { root.Reset(); }

    std::shared_ptr<ProbeWidget> AddToRoot(const std::string& name, UiRect bounds) {
        auto widget = Probe(name, log, bounds);
        root.Root().AddChild(widget);
        return widget;
    }
    std::vector<std::string> RootChildren() const {
        std::vector<std::string> ids;
        for (const auto& child : root.Root().Children()) ids.push_back(child->Id.value_or("?"));
        return ids;
    }

    WidgetRoot& root = WidgetRoot::Instance();
    CallLog log;
    ProbeLoader loader{log};
    ManualMillisecondClock clock{1000};
};

TEST_F(WidgetRootTest, MovesChooseTheHoveredWidgetAndRecordWhereAndWhen) {
    auto button = AddToRoot("button", {0, 0, 10, 10});
    WidgetRootInput& input = root; // the input handlers' view of the root
    EXPECT_FALSE(input.HandleMouseInput(Pointer(PointerEventKind::Move, 5, 5)));
    EXPECT_EQ(root.Hovered(), button.get());
    EXPECT_EQ(log, (CallLog{"button move", "button entered"}));
    EXPECT_EQ(root.LastMousePosition(), (Int2Pair{5, 5}));
    EXPECT_EQ(root.LastMoveTime(), 1000);

    // Nothing under the pointer: the hovered widget is told it was left.
    log.clear();
    clock.Advance(16);
    root.HandleMouseInput(Pointer(PointerEventKind::Move, 50, 50));
    EXPECT_EQ(root.Hovered(), nullptr);
    EXPECT_EQ(log, (CallLog{"button exited"}));
    EXPECT_EQ(root.LastMoveTime(), 1016);

    // A press neither moves nor re-chooses; a resent move goes back to the last position.
    log.clear();
    root.HandleMouseInput(Pointer(PointerEventKind::Down, 5, 5));
    EXPECT_EQ(root.LastMousePosition(), (Int2Pair{50, 50}));
    EXPECT_EQ(root.Hovered(), nullptr);
    button->Bounds = {40, 40, 20, 20};
    log.clear();
    root.ResendLastMouseMove();
    EXPECT_EQ(log, (CallLog{"button move", "button entered"}));
}

TEST_F(WidgetRootTest, ACancelGoesToTheMouseFocusHolderAloneWhichYields) {
    auto under = AddToRoot("under", {0, 0, 10, 10});
    EXPECT_FALSE(root.HandleMouseInput(Pointer(PointerEventKind::Cancel, 5, 5)));
    EXPECT_TRUE(log.empty()); // no walk

    auto holder = AddToRoot("holder", {50, 50, 10, 10});
    ASSERT_TRUE(holder->TakeMouseFocus({}));
    EXPECT_TRUE(root.HandleMouseInput(Pointer(PointerEventKind::Cancel, 5, 5)));
    EXPECT_EQ(log, (CallLog{"holder yield mouse"}));
    EXPECT_EQ(root.MouseFocus(), nullptr);
}

TEST_F(WidgetRootTest, TheMouseFocusHolderIsAskedFirst) {
    auto other = AddToRoot("other", {0, 0, 100, 100});
    auto holder = AddToRoot("holder", {0, 0, 10, 10});
    ASSERT_TRUE(holder->TakeMouseFocus({}));

    // Not taken by the holder: the root walk runs and the holder sees it again.
    root.HandleMouseInput(Pointer(PointerEventKind::Down, 50, 50));
    EXPECT_EQ(log, (CallLog{"holder mouse", "holder mouse", "other mouse"}));

    log.clear();
    holder->takesMouse = true;
    EXPECT_TRUE(root.HandleMouseInput(Pointer(PointerEventKind::Down, 50, 50)));
    EXPECT_EQ(log, (CallLog{"holder mouse"}));
}

TEST_F(WidgetRootTest, TheCursorIsTheTopmostWidgetsUnderThePointer) {
    // A world that names its cursor everywhere, a panel over its right half
    // that names none, a click-through group and a hidden widget over its
    // left half, and a child of the group that names its own.
    auto world = AddToRoot("world", {0, 0, 100, 100});
    world->cursor = "move";
    auto panel = AddToRoot("panel", {50, 0, 50, 100});
    auto group = std::make_shared<ContainerWidget>();
    group->Bounds = {0, 0, 50, 100};
    root.Root().AddChild(group);
    auto badge = Probe("badge", log, {0, 0, 10, 10});
    badge->cursor = "select";
    group->AddChild(badge);
    auto hidden = AddToRoot("hidden", {0, 0, 50, 100});
    hidden->cursor = "hidden";
    hidden->Visible = false;

    EXPECT_EQ(root.CursorAt({25, 50}), "move");
    EXPECT_EQ(root.CursorAt({75, 50}), std::nullopt) << "the panel keeps the world's cursor off";
    EXPECT_EQ(root.CursorAt({5, 5}), "select");
    EXPECT_EQ(root.CursorAt({150, 50}), std::nullopt) << "nothing there";
    group->ClickThrough = false;
    EXPECT_EQ(root.CursorAt({25, 50}), std::nullopt) << "a container that takes the pointer";
    EXPECT_EQ(root.CursorAt({5, 5}), "select");

    // A drag keeps its holder's cursor wherever the pointer goes, while it
    // names one.
    auto holder = AddToRoot("holder", {0, 0, 10, 10});
    ASSERT_TRUE(holder->TakeMouseFocus({}));
    EXPECT_EQ(root.CursorAt({75, 50}), std::nullopt);
    holder->cursor = "joystick-all";
    EXPECT_EQ(root.CursorAt({75, 50}), "joystick-all");
}

TEST_F(WidgetRootTest, KeysAndTextGoToTheKeyboardFocusOrElseThroughTheRoot) {
    auto panel = AddToRoot("panel", {});
    auto field = AddToRoot("field", {});
    EXPECT_FALSE(root.HandleKeyInput({}));
    EXPECT_EQ(log, (CallLog{"field key", "panel key"}));

    log.clear();
    ASSERT_TRUE(panel->TakeKeyboardFocus());
    panel->takesText = true;
    EXPECT_FALSE(root.HandleKeyInput({}));
    EXPECT_TRUE(root.HandleTextInput("a"));
    EXPECT_EQ(log, (CallLog{"panel key", "panel text a"}));
}

TEST_F(WidgetRootTest, OpeningHidesThePreviousWindowAndClosingBringsItBack) {
    root.CloseWindow(); // nothing open: nothing happens
    std::shared_ptr<WidgetNode> first = root.OpenWindowWithoutArgs("first");
    ASSERT_TRUE(first->TakeKeyboardFocus());
    std::shared_ptr<WidgetNode> second = root.OpenWindowWithoutArgs("second");
    EXPECT_EQ(root.WindowCount(), 2u);
    EXPECT_EQ(root.TopWindow(), second);
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"second"}));
    EXPECT_EQ(root.KeyboardFocus(), nullptr); // a hidden window loses its focus
    EXPECT_FALSE(first->LogicObjects()[0]->IsDisposed());

    log.clear();
    root.CloseWindow();
    EXPECT_EQ(log, (CallLog{"second removed", "second-logic disposed", "second-logic closed", "first-logic returned"}));
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"first"}));
    EXPECT_EQ(root.TopWindow(), first);

    EXPECT_THROW(root.OpenWindowWithoutArgs("missing"), InvalidDataError);
    EXPECT_EQ(root.WindowCount(), 1u);
}

TEST_F(WidgetRootTest, ClosingAllWindowsBringsEachLowerWindowBackOnce) {
    root.OpenWindowWithoutArgs("w1");
    root.OpenWindowWithoutArgs("w2");
    root.OpenWindowWithoutArgs("w3");
    log.clear();
    root.CloseAllWindows();
    // The top window is removed twice (as a child of the root, then as a
    // window); its logic is disposed once.
    EXPECT_EQ(log, (CallLog{"w3 removed", "w3-logic disposed", "w3 removed", "w3-logic closed", "w2-logic returned",
                            "w2 removed", "w2-logic disposed", "w2-logic closed", "w1-logic returned", "w1 removed",
                            "w1-logic disposed", "w1-logic closed"}));
    EXPECT_EQ(root.WindowCount(), 0u);
    EXPECT_TRUE(root.Root().Children().empty());
}

TEST_F(WidgetRootTest, LoadingWidgetsChecksTheLoaderAndTheType) {
    WidgetArgs args;
    auto panel = AddToRoot("panel", {});
    std::shared_ptr<ProbeWidget> loaded = root.LoadWidget<ProbeWidget>("inner", panel.get(), args);
    EXPECT_EQ(loaded->Parent(), panel);
    EXPECT_EQ(root.WindowCount(), 0u);
    try {
        root.LoadWidget<ContainerWidget>("other", nullptr, args);
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The widget 'other' is not a ContainerWidget.");
    }
    root.SetLoader(nullptr);
    EXPECT_THROW(root.OpenWindow("first", args), NullReferenceError);
}

TEST_F(WidgetRootTest, TickingWalksTheTreeFromTheRoot) {
    AddToRoot("a", {});
    root.OpenWindowWithoutArgs("window");
    root.TickAll();
    EXPECT_EQ(log, (CallLog{"a tick", "window tick", "window-logic logic tick"}));
}

TEST_F(WidgetRootTest, CreatesWidgetsByClassNameAsTheTypeAsked) {
    TypeRegistry registry;
    registry.AddModule(TypeRegistry::EngineModuleName, &RegisterTypes);
    ContentManifest manifest("p",
                             Testing::Package("pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n"}}),
                             "manifest.yaml");
    ObjectCreator creator(manifest, registry);
    EXPECT_THROW(root.CreateAs<ContainerWidget>("ContainerWidget"), NullReferenceError);
    root.SetObjectCreator(&creator);
    std::unique_ptr<ContainerWidget> made = root.CreateAs<ContainerWidget>("ContainerWidget");
    EXPECT_NE(made, nullptr);
    try {
        root.CreateAs<ProbeWidget>("ContainerWidget");
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The widget class 'ContainerWidget' is not a ProbeWidget.");
    }
    EXPECT_THROW(root.CreateAs<ContainerWidget>("NoSuchWidget"), InvalidOperationError);
    root.Reset();
    EXPECT_EQ(root.Creator(), nullptr);
}

} // namespace WidgetRootTests
} // namespace Veltor
