/*
 * Exercises the registry that tells watchers when an entry becomes shown, hidden, available or
 * unavailable. Adding an entry reports nothing; the first Update() reports both of its states, and
 * later reports cover changes only. The tests create and remove entities for a participant and
 * compare the watcher's log with the expected messages, whose order also counts.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"

#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"

#include "../PrerequisiteWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PrerequisiteRegistryTests {

using Testing::PrerequisiteWorld;
using Testing::RecordingWatcher;
using Log = std::vector<std::string>;

// Entity types "a" and "b" offer their names; "limited" is build-limited to
// one and offers nothing.
void AddTypes(PrerequisiteWorld& p) {
    for (const char* name : {"a", "b"}) p.w.AddDescriptor(name, {std::make_shared<PrerequisiteSourceConfig>()});
    auto limited = std::make_shared<ProducibleConfig>();
    limited->BuildLimit = 1;
    p.w.AddDescriptor("limited", {limited});
}

TEST(PrerequisiteRegistryTest, TheFirstEvaluationReportsBothStatesOfEachCase) {
    struct Case {
        std::vector<std::string> Prerequisites;
        int32_t Limit;
        std::vector<std::string> Owned;
        Log Expected;
    };
    // "!" inverts a prerequisite and a leading "~" hides the entry while it is unmet. With "a"
    // owned, "~!a" is unmet and hidden, whereas "!~a" is unmet but stays shown, because "~" does
    // not come first. A limit of 0 means none; otherwise the owned entities named by the key are
    // counted, so one "limited" exhausts a limit of 1 but not of 2.
    const std::vector<Case> cases = {
        {{"a", "!b"}, 0, {"a"}, {"Shown limited", "Available limited"}},
        {{"a", "!b"}, 0, {"a", "b"}, {"Shown limited", "Unavailable limited"}},
        {{"~a"}, 0, {}, {"Hidden limited", "Unavailable limited"}},
        {{"~a"}, 0, {"a"}, {"Shown limited", "Available limited"}},
        {{"~!a"}, 0, {"a"}, {"Hidden limited", "Unavailable limited"}},
        {{"!~a"}, 0, {"a"}, {"Shown limited", "Unavailable limited"}},
        {{"a"}, 1, {"a", "limited"}, {"Shown limited", "Unavailable limited"}},
        {{"a"}, 2, {"a", "limited"}, {"Shown limited", "Available limited"}},
        {{}, 0, {}, {"Shown limited", "Available limited"}},
        {{"unknown"}, 0, {"a"}, {"Shown limited", "Unavailable limited"}},
    };
    for (const Case& c : cases) {
        PrerequisiteWorld p;
        AddTypes(p);
        p.Start();
        // The entities are created before the entry is added, so the first evaluation has to find
        // what is already owned.
        for (const std::string& name : c.Owned) p.Make(name, p.w.viewer);
        RecordingWatcher watcher;
        p.registry->Add("limited", c.Prerequisites, c.Limit, watcher);
        EXPECT_TRUE(watcher.Log.empty()) << "adding evaluates nothing";
        p.registry->Update();
        EXPECT_EQ(watcher.Take(), c.Expected) << ::testing::PrintToString(c.Prerequisites) << " limit " << c.Limit;
        p.registry->Update();
        EXPECT_TRUE(watcher.Log.empty()) << "only transitions are reported afterwards";
    }
}

TEST(PrerequisiteRegistryTest, ArrivalsAndDeparturesOfTheParticipantsEntitiesAreFollowed) {
    PrerequisiteWorld p;
    AddTypes(p);
    p.Start();
    RecordingWatcher watcher;
    p.registry->Add("x", {"~a"}, 0, watcher);
    // This first evaluation sets the state that later changes are measured against.
    p.registry->Update();
    EXPECT_EQ(watcher.Take(), (Log{"Hidden x", "Unavailable x"}));

    p.Make("a", p.w.enemy);
    EXPECT_TRUE(watcher.Log.empty()) << "another participant's entity";
    EXPECT_FALSE(p.registry->HasPrerequisites({"a"}));

    // No Update() is called here or after the removal below: the registry reacts to the world's
    // events by itself.
    SimEntity& a = p.Make("a", p.w.viewer);
    EXPECT_EQ(watcher.Take(), (Log{"Shown x", "Available x"}));
    EXPECT_TRUE(p.registry->HasPrerequisites({"a", "!b"}));
    EXPECT_TRUE(p.registry->HasPrerequisites({}));

    p.w.World().RemoveEntity(a);
    EXPECT_EQ(watcher.Take(), (Log{"Hidden x", "Unavailable x"}));
}

TEST(PrerequisiteRegistryTest, BuildLimitedTypesCountOnceAndEntriesGoByKeyOrWatcher) {
    PrerequisiteWorld p;
    AddTypes(p);
    p.Start();
    p.Make("limited", p.w.viewer);
    p.Make("limited", p.w.viewer);
    p.Make("a", p.w.viewer);
    p.Make("a", p.w.viewer);
    PrerequisiteRegistry::OwnedNames owned = PrerequisiteRegistry::GatherOwned(*p.w.viewer);
    // Two "a" entities count as 2, but two "limited" ones count as 1, because a type with a build
    // limit is entered once however many exist.
    EXPECT_EQ(owned, (PrerequisiteRegistry::OwnedNames{{"a", 2}, {"limited", 1}}));

    RecordingWatcher first;
    RecordingWatcher second;
    p.registry->Add("k1", {}, 0, first);
    p.registry->Add("k2", {}, 0, second);
    p.registry->Add("k3", {}, 0, first);
    // Removal by key drops a single entry, whichever watcher it has. Removal by watcher, further
    // down, drops both k1 and k3 at once.
    p.registry->RemoveForKey("k2");
    ASSERT_EQ(p.registry->Entries().size(), 2u);
    p.registry->Update();
    EXPECT_EQ(first.Take(), (Log{"Shown k1", "Available k1", "Shown k3", "Available k3"}));
    // The entry k2 was gone before the first evaluation, so its watcher never hears of it.
    EXPECT_TRUE(second.Log.empty());
    p.registry->RemoveFor(static_cast<const EntryRegistryListener&>(first));
    EXPECT_TRUE(p.registry->Entries().empty());
}

TEST(PrerequisiteRegistryTest, TheRegistryLeavesTheWorldsEventsWhenItsEntityIsDisposed) {
    PrerequisiteWorld p;
    AddTypes(p);
    p.Start();
    RecordingWatcher watcher;
    p.registry->Add("x", {"a"}, 0, watcher);
    p.registry->Update();
    // Discards the initial report, so that the final check sees only what arrives after the
    // disposal.
    watcher.Take();
    EXPECT_TRUE(p.registry->FollowsWorldEvents());

    // The tick is part of the disposal: the registry is checked only after the frame has dealt
    // with the destroyed entity.
    p.w.viewer->ParticipantEntity()->Destroy();
    p.w.World().Tick();
    EXPECT_FALSE(p.registry->FollowsWorldEvents());
    // While the registry was still listening, this arrival would have met the prerequisite of "x"
    // and been logged.
    p.Make("a", p.w.viewer);
    EXPECT_TRUE(watcher.Log.empty());
}

} // namespace PrerequisiteRegistryTests
} // namespace Veltor::Common
