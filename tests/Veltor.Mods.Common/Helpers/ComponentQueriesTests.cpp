/*
 * Builds small worlds of entities carrying numbered docks and checks which of them the component
 * queries return. The fixture switches a dock on or off through the configuration it points to,
 * and the tests then vary owner, distance and removal. Results are gathered by enumerating the
 * sequences, since the queries do their work only at that point.
 */
#include "Veltor.Mods.Common/Helpers/ComponentQueries.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include "RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common {
namespace ComponentQueriesTests {

using Testing::RulesWorld;

// A component with a number, switched off while its configuration has a
// condition that no flag has raised.
class Dock : public ConditionalComponent {
public:
    Dock(const ConditionalComponentConfig* config, int32_t number) : ConditionalComponent(config), number(number) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Dock>("Dock").Base<ConditionalComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t number;
};

// The least a holder needs for the held-entity query: a list reachable through Items().
struct Held {
    std::vector<SimEntity*> items;
    const std::vector<SimEntity*>& Items() const noexcept { return items; }
};

template <class Sequence>
auto Collect(Sequence&& sequence) {
    // Elements are stored by value, stripped of reference and const, so the results outlast the
    // enumeration.
    std::vector<std::remove_cvref_t<decltype(*sequence.begin())>> all;
    for (auto&& item : sequence) all.push_back(item);
    return all;
}

class ComponentQueriesTest : public ::testing::Test {
protected:
    ComponentQueriesTest() {
        // Nothing in these tests raises this flag, so a dock built on off_ stays disabled
        // throughout.
        off_.Condition = std::make_shared<FlagExpression>("powered");
        w_.Start();
    }
    // A unit at (x, 0) cells with one dock per number; negative numbers are
    // switched off.
    SimEntity* WithDocks(ParticipantObject* owner, int32_t x, std::vector<int32_t> numbers) {
        std::vector<std::unique_ptr<Object>> parts;
        // Only the sign picks the configuration; the dock keeps the number as given, so a disabled
        // one reads -1, not 1.
        for (int32_t n : numbers) parts.push_back(std::make_unique<Dock>(n < 0 ? &off_ : &on_, n));
        return w_.Unit(owner, Int3Position(x * 1024 + 512, 512, 0), std::move(parts));
    }
    // Any concrete conditional configuration serves.
    ExitPointConfig on_;
    ExitPointConfig off_;
    // Declared after both configurations and therefore destroyed before them: the docks in this
    // world hold plain pointers to on_ and off_.
    RulesWorld w_;
};

TEST_F(ComponentQueriesTest, OwnedPairsAreThoseOfTheParticipantThatTheTestTakes) {
    SimEntity* a = WithDocks(w_.viewer, 1, {1, 2});
    WithDocks(w_.enemy, 2, {3});
    SimEntity* b = WithDocks(w_.viewer, 3, {4});
    int32_t tested = 0;
    auto even = OwnedComponentPairs<Dock>(
        [&](const Dock& d) {
            ++tested;
            return d.number % 2 == 0;
        },
        *w_.viewer);
    EXPECT_EQ(tested, 0); // lazy
    std::vector<EntityComponentPair<Dock>> pairs = Collect(even);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].Entity, a);
    EXPECT_EQ(pairs[0].Component->number, 2);
    EXPECT_EQ(pairs[1].Entity, b);
    // Docks 1, 2 and 4 were tested; the owner is checked before the predicate runs.
    EXPECT_EQ(tested, 3); // the enemy's dock is not tested
}

TEST_F(ComponentQueriesTest, HeldEntitiesPassWithAnEnabledComponentOnce) {
    SimEntity* two = WithDocks(w_.viewer, 1, {1, 2});
    SimEntity* none = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
    SimEntity* off = WithDocks(w_.viewer, 2, {-1});
    SimEntity* mixed = WithDocks(w_.viewer, 3, {-1, 5});
    SimEntity* gone = WithDocks(w_.viewer, 4, {6});
    gone->Destroy();
    gone->FinishDestroy();
    // The list order is deliberately not the creation order, and the result follows the list. The
    // entity with two enabled docks still appears once, and the mixed one passes on its enabled
    // dock alone.
    Held holder{{mixed, none, off, two, gone}};
    EXPECT_EQ(Collect(FilterHeldSequence<Dock>(holder)), (std::vector<SimEntity*>{mixed, two}));
}

TEST_F(ComponentQueriesTest, SelectionKeepsTheParticipantsEnabledComponentsInRange) {
    SimEntity* origin = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
    WithDocks(w_.viewer, 1, {1, -2}); // 1024 away
    WithDocks(w_.enemy, 1, {3});      // not the participant's
    WithDocks(w_.viewer, 2, {4});     // 2048 away: exactly at the range
    WithDocks(w_.viewer, 3, {5});     // out of range
    SimEntity* removed = WithDocks(w_.viewer, 1, {7});
    // Stands in range with an enabled dock, so only its removal from the world keeps it out.
    w_.World().RemoveEntity(*removed);
    // The selection returns a pointer, and null means "leave this one out". Dock 4 passes the
    // owner, enabled and range checks at 2560 - 512 = 2048 and is dropped only by that null.
    auto numbers = SelectForParticipantQuery<Dock>(w_.World(), *w_.viewer, *origin, 2048,
                                                   [](SimEntity&, Dock& d) { return d.number == 4 ? nullptr : &d; });
    std::vector<Dock*> kept = Collect(numbers);
    ASSERT_EQ(kept.size(), 1u); // 4 is dropped by the selection itself
    EXPECT_EQ(kept[0]->number, 1);
}

} // namespace ComponentQueriesTests
} // namespace Veltor::Common
