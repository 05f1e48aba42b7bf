#include "Veltor.Game/Simulation/Sync/SyncHashFunctions.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantFlagSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "TestSupport/Worlds/ViewerWorld.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace SyncHashTests {

// Marked members of every kind the hash knows; Spare is not marked.
class Unit : public Object, public SyncedComponent, public TickingComponent {
public:
    int32_t Health = 0;
    int32_t Armour = 0;
    bool Moving = false;
    CellOffset Facing;
    std::shared_ptr<SimEntity> Leader;
    CommandTarget Target;
    int32_t Spare = 99;
    int32_t Doubled() const { return Health * 2; }
    // Per tick: a step that depends on the shared generator, as rules do.
    void Tick(SimEntity& e) override { Health = Health * 7 + e.World().SharedRandom().Next(100); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Unit>("SyncUnit")
                                          .Interface<SyncedComponent>()
                                          .Interface<TickingComponent>()
                                          .Field("Health", &Unit::Health)
                                          .Synced()
                                          .Field("Armour", &Unit::Armour)
                                          .Synced()
                                          .Field("Moving", &Unit::Moving)
                                          .Synced()
                                          .Field("Facing", &Unit::Facing)
                                          .Synced()
                                          .Field("Leader", &Unit::Leader)
                                          .Synced()
                                          .Field("Target", &Unit::Target)
                                          .Synced()
                                          .Field("Spare", &Unit::Spare)
                                          .Property("Doubled", &Unit::Doubled)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Marker : public WorldEffect, public SyncedComponent {
public:
    explicit Marker(int32_t value) : Value(value) {}
    int32_t Value;
    void Tick(SimulationWorld&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("SyncMarker")
                                          .Base<WorldEffect>()
                                          .Interface<SyncedComponent>()
                                          .Field("Value", &Marker::Value)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Named : public Object, public SyncedComponent {
public:
    std::string Text = "x";
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Named>("SyncNamed").Interface<SyncedComponent>().Field("Text", &Named::Text).Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class LongCounter : public Object, public SyncedComponent {
public:
    int64_t Count = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<LongCounter>("SyncLongCounter")
                                          .Interface<SyncedComponent>()
                                          .Field("Count", &LongCounter::Count)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Object is not the first base, so its fields lie at a distance from the
// Object base that differs from their offset in the class.
struct Padding {
    virtual ~Padding() = default;
    int64_t Unused[3] = {};
};
class Shifted : public Padding, public Object {
public:
    explicit Shifted(int32_t count = 0, bool on = false) : Count(count), On(on) {}
    int32_t Count;
    bool On;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Shifted>("SyncShifted")
                                          .Field("Count", &Shifted::Count)
                                          .Synced()
                                          .Field("On", &Shifted::On)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FirstThenSecond : public Object {
public:
    int32_t First = 3, Second = 0x6f;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FirstThenSecond>("FirstThenSecond")
                                          .Field("First", &FirstThenSecond::First)
                                          .Synced()
                                          .Field("Second", &FirstThenSecond::Second)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class SecondThenFirst : public Object {
public:
    int32_t Second = 0x6f, First = 3;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<SecondThenFirst>("SecondThenFirst")
                                          .Field("Second", &SecondThenFirst::Second)
                                          .Synced()
                                          .Field("First", &SecondThenFirst::First)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A participant's flag of the rules, settable.
class Flag : public Object, public ParticipantFlagSource {
public:
    bool On = false;
    bool IsFlagged() const override { return On; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Flag>("SyncFlag").Interface<ParticipantFlagSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Follower : public Object, public SyncedComponent {
public:
    ParticipantObject* Leader = nullptr;
    Int2Pair Offset;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Follower>("SyncFollower")
                                          .Interface<SyncedComponent>()
                                          .Field("Leader", &Follower::Leader)
                                          .Synced()
                                          .Field("Offset", &Follower::Offset)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Spot : public Object, public PositionSource {
public:
    PackedCell Location() const override { return PackedCell(1, 1, 0); }
    Int3Position CenterPosition() const override { return {1536, 1536, 0}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("SyncSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SyncHashFunctionsTest, MembersHashByTheirDeclaredTypeAndCombineByXor) {
    Unit u;
    EXPECT_EQ(SyncHashOf(u), 0x555); // everything 0, Moving false
    u.Moving = true;
    EXPECT_EQ(SyncHashOf(u), 2730);
    u.Moving = false;
    u.Facing = CellOffset(2, 3); // ((10) ^ (9)) / 4 = 0
    EXPECT_EQ(SyncHashOf(u), 0x555);
    u.Facing = CellOffset(8, 1); // (40 ^ 3) / 4 = 43 / 4 = 10
    EXPECT_EQ(SyncHashOf(u), 0x555 ^ 10);
    u.Facing = CellOffset();

    u.Health = 5; // and the getter's 10
    u.Armour = 9;
    int32_t before = SyncHashOf(u);
    EXPECT_EQ(before, 0x555 ^ 5 ^ 9 ^ 10);
    u.Spare = 1; // not marked
    EXPECT_EQ(SyncHashOf(u), before);

    Int3Position at(5, 6, 7);
    u.Target = CommandTarget::Position(at);
    EXPECT_EQ(SyncHashOf(u), before ^ at.Hash());

    Named named;
    EXPECT_THROW(SyncHashOf(named), InvalidOperationError); // no rule for text

    // A 64-bit member folds its two halves together.
    LongCounter counter;
    counter.Count = 7;
    EXPECT_EQ(SyncHashOf(counter), 7);
    counter.Count = (int64_t{1} << 32) | 5;
    EXPECT_EQ(SyncHashOf(counter), 5 ^ 1);
    counter.Count = -1;
    EXPECT_EQ(SyncHashOf(counter), 0);

    // Every object of a class is read at its own members.
    Shifted s1(5, true), s2(-7, false);
    EXPECT_EQ(SyncHashOf(s1), 5 ^ 2730);
    EXPECT_EQ(SyncHashOf(s2), -7 ^ 1365);
    auto s3 = std::make_unique<Shifted>(0x12345678, true);
    EXPECT_EQ(SyncHashOf(*s3), 0x12345678 ^ 2730);

    // The order in which a class declares its marked members does not count.
    FirstThenSecond ab;
    SecondThenFirst ba;
    EXPECT_EQ(SyncHashOf(ab), SyncHashOf(ba));
    EXPECT_EQ(SyncHashOf(ab), 3 ^ 0x6f);
}

class SyncHashWorld : public ::testing::Test {
protected:
    SyncHashWorld() {
        rules_.Add("unit", {Testing::Makes<Unit>()}).Add("bare", {});
        world_.UseEntityDescriptors(&rules_.Lookup());
    }
    std::shared_ptr<SimEntity> Make(const char* name, bool inWorld = true) {
        return world_.CreateEntity(inWorld, name, inits_);
    }

    Testing::DescriptorTable rules_;
    SimulationWorld world_;
    TypeIndexedSet inits_;
};

TEST_F(SyncHashWorld, EntitiesWeighTheirIdsByPosition) {
    Make("bare");
    world_.SharedRandom().Next();
    EXPECT_EQ(world_.SyncHash(), world_.SharedRandom().Last()); // ID 0 alone adds nothing

    for (int i = 1; i <= 5; ++i) Make("bare", i == 3 || i == 5);
    // IDs 0, 3, 5 at positions 0, 1, 2: 0 + (1 * 3 * 4 << 16) + (2 * 5 * 6 << 16).
    EXPECT_EQ(world_.SyncHash() - world_.SharedRandom().Last(), 786432 + 3932160);
}

TEST_F(SyncHashWorld, ThePositionIsTheIndexAmongTheEntitiesInTheWorld) {
    // IDs 0, 1, 2 and 4 never enter the world: 3 and 5 stand at positions 0 and 1.
    for (int i = 0; i <= 5; ++i) Make("bare", i == 3 || i == 5);
    EXPECT_EQ(world_.SyncHash() - world_.SharedRandom().Last(), 0 + 1966080);
}

TEST_F(SyncHashWorld, SyncedComponentsAndEffectsContinueThePositions) {
    Make("bare");                       // ID 0, position 0
    auto outside = Make("unit", false); // ID 1: no table term, but its component counts
    auto* unit = TypeCast<Unit>(outside->Components()[0].get());
    unit->Moving = true; // hashes to 2730 ^ ... (Doubled 0)
    int32_t h = SyncHashOf(*unit);
    // Position 1 (after the one table entry), weight ID + 1 = 2.
    EXPECT_EQ(world_.SyncHash(), 1 * 2 * h);

    world_.AddEffect(std::make_unique<Marker>(10));
    world_.AddEffect(std::make_unique<Marker>(20));
    int32_t withEffects = world_.SyncHash();
    EXPECT_EQ(withEffects, 1 * 2 * h + 2 * 10 + 3 * 20);
    // The same effects the other way round hash differently.
    const WorldEffect* first = world_.Effects()[0].get();
    std::unique_ptr<WorldEffect> moved = world_.RemoveEffect(first);
    world_.AddEffect(std::move(moved));
    EXPECT_NE(world_.SyncHash(), withEffects);
}

TEST_F(SyncHashWorld, FlaggedParticipantsAddTheirEntityIdTimesTheReferenceWeight) {
    Make("bare"); // ID 0
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (const char* name : {"Multi0", "Multi1"}) {
        ParticipantSetup setup;
        setup.InternalName = name;
        all.push_back(std::make_unique<ParticipantObject>(world_, setup));
    }
    ParticipantObject& a = *all[0];
    ParticipantObject& b = *all[1];
    world_.SetParticipants(std::move(all), nullptr);
    Flag* flags[2];
    for (ParticipantObject* p : {&a, &b}) {
        auto flag = std::make_unique<Flag>();
        flags[p == &b] = flag.get();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(flag));
        p->BuildParticipantEntity(std::move(parts)); // IDs 1 and 2
    }
    // IDs 0, 1, 2 at positions 0, 1, 2: (1 * 1 * 2 << 16) + (2 * 2 * 3 << 16); nobody flagged.
    EXPECT_EQ(world_.SyncHash(), 131072 + 786432);
    flags[1]->On = true; // 2 * 0x5670000
    EXPECT_EQ(world_.SyncHash(), 917504 + 181272576);
    a.SetOutcome(1); // finished, and the map does not keep it playing: 1 * 0x5670000
    EXPECT_EQ(world_.SyncHash(), 917504 + 181272576 + 90636288);
    flags[1]->On = false;
    EXPECT_EQ(world_.SyncHash(), 917504 + 90636288);

    // The same rule for a member that refers to a participant; pairs as cell offsets.
    Follower f;
    EXPECT_EQ(SyncHashOf(f), 0);
    f.Leader = &b;
    EXPECT_EQ(SyncHashOf(f), 181272576);
    f.Offset = Int2Pair(-8, 1); // (-40 ^ 3) / 4 = -37 / 4 = -9
    EXPECT_EQ(SyncHashOf(f), 181272576 ^ -9);
    ParticipantObject unbuilt(world_, ParticipantSetup{});
    f.Leader = &unbuilt; // no entity yet
    EXPECT_EQ(SyncHashOf(f), -9);
}

TEST(SyncHashTargetTest, AFrozenImageTargetHashesItsLiveEntity) {
    Testing::ViewerWorld w;
    int eye = 0;
    const MapCoord seen[] = {{1, 1}};
    w.visibility->AddSource(&eye, VisionSourceKind::Vision, seen);
    w.Resolve();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Spot>());
    auto unit = w.world.CreateEntityInWorld("unit", std::move(parts));
    ASSERT_EQ(unit->ID(), 1u); // after the viewer's entity
    const ProjectedMapCoord cells[] = {{1, 1}};
    Unit u;
    u.Target = CommandTarget::Frozen(std::make_shared<FrozenImage>(unit, nullptr, cells, *w.viewer, false));
    EXPECT_EQ(SyncHashOf(u), 0x555 ^ 0x5670000);
    unit->Destroy();
    w.world.Tick(); // gone at the end of the frame: the image has no live entity
    EXPECT_EQ(SyncHashOf(u), 0x555);
}

// Two worlds from the same seed and the same inputs agree every frame; a
// change of one marked member shows from that frame on.
TEST(SyncHashDeterminismTest, TwoWorldsFromTheSameInputsAgreeEveryFrame) {
    Testing::DescriptorTable rules;
    rules.Add("unit", {Testing::Makes<Unit>()});
    SimulationWorld a, b;
    for (SimulationWorld* w : {&a, &b}) {
        w->UseEntityDescriptors(&rules.Lookup());
        TypeIndexedSet inits;
        for (int i = 0; i < 20; ++i) w->CreateEntityInWorld("unit", inits);
    }
    auto unitOf = [](SimulationWorld& w, uint32_t id) {
        return TypeCast<Unit>(w.GetEntityById(id)->Components()[0].get());
    };
    for (int frame = 0; frame < 1000; ++frame) {
        a.Tick();
        b.Tick();
        ASSERT_EQ(a.SyncHash(), b.SyncHash()) << "frame " << frame;
    }
    unitOf(b, 7)->Armour += 1;
    for (int frame = 0; frame < 50; ++frame) {
        ASSERT_NE(a.SyncHash(), b.SyncHash()) << "frame " << frame;
        a.Tick();
        b.Tick();
    }
}

// A second synced class whose Object base is not its first base, changed
// from outside between frames.
class Tally : public Padding, public Object, public SyncedComponent {
public:
    int32_t Count = 1;
    bool Even = false;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Tally>("SyncTally")
                                          .Interface<SyncedComponent>()
                                          .Field("Count", &Tally::Count)
                                          .Synced()
                                          .Field("Even", &Tally::Even)
                                          .Synced();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The world hash reads its synced components through a plan resolved ahead.
// With entities created (in and out of the world), destroyed and taken out
// and back in, and members changing, it gives every frame what the plain
// walk that looks up every component's function gives.
TEST(SyncHashPlanTest, TheResolvedWalkMatchesThePlainWalkEveryFrame) {
    Testing::DescriptorTable rules;
    rules.Add("unit", {Testing::Makes<Unit>(), Testing::Makes<Tally>()})
        .Add("squad", {Testing::Makes<Tally>(), Testing::Makes<Follower>(), Testing::Makes<Unit>()})
        .Add("bare", {});
    SimulationWorld world;
    world.UseEntityDescriptors(&rules.Lookup());
    TypeIndexedSet inits;
    const char* kinds[] = {"unit", "squad", "unit", "bare"};
    std::vector<std::shared_ptr<SimEntity>> live;
    for (int i = 0; i < 10000; ++i) live.push_back(world.CreateEntityInWorld(kinds[i % 4], inits));
    ASSERT_EQ(world.SyncHash(), world.SyncHashByLookup());

    MtRandom choose(77);
    for (int frame = 0; frame < 100; ++frame) {
        for (int k = 0; k < 1 + frame % 7; ++k) {
            auto at = live.begin() + choose.Next(static_cast<int32_t>(live.size()));
            (*at)->Destroy(); // leaves the registry at the end of the frame
            live.erase(at);
        }
        for (int k = 0; k < frame % 5; ++k) live.push_back(world.CreateEntityInWorld(kinds[choose.Next(4)], inits));
        if (frame % 10 == 3) live.push_back(world.CreateEntity(false, "squad", inits));  // counts outside the world too
        if (frame % 9 == 4) live[static_cast<std::size_t>(frame)]->ChangeOwner(nullptr); // out of the world and back
        for (int k = 0; k < 50; ++k) {
            SimEntity& e = *live[static_cast<std::size_t>(choose.Next(static_cast<int32_t>(live.size())))];
            for (const std::unique_ptr<Object>& c : e.Components())
                if (auto* tally = TypeCast<Tally>(c.get())) {
                    tally->Count += frame;
                    tally->Even = !tally->Even;
                }
        }
        ASSERT_EQ(world.SyncHash(), world.SyncHashByLookup()) << "frame " << frame << ", before its tick";
        world.Tick(); // units draw from the shared generator
        ASSERT_EQ(world.SyncHash(), world.SyncHashByLookup()) << "frame " << frame;
    }
}

} // namespace SyncHashTests
} // namespace Veltor
