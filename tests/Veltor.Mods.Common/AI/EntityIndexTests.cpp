/*
 * Checks two indexes that follow named entities in a world, one of them limited to a single owner,
 * while entities enter, change owner and leave. The fixture's Make puts owned entities into a
 * started world, and the tests compare what the indexes hold after a change. An index built late
 * also picks up what already stands, and Dispose ends its following. The last test reads a bot
 * module's base cell, which comes from such an index or, when that is empty, from the cell stored
 * in the module.
 */
#include "Veltor.Mods.Common/AI/NamedEntityIndex.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"

#include "BotWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace AIEntityIndexTests {

using namespace Testing;

class EntityIndexTest : public ::testing::Test {
protected:
    EntityIndexTest() {
        for (const char* name : {"yard", "hut", "tank"}) w_.AddDescriptor(name, {});
        w_.Start();
    }
    // A described entity, owned from the start, in the world.
    SimEntity* Make(const std::string& name, ParticipantObject* owner) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w_.World().CreateEntityInWorld(name, inits);
        w_.kept.push_back(e);
        return e.get();
    }
    // "Yard" has to match the descriptor "yard", so the names are compared without regard to case.
    const std::vector<std::string> names_ = {"Yard", "hut"};
    RulesWorld w_;
};

TEST_F(EntityIndexTest, FollowsEntitiesEnteringLeavingAndChangingOwner) {
    SimEntity* before = Make("yard", w_.enemy);
    Make("yard", w_.viewer);
    Make("tank", w_.enemy);
    OwnedEntityIndex owned(w_.World(), names_, *w_.enemy);
    NamedEntityIndex named(w_.World(), names_);
    EXPECT_EQ(owned.Entities(), std::vector<SimEntity*>{before});
    EXPECT_EQ(named.Count(), 2);

    SimEntity* hut = Make("hut", w_.enemy);
    EXPECT_EQ(owned.Entities(), (std::vector<SimEntity*>{before, hut}));
    EXPECT_EQ(named.Count(), 3);

    hut->ChangeOwner(w_.viewer);
    EXPECT_EQ(owned.Entities(), std::vector<SimEntity*>{before});
    EXPECT_EQ(named.Count(), 3);
    before->ChangeOwner(w_.ally);
    hut->ChangeOwner(w_.enemy);
    EXPECT_EQ(owned.Entities(), std::vector<SimEntity*>{hut});

    hut->Destroy();
    w_.World().Tick();
    EXPECT_EQ(owned.Count(), 0);
    EXPECT_EQ(named.Count(), 2);

    owned.Dispose();
    named.Dispose();
    Make("yard", w_.enemy);
    // Disposed indexes keep their last contents and miss the new yard: the owned one stays at 0,
    // the named one at the two older yards.
    EXPECT_EQ(owned.Count(), 0);
    EXPECT_EQ(named.Count(), 2);
}

TEST_F(EntityIndexTest, RandomEntityDrawsFromTheIndexAndTheBaseCellFallsBack) {
    OwnedEntityIndex owned(w_.World(), names_, *w_.enemy);
    MtRandom random(5);
    EXPECT_EQ(owned.RandomEntity(random), nullptr);
    // An empty index answers null without a draw, so the generator is still at its start when the
    // loop below compares it with a second one of the same seed.
    EXPECT_EQ(random.TotalCount(), 0);

    std::vector<SimEntity*> made;
    for (int32_t i = 0; i < 3; ++i) made.push_back(Make("yard", w_.enemy));
    MtRandom reference(5);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(owned.RandomEntity(random), made[static_cast<size_t>(reference.Next(3))]) << i;
}

TEST(AiModuleBaseCell, TheRandomBaseCellComesFromTheIndexOrTheStoredCell) {
    BotWorld b({ControllerOf("normal"), ModuleEvery(0)});
    b.w.table.Set("yard", EntityDescriptor::FromConfigs("yard", {}));
    CountingModule& module = b.botEntity->Get<CountingModule>();
    const std::vector<std::string> names = {"yard"};
    OwnedEntityIndex index(b.World(), names, *b.w.enemy);
    module.BaseCellChanged(PackedCell(3, 4));
    module.DefenseCellChanged(PackedCell(5, 1));
    EXPECT_EQ(module.RandomBaseCell(index), PackedCell(3, 4));
    EXPECT_EQ(module.DefenseCell(), PackedCell(5, 1));

    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Spot>(Int3Position(2 * 1024 + 10, 5 * 1024 + 10, 0)));
    auto yard = b.World().CreateEntity(false, "yard", std::move(parts));
    // The owner is set before the entity enters, so the owned index counts it on entry. At 1024
    // units a cell its position lies in cell (2, 5).
    yard->SetOwner(b.w.enemy);
    b.World().AddEntity(*yard);
    EXPECT_EQ(module.RandomBaseCell(index), PackedCell(2, 5));
}

} // namespace AIEntityIndexTests
} // namespace Veltor::Common
