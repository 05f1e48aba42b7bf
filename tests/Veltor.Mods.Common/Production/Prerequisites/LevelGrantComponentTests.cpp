/*
 * Checks that experience levels are granted at the moment an entity is created, and at no other
 * time. GrantWorld shares its two config objects with the "veteran" descriptor, so a test edits
 * them first, starts the world, creates or removes a radar, and then reads the level of a new
 * veteran.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/LevelGrantComponent.h"

#include "Veltor.Mods.Common/Combat/Experience/ExperienceInit.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"

#include "../QueueWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace LevelGrantComponentTests {

using Testing::QueueWorld;

// "veteran" has three levels at 100, 200 and 300 points; its grant is
// listed before its levels, which are still created first.
struct GrantWorld : QueueWorld {
    GrantWorld() {
        levels->Levels.Add(100, "rank1");
        levels->Levels.Add(200, "rank2");
        levels->Levels.Add(300, "rank3");
        levels->ValueFactor = 1;
        w.AddDescriptor("radar", {std::make_shared<PrerequisiteSourceConfig>()});
        w.AddDescriptor("veteran", {grant, levels});
    }
    // The points are passed as a creation value, so they are already there when the grant is
    // applied. The entity is kept in the world helper so that the returned reference outlives this
    // call.
    ExperienceLevels& Veteran(int32_t points) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        inits.Add(std::make_shared<ExperienceInit>(points));
        auto e = w.World().CreateEntity(true, "veteran", inits);
        w.kept.push_back(e);
        return e->Get<ExperienceLevels>();
    }
    std::shared_ptr<LevelGrantComponentConfig> grant = std::make_shared<LevelGrantComponentConfig>();
    std::shared_ptr<ExperienceLevelsConfig> levels = std::make_shared<ExperienceLevelsConfig>();
};

TEST(LevelGrantComponentTest, ANewEntityGainsLevelsWhenItsOwnerMeetsThePrerequisites) {
    struct Case {
        const char* What;
        std::vector<std::string> Prerequisites;
        int32_t Levels;
        int32_t StartPoints;
        int32_t Expected;
    };
    // A grant adds to the level the points already give and stops at the top. 200 points make
    // level 2, and two more would be 4, but the result is 3. At 300 points the entity is at level
    // 3 and gains nothing.
    const std::vector<Case> cases = {
        {"empty list", {}, 1, 0, 1},   {"met", {"radar"}, 1, 0, 1},          {"unmet", {"!radar"}, 1, 0, 0},
        {"at the top", {}, 1, 300, 3}, {"one below the top", {}, 2, 200, 3},
    };
    for (const Case& c : cases) {
        GrantWorld t;
        t.grant->Prerequisites = c.Prerequisites;
        t.grant->Levels = c.Levels;
        t.Start();
        // The radar has to exist before the veteran, since the prerequisites are looked at during
        // creation.
        t.Make("radar", t.owner);
        EXPECT_EQ(t.Veteran(c.StartPoints).Level(), c.Expected) << c.What;
    }
}

TEST(LevelGrantComponentTest, TheGrantHappensOnceAtCreation) {
    GrantWorld t;
    t.grant->Prerequisites = {"radar"};
    t.Start();
    std::shared_ptr<SimEntity> radar = t.Make("radar", t.owner);
    ExperienceLevels& first = t.Veteran(0);
    t.w.World().RemoveEntity(*radar);
    EXPECT_EQ(first.Level(), 1) << "kept when the prerequisite goes";
    // A veteran created after the removal gets nothing, while the earlier one keeps its level.
    EXPECT_EQ(t.Veteran(0).Level(), 0);
}

} // namespace LevelGrantComponentTests
} // namespace Veltor::Common
