/*
 * Checks a row of four level buttons against a test world that has a selection, fake level
 * components and a manager recording the issued commands. The highlight does not follow the
 * selection by itself: a button's disabled query gathers the selected components again, and the
 * highlight reads what was gathered last. Pressing a button changes enabled components at once and
 * also issues commands, so the tests look at both results. Each test builds its own world, so no
 * selection or command carries over.
 */
#include "Veltor.Mods.Common/UI/InGame/StateLevelBarLogic.h"

#include "Veltor.Game/Support/Errors.h"

#include "CommandBarWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StateLevelBarLogicTests {

using namespace CommandBarTesting;
using Bar = StateLevelBarLogic;

// The panel gets a button for every id in ButtonIds, because Button dereferences what the bar
// returns and the bar returns null for an id the panel lacks. Members are destroyed in reverse
// order, so the bar goes before the panel and the world it was built on.
struct LevelScene {
    LevelScene() : w({}, BarKinds()), panel({Bar::ButtonIds.begin(), Bar::ButtonIds.end()}) {
        bar = std::make_unique<Bar>(*panel.panel, w.World());
    }
    ClickableControl& Button(int32_t level) const { return *bar->Button(level); }
    // More than a read: the query makes the bar rebuild its pairs. After a selection change, call
    // this before Highlighted or the old pairs are still the ones shown.
    std::vector<bool> Disabled() const {
        std::vector<bool> disabled;
        for (int32_t level = 0; level < 4; ++level) disabled.push_back(Button(level).IsDisabledNow());
        return disabled;
    }
    // Starts no rebuild, so the result is as old as the last disabled query.
    std::vector<bool> Highlighted() const {
        std::vector<bool> highlighted;
        for (int32_t level = 0; level < 4; ++level) highlighted.push_back(Button(level).EmphasisCheck());
        return highlighted;
    }
    static std::vector<FakeLevel*> Levels(SimEntity* e) {
        std::vector<FakeLevel*> levels;
        for (FakeLevel& level : e->All<FakeLevel>()) levels.push_back(&level);
        return levels;
    }

    Veltor::Testing::PointerWorld w;
    BarPanel panel;
    std::unique_ptr<Bar> bar;
};

TEST(StateLevelBarLogic, OnlyOwnEntitiesInTheWorldWithComponentsShownInTheBarCount) {
    const std::vector<bool> all(4, true), none(4, false);
    LevelScene scene;
    EXPECT_EQ(scene.Disabled(), all) << "nothing selected";
    EXPECT_EQ(scene.Highlighted(), none);
    SimEntity* foreign = scene.w.Unit(scene.w.blue, {300, 200}, "levels");
    SimEntity* hidden = scene.w.Unit(scene.w.red, {400, 200}, "hiddenlevel");
    // The two fail for different reasons: one has shown components but belongs to blue, the other
    // is red's but its component stays out of the bar.
    scene.w.Select({foreign, hidden});
    EXPECT_EQ(scene.Disabled(), all) << "another's entity, and a component not shown in the bar";
    EXPECT_EQ(scene.Highlighted(), none);

    SimEntity* own = scene.w.Unit(scene.w.red, {500, 200}, "levels");
    // Dead and out of the world are separate states; the two assertions make sure only the first
    // holds here.
    own->Get<FakeHealth>().dead = true;
    ASSERT_TRUE(own->IsDead());
    ASSERT_TRUE(own->InWorld());
    scene.w.Select({foreign, own});
    EXPECT_EQ(scene.Disabled(), none) << "a dead entity still in the world counts";
    // One "levels" unit carries two level components, so it gives two pairs, while the foreign
    // unit selected with it adds none.
    EXPECT_EQ(scene.bar->LevelPairs().size(), 2u) << "each shown component of it";
    // Both components still have their starting level 0, so only the first button lights up.
    EXPECT_EQ(scene.Highlighted(), (std::vector<bool>{true, false, false, false}));
}

TEST(StateLevelBarLogic, TheButtonsShowOnlyWhileASelectedOwnEntityShowsInTheBar) {
    LevelScene scene;
    const auto visible = [&] {
        std::vector<bool> shown;
        for (int32_t level = 0; level < 4; ++level) shown.push_back(scene.Button(level).IsVisible());
        return shown;
    };
    const std::vector<bool> all(4, true), none(4, false);
    EXPECT_EQ(visible(), none) << "nothing selected";
    scene.w.Select(
        {scene.w.Unit(scene.w.red, {300, 200}, "hiddenlevel"), scene.w.Unit(scene.w.red, {360, 200}, "fighter")});
    EXPECT_EQ(visible(), none) << "no component that shows in the bar";
    scene.w.Select({scene.w.Unit(scene.w.red, {420, 200}, "levels")});
    // No disabled query ran before this, so visibility follows the selection without needing a
    // rebuild.
    EXPECT_EQ(visible(), all);
}

TEST(StateLevelBarLogic, ALevelShowsAtOnceOnEnabledComponentsAndIsCommandedForEvery) {
    LevelScene scene;
    SimEntity* a = scene.w.Unit(scene.w.red, {300, 200}, "levels");
    SimEntity* b = scene.w.Unit(scene.w.red, {400, 200}, "levels");
    // A disabled component still leaves the buttons usable and still gets its command; it only
    // misses the immediate change of level.
    for (FakeLevel* level : LevelScene::Levels(b)) level->disabled = true;
    scene.w.Select({a, b});
    ASSERT_EQ(scene.Disabled(), std::vector<bool>(4, false));
    // The outer region checks the hash: the shown level is no synchronised state.
    scene.w.Unsynced([&] { scene.Button(2).Activated(); });
    for (FakeLevel* level : LevelScene::Levels(a)) EXPECT_EQ(level->level, 2);
    for (FakeLevel* level : LevelScene::Levels(b)) EXPECT_EQ(level->level, 0) << "disabled: not shown";
    EXPECT_EQ(scene.Highlighted(), (std::vector<bool>{false, false, true, false}));

    ASSERT_EQ(scene.w.manager.Issued.size(), 4u) << "one per component";
    // Two components on each of two units give four commands, grouped by unit in selection order.
    const std::vector<SimEntity*> subjects = {a, a, b, b};
    for (size_t i = 0; i < subjects.size(); ++i) {
        const CommandRecord& command = scene.w.manager.Issued[i];
        EXPECT_EQ(command.Name(), Bar::LevelCommandName);
        EXPECT_EQ(command.Subject().get(), subjects[i]) << i;
        EXPECT_EQ(command.ExtraData(), 2u);
        EXPECT_FALSE(command.Queued());
        EXPECT_EQ(command.Target().Kind(), TargetKind::None);
    }

    // An entity that left the world before the selection dropped it gets
    // no command.
    UnsyncedRegion::Run(false, &scene.w.World(), [&] { scene.w.World().RemoveEntity(*b); });
    scene.w.Unsynced([&] { scene.Button(1).Activated(); });
    // Four commands from the first press plus two for the components of a; the removed b would
    // have made it eight.
    ASSERT_EQ(scene.w.manager.Issued.size(), 6u);
    EXPECT_EQ(scene.w.manager.Issued[5].Subject().get(), a);
}

TEST(StateLevelBarLogic, TheHighlightReadsTheLastRebuild) {
    LevelScene scene;
    SimEntity* a = scene.w.Unit(scene.w.red, {300, 200}, "levels");
    scene.w.Select({a});
    EXPECT_TRUE(scene.Highlighted()[0] == false) << "nothing rebuilt before a disabled query";
    scene.Disabled();
    EXPECT_TRUE(scene.Highlighted()[0]);
    // Clearing the selection leaves the old pairs in place, so level 0 stays lit until Disabled
    // rebuilds them from nothing.
    scene.w.Select({});
    EXPECT_TRUE(scene.Highlighted()[0]) << "until the next disabled query";
    scene.Disabled();
    EXPECT_FALSE(scene.Highlighted()[0]);
}

TEST(StateLevelBarLogic, ButtonsAreOptionalButNeedTheirOverlayPicture) {
    Veltor::Testing::PointerWorld w({}, BarKinds());
    // A panel with one of the four ids is accepted, and the absent buttons come back as null.
    BarPanel some({Bar::ButtonIds[1]});
    Bar bar(*some.panel, w.World());
    EXPECT_EQ(bar.Button(0), nullptr);
    EXPECT_NE(bar.Button(1), nullptr);
    auto bare = std::make_shared<ContainerWidget>();
    auto button = std::make_shared<ClickableControl>();
    button->Id = std::string(Bar::ButtonIds[3]);
    // The button has a known id but no child picture, so the constructor throws instead of
    // treating it as an absent button.
    bare->AddChild(button);
    EXPECT_THROW(Bar(*bare, w.World()), NullReferenceError);
}

} // namespace StateLevelBarLogicTests
} // namespace Veltor::Common
