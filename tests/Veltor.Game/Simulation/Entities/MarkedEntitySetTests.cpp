/*
 * Checks that a world exposes a marked entity set when its own "world" entity carries a component
 * with that interface, and gives null otherwise. The stub set is empty, since only finding it
 * matters here.
 */
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace MarkedEntitySetTests {

class Selection final : public Object, public MarkedEntitySet {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Selection>("Selection").Interface<MarkedEntitySet>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<SimEntity*> Members() const override { return {}; }
    bool Contains(const SimEntity&) const override { return false; }
};

TEST(MarkedEntitySet, TheWorldFindsItOnItsOwnEntity) {
    Testing::DescriptorTable plain;
    plain.Add("world", {});
    Testing::DescriptorMapContent plainContent(plain.Lookup());
    SimulationWorld without(Testing::LoadTestMap(plainContent, 8, 8, "0,0,8,8"), nullptr, WorldKind::Match);
    EXPECT_EQ(without.MarkedEntities(), nullptr);
    EXPECT_EQ(SimulationWorld().MarkedEntities(), nullptr); // no map, no world entity

    // Map, size and world kind match the first half, so the added component alone accounts for the
    // different answer.
    Testing::DescriptorTable marked;
    marked.Add("world", {Testing::Makes<Selection>()});
    Testing::DescriptorMapContent markedContent(marked.Lookup());
    SimulationWorld with(Testing::LoadTestMap(markedContent, 8, 8, "0,0,8,8"), nullptr, WorldKind::Match);
    // Has to be an ASSERT: the next line dereferences the pointer and must not run when it is
    // null.
    ASSERT_NE(with.MarkedEntities(), nullptr);
    EXPECT_TRUE(with.MarkedEntities()->Members().empty());
}

} // namespace MarkedEntitySetTests
} // namespace Veltor
