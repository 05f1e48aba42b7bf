/*
 * Checks the registry that files components by type and finds them again by entity. Adding a
 * component puts an entry into a container for its class, its described bases and its interfaces,
 * and the entries are kept in order of entity ID. Lookups, walks, removal and query statistics
 * work on those containers, while the last cases test the searches in sorted lists alone. The
 * fixture owns the parts, and the registry is handed references, so the parts have to stay alive
 * while it is used.
 */
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"

#include "TestSupport/CapturedLog.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
namespace ComponentRegistryTests {

class IArmed {
public:
    virtual ~IArmed() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IArmed>("IArmed");
        return info;
    }
};

class IMobile {
public:
    virtual ~IMobile() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IMobile>("IMobile");
        return info;
    }
};

// The tag tells parts of one type apart in the results; the registry makes no use of it.
class Part : public Object {
public:
    explicit Part(int tag = 0) : Tag(tag) {}
    int Tag;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Part>("Part");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Part comes first, so the interface subobjects sit at non-zero offsets and
// a lookup that handed out the wrong pointer would show.
class Turret : public Part, public IArmed, public IMobile {
public:
    using Part::Part;
    // The description names Part and both interfaces by hand, and the registry files by it. A base
    // left out here would get no entry for a turret.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Turret>("Turret").Base<Part>().Interface<IArmed>().Interface<IMobile>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Other : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Other>("Other");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

using EntryList = std::vector<std::pair<uint32_t, int>>;

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() {
        // The six entities get the IDs 0 to 5, so an index into the vector is also the entity's
        // ID. AddPart and the expected lists count on this.
        for (int i = 0; i < 6; ++i) entities_.push_back(world_.CreateEntity(false, "tank"));
    }

    // Files a new Part with the tag for the entity of that ID.
    Part& AddPart(uint32_t id, int tag) {
        // The part sits on the heap, so its address stays good when the vector of owners grows,
        // and the reference given to the registry with it.
        auto part = std::make_unique<Part>(tag);
        Part& p = *part;
        parts_.push_back(std::move(part));
        registry_.Add(entities_[id], p);
        return p;
    }

    EntryList Entries() {
        EntryList result;
        for (EntityComponentPair<Part> pair : registry_.All<Part>())
            result.emplace_back(pair.Entity->ID(), pair.Component->Tag);
        return result;
    }

    SimulationWorld world_; // makes the entities; the registry under test is apart from the world's
    ComponentRegistry registry_;
    std::vector<std::shared_ptr<SimEntity>> entities_;
    std::vector<std::unique_ptr<Object>> parts_;
};

TEST_F(RegistryTest, KeepsEntriesInEntityOrderAndEachEntitysInOrderOfAddition) {
    AddPart(5, 1);
    AddPart(3, 2);
    AddPart(5, 3);
    EXPECT_EQ(Entries(), (EntryList{{3, 2}, {5, 1}, {5, 3}}));
    // Added last, yet it goes into the middle: entries are placed by ID, and the two of entity 5
    // keep their tags 1 and 3 in the order in which they were added.
    AddPart(4, 4);
    EXPECT_EQ(Entries(), (EntryList{{3, 2}, {4, 4}, {5, 1}, {5, 3}}));

    std::vector<int> ofFive;
    for (Part& p : registry_.ComponentsOf<Part>(*entities_[5])) ofFive.push_back(p.Tag);
    EXPECT_EQ(ofFive, (std::vector<int>{1, 3}));
}

TEST_F(RegistryTest, SingleComponentLookups) {
    ComponentRegistry& r = registry_;
    Part& only = AddPart(3, 1);
    AddPart(5, 2);
    AddPart(5, 3);

    EXPECT_EQ(r.GetOrDefault<Part>(*entities_[3]), &only);
    EXPECT_EQ(&r.Get<Part>(*entities_[3]), &only);
    EXPECT_EQ(r.GetOrDefault<Part>(*entities_[4]), nullptr);
    // The exception is caught by hand because its text matters: it has to name both the entity's
    // type and the component asked for.
    try {
        r.Get<Part>(*entities_[4]);
        FAIL() << "no component";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("tank"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Part"), std::string::npos);
    }
    // Two parts on one entity are an error for the single lookups, even for the one that gives
    // null when there is none. Use ComponentsOf where several can occur.
    EXPECT_THROW(r.GetOrDefault<Part>(*entities_[5]), InvalidOperationError);
    EXPECT_THROW(r.Get<Part>(*entities_[5]), InvalidOperationError);
}

TEST_F(RegistryTest, RemovingAnEntityClearsItFromEveryContainer) {
    ComponentRegistry& r = registry_;
    AddPart(3, 1);
    Turret turret5a(2), turret5b(3);
    r.Add(entities_[5], turret5a);
    r.Add(entities_[5], turret5b);

    r.RemoveEntity(*entities_[5]);
    EXPECT_EQ(Entries(), (EntryList{{3, 1}}));
    for (const ComponentContainer* c : r.Containers())
        for (std::size_t i = 0; i < c->Count(); ++i) EXPECT_NE(c->IdAt(i), 5u) << c->Type().Name();

    r.RemoveEntity(*entities_[4]); // holds nothing
    EXPECT_EQ(Entries(), (EntryList{{3, 1}}));
}

TEST_F(RegistryTest, EntityWalksYieldEachEntityOnce) {
    ComponentRegistry& r = registry_;
    AddPart(3, 1);
    AddPart(5, 2);
    AddPart(5, 3);

    std::vector<uint32_t> with;
    for (SimEntity& e : r.EntitiesWith<Part>()) with.push_back(e.ID());
    EXPECT_EQ(with, (std::vector<uint32_t>{3, 5}));

    // True only for entity 5's second component: 5 still comes, once.
    std::vector<uint32_t> where;
    for (SimEntity& e : r.EntitiesWhere<Part>([](const Part& p) { return p.Tag == 3; })) where.push_back(e.ID());
    EXPECT_EQ(where, (std::vector<uint32_t>{5}));
    where.clear();
    for (SimEntity& e : r.EntitiesWhere<Part>([](const Part& p) { return p.Tag != 0; })) where.push_back(e.ID());
    EXPECT_EQ(where, (std::vector<uint32_t>{3, 5}));
}

TEST_F(RegistryTest, FilesUnderEveryInterfaceAndBaseClassWithTheRightPointer) {
    ComponentRegistry& r = registry_;
    Turret turret(7);
    r.Add(entities_[2], turret);

    EXPECT_EQ(r.GetOrDefault<Turret>(*entities_[2]), &turret);
    EXPECT_EQ(r.GetOrDefault<Part>(*entities_[2]), static_cast<Part*>(&turret));
    // The cast moves the address to the interface inside the turret. A lookup that returned the
    // start of the object would differ here.
    EXPECT_EQ(r.GetOrDefault<IArmed>(*entities_[2]), static_cast<IArmed*>(&turret));
    EXPECT_EQ(r.GetOrDefault<IMobile>(*entities_[2]), static_cast<IMobile*>(&turret));
    // This lookup finds nothing but still creates a container for the type, which is why Other
    // closes the list below.
    EXPECT_EQ(r.GetOrDefault<Other>(*entities_[2]), nullptr);

    // Interfaces first, in the order the type lists them, then the class
    // chain from the most derived.
    std::vector<std::string> created;
    for (const ComponentContainer* c : r.Containers()) created.push_back(c->Type().Name());
    EXPECT_EQ(created, (std::vector<std::string>{"IArmed", "IMobile", "Turret", "Part", "Other"}));
}

TEST_F(RegistryTest, ContainerRefusesAComponentOfAnotherType) {
    Other other;
    ComponentContainer& parts = registry_.ContainerFor<Part>();
    EXPECT_THROW(parts.Add(entities_[1], other), InvalidCastError);
    // The type check comes before the insert, so a refused component leaves no entry behind.
    EXPECT_EQ(parts.Count(), 0u);
}

TEST_F(RegistryTest, PerEntityLookupsRefuseADestroyedEntityButWholeTypeWalksDoNot) {
    ComponentRegistry& r = registry_;
    AddPart(2, 1);
    // Setting the flag does not touch the registry, so the entry stays. Lookups for one entity
    // check the flag and throw, while the walk over the whole type still yields the entry.
    entities_[2]->SetDestroyed(true); // its entries were never removed
    EXPECT_THROW(r.Get<Part>(*entities_[2]), InvalidOperationError);
    EXPECT_THROW(r.GetOrDefault<Part>(*entities_[2]), InvalidOperationError);
    EXPECT_THROW(r.ComponentsOf<Part>(*entities_[2]), InvalidOperationError);
    EXPECT_EQ(Entries(), (EntryList{{2, 1}}));
}

TEST_F(RegistryTest, QueryCounts) {
    ComponentRegistry& r = registry_;
    AddPart(1, 1);
    ComponentContainer& parts = r.ContainerFor<Part>();
    EXPECT_EQ(parts.QueryCount(), 0);

    auto sequence = r.ComponentsOf<Part>(*entities_[1]); // counted when made, never walked
    EXPECT_EQ(parts.QueryCount(), 1);
    for (Part& p : sequence) (void)p;
    for (Part& p : sequence) (void)p;
    EXPECT_EQ(parts.QueryCount(), 1);

    auto entities = r.EntitiesWith<Part>(); // counted per walk
    EXPECT_EQ(parts.QueryCount(), 1);
    for (SimEntity& e : entities) (void)e;
    for (SimEntity& e : entities) (void)e;
    EXPECT_EQ(parts.QueryCount(), 3);

    r.Get<Part>(*entities_[1]);
    EXPECT_THROW(r.Get<Part>(*entities_[2]), InvalidOperationError); // counted all the same
    EXPECT_EQ(parts.QueryCount(), 5);
    // ForEach leaves the count alone, unlike the walks over entities above, so its use does not
    // show in the statistics.
    r.ForEach<Part>([](SimEntity&, Part&) {});
    EXPECT_EQ(parts.QueryCount(), 5);
}

TEST_F(RegistryTest, WalksSeeEntriesAddedAtTheirEnd) {
    ComponentRegistry& r = registry_;
    AddPart(1, 1);
    AddPart(2, 2);
    std::vector<int> seen;
    auto late = world_.CreateEntity(false, "late"); // the highest ID: its entries go last
    // On tag 1 a part for the highest ID is added in the middle of the walk. It lands behind tag
    // 2, so the walk reaches it too and the visits run 1, 2, 9. An end taken once at the start
    // would miss the 9.
    r.ForEachTimed<Part>(
        [&](SimEntity&, Part& p) {
            seen.push_back(p.Tag);
            // Limits the callback to one addition. Without this test each visit would add another
            // entry at the end and the walk would not finish.
            if (p.Tag == 1) {
                parts_.push_back(std::make_unique<Part>(9));
                r.Add(late, *parts_.back());
            }
        },
        "Parts");
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 9}));
}

TEST_F(RegistryTest, StatisticsListOnlyQueriedTypesMostQueriedFirst) {
    Testing::CapturedLog log;
    ComponentRegistry& r = registry_;
    Turret turret(1);
    r.Add(entities_[1], turret); // files under four types, queries none
    r.LogStatistics();
    EXPECT_TRUE(log.Lines().empty());

    r.GetOrDefault<IMobile>(*entities_[1]);
    r.GetOrDefault<Part>(*entities_[1]);
    r.GetOrDefault<Part>(*entities_[1]);
    r.GetOrDefault<IArmed>(*entities_[1]);
    r.LogStatistics();
    std::string channel(ComponentRegistry::StatisticsChannel);
    // Two lookups of Part outrank the single ones. IArmed precedes IMobile although it was queried
    // later, so ties do not follow the order of the queries. Turret was not queried and is left
    // out.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{channel + ": Part: 2", channel + ": IArmed: 1", channel + ": IMobile: 1"}));
}

TEST(SortedEntriesTest, BinarySearchIsTheLowerBound) {
    std::vector<uint32_t> ids{3, 5, 5, 9, 0xFFFFFFFFu};
    struct Case {
        uint32_t Id;
        std::size_t Expected;
    };
    // The result is the index of the first entry not below the ID: 4 is absent and gives 1, where
    // the run of 5 starts; 6 gives 3, past both fives; 10 gives 4, the last entry.
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{6, 3}, Case{10, 4}, Case{0xFFFFFFFFu, 4}})
        EXPECT_EQ(SortedEntries::BinarySearch(ids, c.Id), c.Expected) << c.Id;
    EXPECT_EQ(SortedEntries::BinarySearch({}, 7), 0u);
}

// The search from a hint gives the lower bound on every shape of list (even
// and uneven gaps, runs of one ID, IDs at both ends of the range) from every
// hint: at the answer, next to it, far from it and past the end.
TEST(SortedEntriesTest, FindNearAHintIsTheLowerBound) {
    const std::vector<std::vector<uint32_t>> lists{
        {},
        {7},
        {3, 5, 5, 9, 0xFFFFFFFFu},
        {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 500, 1000},
        {0, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007},
        {4, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 30, 30, 31},
        {0, 0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const std::vector<uint32_t>& ids : lists) {
        std::vector<uint32_t> probes{0, 1, 0xFFFFFFFEu, 0xFFFFFFFFu};
        // Listed IDs are probed together with their neighbours. The arithmetic is unsigned, so 0 -
        // 1 wraps to 0xFFFFFFFF and 0xFFFFFFFF + 1 to 0, which are valid probes too.
        for (uint32_t id : ids)
            for (uint32_t near : {id - 1, id, id + 1}) probes.push_back(near);
        for (uint32_t id = 0; id < 40; ++id) probes.push_back(id);
        for (uint32_t id : probes) {
            const auto expected = static_cast<std::size_t>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
            // Hints run up to two places past the end of the list. A poor hint may cost time, but
            // it must not change the answer.
            for (std::size_t hint = 0; hint <= ids.size() + 2; ++hint)
                EXPECT_EQ(SortedEntries::FindNear(ids, id, hint), expected)
                    << "id " << id << " from " << hint << " in a list of " << ids.size();
        }
    }
}

} // namespace ComponentRegistryTests
} // namespace Veltor
