// The world's user interface: the window and the root widget of the world's
// kind, hidden while a saved game is caught up, the reveal, and the root's
// end with its world.

#include "Veltor.Mods.Common/World/WorldUiLoader.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/World/ClickActionWidget.h"
#include "Veltor.Mods.Common/World/WorldUiLoaderConfig.h"

#include "SelectionWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WorldUiLoaderTests {

// Is a widget and a click action at once, so it can be a child of the root and still be started by
// the loader. It counts its runs, which lets a test tell one start from none or two.
class StartButton final : public ContainerWidget, public ClickActionWidget {
public:
    void RunClickAction() override { ++clicks; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StartButton>("WorldUiTestStart").Base<ContainerWidget>().Interface<ClickActionWidget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int clicks = 0;
};

// Builds an empty container of each id; "INGAME_ROOT" carries the start
// button unless told otherwise. Records the ids and the world argument.
class Layouts final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        loaded.push_back(std::string(id));
        // The cast names the exact type stored in the argument; any other type makes any_cast
        // throw, which fails the test. A load without the argument leaves the earlier value in
        // place.
        if (const std::any* world = args.Find(std::string(WorldUiLoader::WorldArgument)))
            worldArgument = std::any_cast<SimulationWorld*>(*world);
        auto widget = std::make_shared<ContainerWidget>();
        widget->Id = std::string(id);
        if (id == "INGAME_ROOT" && withStart) {
            start = std::make_shared<StartButton>();
            // The child must carry the loader's own id constant, since an ordinary id would not
            // mark it as the start button.
            start->Id = std::string(WorldUiLoader::StartChildId);
            widget->AddChild(start);
        }
        // The widget is attached here as well as returned. Without a parent the caller holds the
        // only reference.
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }
    std::vector<std::string> loaded;
    SimulationWorld* worldArgument = nullptr;
    bool withStart = true;
    // Shared with the widget tree, so the clicks can still be read whatever happens to the root.
    // Stays null when withStart is false.
    std::shared_ptr<StartButton> start;
};

struct UiWorld {
    UiWorld() {
        // The widget root is one instance for the whole process, so it is emptied before and after
        // each test.
        ui.Reset();
        ui.SetLoader(&layouts);
        world.rules.commands = &world.commands;
        world.rules.worldRuleConfigs = {std::make_shared<WorldUiLoaderConfig>()};
    }
    // This body runs before the members are destroyed, so the widgets are reset while the world
    // and the layouts still exist.
    ~UiWorld() { ui.Reset(); }
    // Kept apart from the constructor so that a test can set the replay flag or the catch-up
    // target before the world starts.
    WorldUiLoader& Start() {
        world.rules.Start();
        return world.rules.World().WorldEntity()->Get<WorldUiLoader>();
    }
    std::vector<std::string> RootChildren() const {
        std::vector<std::string> ids;
        // A widget without an id shows up as "?", so a stray one cannot go unnoticed in a
        // comparison.
        for (const auto& child : ui.Root().Children()) ids.push_back(child->Id.value_or("?"));
        return ids;
    }

    WidgetRoot& ui = WidgetRoot::Instance();
    Layouts layouts;
    struct Inner {
        Testing::TestCommands commands;
        Testing::RulesWorld rules;
    } world;
};

TEST(WorldUiLoader, ALoadedMatchShowsItsRootAndStarts) {
    UiWorld u;
    WorldUiLoader& loader = u.Start();
    SimulationWorld& world = u.world.rules.World();
    u.ui.Root().AddChild(std::make_shared<ContainerWidget>()); // left over from before
    // Paused beforehand, so that the check below proves the loader lifted the pause.
    world.SetPaused(true);
    loader.WorldLoaded(world);
    EXPECT_EQ(u.layouts.loaded, (std::vector<std::string>{"WORLD_WINDOW", "INGAME_ROOT"}));
    EXPECT_EQ(u.layouts.worldArgument, &world);
    // The widget added above is missing from the list: outside catch-up, WorldLoaded clears the
    // root before it opens the window and then the root widget.
    EXPECT_EQ(u.RootChildren(), (std::vector<std::string>{"WORLD_WINDOW", "INGAME_ROOT"}));
    ASSERT_NE(loader.RootWidget(), nullptr);
    EXPECT_TRUE(loader.RootWidget()->IsVisible());
    EXPECT_FALSE(world.Paused());
    EXPECT_EQ(u.layouts.start->clicks, 1);
}

// The panels of the root subscribe to the world's layers: the root leaves
// with the world, while those are still there, and the window stays.
TEST(WorldUiLoader, TheRootLeavesWithItsWorld) {
    UiWorld u;
    WorldUiLoader& loader = u.Start();
    SimulationWorld& world = u.world.rules.World();
    loader.WorldLoaded(world);
    ASSERT_EQ(u.RootChildren(), (std::vector<std::string>{"WORLD_WINDOW", "INGAME_ROOT"}));
    // Disposed by hand rather than by the end of the scope, so the children can be inspected
    // afterwards.
    world.Dispose();
    EXPECT_EQ(u.RootChildren(), (std::vector<std::string>{"WORLD_WINDOW"}));
}

TEST(WorldUiLoader, WhileCatchingUpTheRootStaysHiddenUntilTheEnd) {
    UiWorld u;
    // The frame stands at 10, so a target of 40 means the world is still catching up.
    u.world.commands.catchUpTarget = 40;
    WorldUiLoader& loader = u.Start();
    SimulationWorld& world = u.world.rules.World();
    auto earlier = std::make_shared<ContainerWidget>();
    earlier->Id = "earlier";
    // The two steps are called one by one instead of through WorldLoaded, so a widget can be put
    // between them and seen to survive the second.
    loader.OpenWorldWindow(world);
    u.ui.Root().AddChild(earlier);
    loader.LoadRootWidget(world);
    EXPECT_EQ(u.RootChildren(), (std::vector<std::string>{"WORLD_WINDOW", "earlier", "INGAME_ROOT"}))
        << "nothing is reset while catching up";
    EXPECT_FALSE(loader.RootWidget()->IsVisible());
    EXPECT_EQ(u.layouts.start->clicks, 0);

    world.SetPaused(true);
    // The target is cleared first, so the frame is no longer behind it when the loader hears that
    // catching up has ended.
    u.world.commands.catchUpTarget = 0;
    loader.CatchUpEnded(world);
    EXPECT_TRUE(loader.RootWidget()->IsVisible());
    EXPECT_FALSE(world.Paused());
    EXPECT_EQ(u.layouts.start->clicks, 1);
}

TEST(WorldUiLoader, AReplayIsShownButNotStarted) {
    UiWorld u;
    u.world.commands.replay = true;
    WorldUiLoader& loader = u.Start();
    SimulationWorld& world = u.world.rules.World();
    world.SetPaused(true);
    loader.WorldLoaded(world);
    EXPECT_TRUE(loader.RootWidget()->IsVisible());
    // The root is visible, yet the pause stays and the button is not clicked: showing and starting
    // are separate steps.
    EXPECT_TRUE(world.Paused());
    EXPECT_EQ(u.layouts.start->clicks, 0);
}

TEST(WorldUiLoader, ARootWithoutTheStartChildOnlyUnpauses) {
    UiWorld u;
    u.layouts.withStart = false;
    WorldUiLoader& loader = u.Start();
    SimulationWorld& world = u.world.rules.World();
    // There is nothing to reveal before a root has been loaded, and that is an error rather than a
    // silent no-op. This must be checked ahead of WorldLoaded, which loads one.
    EXPECT_THROW(loader.RevealRootWidget(world), InvalidOperationError);
    world.SetPaused(true);
    loader.WorldLoaded(world);
    EXPECT_FALSE(world.Paused());
    EXPECT_EQ(u.layouts.start, nullptr);
}

} // namespace WorldUiLoaderTests
} // namespace Veltor::Common
