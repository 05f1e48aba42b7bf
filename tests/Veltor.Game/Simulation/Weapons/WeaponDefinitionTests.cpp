/*
 * Checks how a WeaponDefinition is loaded from text, which targets it accepts and in which frame
 * its warheads strike, and how ImpactArgs takes over a projectile's arguments. Stub components
 * give entities a fixed position, fixed target types or a shot at a set frame, and stub warhead
 * and projectile types are registered so that loading can find them by name. Impacts land in a
 * list shared by the whole namespace, stamped with a frame counter that the tests advance in step
 * with the world's ticks. SetUp resets both before each fixture test.
 */
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/ViewerWorld.h"
#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
namespace WeaponDefinitionTests {

// Puts its entity at cell (1, 1) for good. Weapon impacts take their source position from it.
class Spot : public Object, public PositionSource {
public:
    PackedCell Location() const override { return PackedCell(1, 1, 0); }
    // The middle of cell (1, 1): 1 * 1024 + 512 = 1536 on both axes.
    Int3Position CenterPosition() const override { return {1536, 1536, 0}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("WeaponTestSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Fires a weapon from inside the world's tick of one frame, as attacks do.
class FiresInTick : public Object, public TickingComponent {
public:
    std::function<void(SimEntity&)> Fire;
    int32_t Frame = 0;
    void Tick(SimEntity& entity) override {
        // The empty check matters because calling an unset std::function throws. The frame test
        // makes it fire in one tick only.
        if (entity.World().FrameNumber() == Frame && Fire) Fire(entity);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FiresInTick>("WeaponTestFiresInTick").Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Gives an entity fixed target types and agrees to be targeted by anyone, so that the weapon's own
// rules alone decide the outcome.
class Kinds : public Object, public TargetTypeSource {
public:
    explicit Kinds(TargetTypeSet types) : types_(types) {}
    TargetTypeSet TargetTypes() const override { return types_; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Kinds>("WeaponTestKinds").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    TargetTypeSet types_;
};

// Every impact it gets, as "<name>@<frame>".
std::vector<std::string> impacts;
// Not read from the world: the loops below set it just before each Tick, and it must match the
// world's frame number for the stamps to be right.
int32_t currentFrame = 0;

// Writes down each strike instead of doing damage. Weapon text names it as "Recording", without
// the Warhead ending of the registered name.
class RecordingWarhead : public WarheadDefinition {
public:
    std::string Name;
    void DoImpact(const CommandTarget&, const ImpactArgs& args) override {
        impacts.push_back(Name + "@" + std::to_string(currentFrame));
        lastArgs = args;
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RecordingWarhead>("RecordingWarhead")
                                          .Base<WarheadDefinition>()
                                          .Field("Name", &RecordingWarhead::Name)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Shared by all instances and overwritten by each strike, so it shows the latest one. SetUp
    // doesn't clear it, so read it right after the impact in question.
    static inline ImpactArgs lastArgs;
};

// Exists to show that a projectile type is found as "Arc" and gets its Speed filled in. Nothing is
// launched, so Create returns null.
class ArcProjectile : public ProjectileDefinition {
public:
    int32_t Speed = 0;
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ArcProjectile>("ArcProjectile")
                                          .Base<ProjectileDefinition>()
                                          .Field("Speed", &ArcProjectile::Speed)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class WeaponDefinitionTest : public ::testing::Test {
protected:
    // The registry must be filled before Load is called, as the names in the text are looked up in
    // it.
    void SetUp() override {
        impacts.clear();
        currentFrame = 0;
        types.Add<RecordingWarhead>();
        types.Add<ArcProjectile>();
        types.Add<Spot>(); // creatable but not a warhead
    }

    // Builds the weapon from the children of the first top-level entry; the entry's own name,
    // "Gun", isn't passed on. Text without an entry makes at(0) throw.
    WeaponDefinition Load(std::string_view text) {
        std::vector<TextEntry> entries = ParseTextString(text, "weapon.yaml", true);
        return WeaponDefinition(types, entries.at(0).Node());
    }

    TypeRegistry types;
};

TEST_F(WeaponDefinitionTest, LoadsItsFieldsProjectileAndWarheadsFromTheRegistry) {
    WeaponDefinition defaults;
    EXPECT_TRUE(defaults.validTargets.SetEquals(TargetTypeSet{"Ground", "Water"}));
    EXPECT_TRUE(defaults.invalidTargets.IsEmpty());
    EXPECT_EQ(defaults.BurstDelays, std::vector<int32_t>{5});
    EXPECT_EQ(defaults.airThreshold, 128);
    EXPECT_FALSE(defaults.targetSelf);
    EXPECT_EQ(defaults.Burst, 1);
    EXPECT_EQ(defaults.ReloadDelay, 1);

    // Two of the five warhead-like lines count. "Missing" isn't registered, "Warheads" is neither
    // Warhead nor Warhead@ with a suffix, and Spot isn't a warhead; these are passed over without
    // an error. The rest keep the order of the text, whatever their suffixes.
    WeaponDefinition weapon = Load("Gun:\n"
                                   "    Range: 4c512\n"
                                   "    ValidTargets: Air\n"
                                   "    InvalidTargets: Wall\n"
                                   "    TargetSelf: true\n"
                                   "    AirThreshold: 200\n"
                                   "    Projectile: Arc\n"
                                   "        Speed: 7\n"
                                   "    Warhead@a: Recording\n"
                                   "        Name: first\n"
                                   "    Warhead: Missing\n"
                                   "    Warheads: Recording\n"
                                   "    Warhead@c: Spot\n"
                                   "    Warhead@b: Recording\n"
                                   "        Name: second\n"
                                   "        Delay: 2\n");
    // "4c512" reads as 4 cells of 1024 plus 512, which is 4608.
    EXPECT_EQ(weapon.Range.Length, 4 * 1024 + 512);
    EXPECT_TRUE(weapon.validTargets.SetEquals(TargetTypeSet{"Air"}));
    EXPECT_TRUE(weapon.invalidTargets.SetEquals(TargetTypeSet{"Wall"}));
    EXPECT_TRUE(weapon.targetSelf);
    EXPECT_EQ(weapon.airThreshold, 200);
    auto* arc = dynamic_cast<ArcProjectile*>(weapon.projectile.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Speed, 7);
    ASSERT_EQ(weapon.warheads.size(), 2u);
    EXPECT_EQ(static_cast<RecordingWarhead&>(*weapon.warheads[0]).Name, "first");
    EXPECT_EQ(static_cast<RecordingWarhead&>(*weapon.warheads[1]).Name, "second");
    EXPECT_EQ(weapon.warheads[1]->Delay, 2);

    // An unknown projectile name ends up the same as no projectile at all: null and no exception.
    // A malformed number, as in the last check, does throw.
    EXPECT_EQ(Load("Gun:\n    Projectile: Unknown\n").projectile, nullptr);
    EXPECT_EQ(Load("Gun:\n    Range: 1\n").projectile, nullptr);
    EXPECT_THROW(Load("Gun:\n    AirThreshold: high\n"), ContentError);
}

TEST_F(WeaponDefinitionTest, NeverTargetsItsFirerUnlessAllowedNeitherDirectlyNorThroughItsImage) {
    Testing::ViewerWorld w;
    // Each unit stands on cell (1, 1) through its Spot, so position can't explain why one is
    // accepted and another refused.
    auto makeUnit = [&](TargetTypeSet kinds) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Spot>());
        parts.push_back(std::make_unique<Kinds>(kinds));
        return w.world.CreateEntityInWorld("unit", std::move(parts));
    };
    auto firer = makeUnit({"Ground"});
    auto other = makeUnit({"Ground"});
    auto wall = makeUnit({"Ground", "Wall"});
    const ProjectedMapCoord cells[] = {{1, 1}};
    int eye = 0;
    const MapCoord seen[] = {{1, 1}};
    w.visibility->AddSource(&eye, VisionSourceKind::Vision, seen);
    w.Resolve();
    auto firerImage = std::make_shared<FrozenImage>(firer, nullptr, cells, *w.viewer, false);
    auto otherImage = std::make_shared<FrozenImage>(other, nullptr, cells, *w.viewer, false);
    firerImage->Refresh();
    otherImage->Refresh();

    WeaponDefinition weapon;
    weapon.invalidTargets = TargetTypeSet{"Wall"};
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::Entity(firer), w.world, firer.get()));
    // The image stands for the entity it was made from, so aiming at the firer's own image is
    // refused just like aiming at the firer.
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::Frozen(firerImage), w.world, firer.get()));
    EXPECT_TRUE(weapon.IsValidTarget(CommandTarget::Entity(other), w.world, firer.get()));
    EXPECT_TRUE(weapon.IsValidTarget(CommandTarget::Frozen(otherImage), w.world, firer.get()));
    // The wall has both a valid type, Ground, and an invalid one, Wall. A match among the invalid
    // types wins.
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::Entity(wall), w.world, firer.get()));
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::None, w.world, firer.get()));

    // Lifts just the rule about the firer itself; its Ground type is still needed for the two
    // checks that follow.
    weapon.targetSelf = true;
    EXPECT_TRUE(weapon.IsValidTarget(CommandTarget::Entity(firer), w.world, firer.get()));
    EXPECT_TRUE(weapon.IsValidTarget(CommandTarget::Frozen(firerImage), w.world, firer.get()));
    // The type test still decides.
    weapon.validTargets = TargetTypeSet{"Air"};
    // The firer is Ground and the weapon now wants Air, so allowing itself as a target no longer
    // helps.
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::Entity(firer), w.world, firer.get()));
    EXPECT_FALSE(weapon.IsValidTarget(CommandTarget::Frozen(firerImage), w.world, firer.get()));
    w.visibility->RemoveSource(&eye);
}

// Adds a world on an 8x8 map whose bounds are cells 1 to 6 on each axis. There are no participants
// and no viewer, which terrain checks and impacts don't need.
class WeaponWorldTest : public WeaponDefinitionTest {
protected:
    WeaponWorldTest() {
        // The "world" descriptor has to be in the table before the content and the world are built
        // from it.
        descriptors.Add("world", {});
        content = std::make_unique<Testing::DescriptorMapContent>(descriptors.Lookup());
        world = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content, 8, 8, "1,1,6,6"), nullptr,
                                                  WorldKind::Match);
    }
    Testing::DescriptorTable descriptors;
    std::unique_ptr<Testing::DescriptorMapContent> content;
    // Declared last so that it is destroyed first, before the content and descriptors it was built
    // from.
    std::unique_ptr<SimulationWorld> world;
};

TEST_F(WeaponWorldTest, TerrainUsesItsCellTypesUpToTheAirThresholdAndTheAirTypesAbove) {
    WeaponDefinition ground; // Ground, Water
    WeaponDefinition air;
    air.validTargets = TargetTypeSet{"Air"};
    struct Case {
        Int3Position position;
        bool groundValid, airValid;
    };
    // 2560 is 2 * 1024 + 512, the middle of cell 2 and inside the bounds. The default threshold is
    // 128: a height of 128 still counts as ground and 129 is air. 512 is the middle of cell 0,
    // which the grid has but the bounds leave out.
    const Case cases[] = {
        {{2560, 2560, 0}, true, false},    {{2560, 2560, 128}, true, false},
        {{2560, 2560, 129}, false, true},  {{-5000, 2560, 0}, false, false}, // outside the map
        {{512, 512, 0}, false, false},                                       // on the map, outside its bounds
        {{-5000, 2560, 129}, false, true},                                   // in the air the map does not matter
    };
    for (const Case& c : cases) {
        CommandTarget target = CommandTarget::Position(c.position);
        EXPECT_EQ(ground.IsValidTarget(target, *world, nullptr), c.groundValid) << c.position.ToString();
        EXPECT_EQ(air.IsValidTarget(target, *world, nullptr), c.airValid) << c.position.ToString();
    }
    // The position is the one accepted in the first case, so the refusal comes from the
    // default-constructed world, which was given no map.
    EXPECT_FALSE(ground.IsValidTarget(CommandTarget::Position({2560, 2560, 0}), SimulationWorld(), nullptr));
}

TEST_F(WeaponWorldTest, ImpactAppliesUndelayedWarheadsAtOnceAndDelaysTheOthersToTheFrameEnd) {
    // Covers no delay, the shortest delay, a longer one and a negative one. The negative entry
    // comes last in the text but must still strike ahead of the delayed ones.
    WeaponDefinition weapon = Load("Gun:\n"
                                   "    Warhead@now: Recording\n"
                                   "        Name: now\n"
                                   "    Warhead@one: Recording\n"
                                   "        Name: one\n"
                                   "        Delay: 1\n"
                                   "    Warhead@three: Recording\n"
                                   "        Name: three\n"
                                   "        Delay: 3\n"
                                   "    Warhead@neg: Recording\n"
                                   "        Name: negative\n"
                                   "        Delay: -1\n");
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Spot>());
    auto firer = world->CreateEntityInWorld("unit", std::move(parts));
    CommandTarget target = CommandTarget::Position({2560, 2560, 0});

    weapon.Impact(target, firer);
    // A delay of -1 acts like 0: it strikes inside the Impact call, before any tick.
    EXPECT_EQ(impacts, (std::vector<std::string>{"now@0", "negative@0"}));
    EXPECT_EQ(RecordingWarhead::lastArgs.weapon, &weapon);
    EXPECT_EQ(RecordingWarhead::lastArgs.firer, firer);
    // The centre of the firer's Spot, not the position of the target.
    EXPECT_EQ(RecordingWarhead::lastArgs.sourcePosition, std::optional<Int3Position>(Int3Position(1536, 1536, 0)));
    EXPECT_TRUE(RecordingWarhead::lastArgs.damageModifiers->empty());
    // Compares pointers, not contents: an impact without modifiers reuses the one shared empty
    // list.
    EXPECT_EQ(RecordingWarhead::lastArgs.damageModifiers, ImpactArgs::NoDamageModifiers());

    // The global itself is the loop counter, so it already holds the new frame when the tick runs.
    // Fired at frame 0, delays 1 and 3 strike in ticks 1 and 3; the fourth tick shows that nothing
    // strikes twice. The loop leaves the counter at 5.
    for (currentFrame = 1; currentFrame <= 4; ++currentFrame) world->Tick();
    EXPECT_EQ(impacts, (std::vector<std::string>{"now@0", "negative@0", "one@1", "three@3"}));
    // A firer is required; null throws an ArgumentNullError and records no strike.
    EXPECT_THROW(weapon.Impact(target, nullptr), ArgumentNullError);

    // Fired during the tick of frame 6, the delays count from frame 6 too.
    impacts.clear();
    std::vector<std::unique_ptr<Object>> gunner;
    gunner.push_back(std::make_unique<Spot>());
    auto fires = std::make_unique<FiresInTick>();
    fires->Frame = 6;
    // Impact wants a shared pointer to the firer while Tick hands over a plain reference, hence
    // shared_from_this. Weapon and target are captured by reference and have to outlive the ticks
    // below.
    fires->Fire = [&](SimEntity& self) { weapon.Impact(target, self.shared_from_this()); };
    gunner.push_back(std::move(fires));
    // The returned pointer isn't kept, as the world holds the entity and goes on ticking it.
    world->CreateEntityInWorld("unit", std::move(gunner));
    // Starts at 5 because four ticks have already run. The shot falls in tick 6, and the end of
    // that same frame must not use up a delay: 1 strikes at 7 and 3 at 9, not one frame sooner.
    for (currentFrame = 5; currentFrame <= 10; ++currentFrame) world->Tick();
    EXPECT_EQ(impacts, (std::vector<std::string>{"now@6", "negative@6", "one@7", "three@9"}));
}

TEST(ImpactArgs, CopiesProjectileArgumentsAndSetsTheirSource) {
    WeaponDefinition weapon;
    ProjectileArgs shot;
    shot.Weapon = &weapon;
    shot.DamageModifiers = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{50});
    shot.Target = CommandTarget::Position({1, 2, 3});
    shot.Source = {4, 5, 6};
    shot.ExtraTriple = {7, 8, 9};
    ImpactArgs args(shot);
    EXPECT_EQ(args.weapon, &weapon);
    // Both are shared pointers, so this checks that the very same modifier list is passed on and
    // not a copy of it.
    EXPECT_EQ(args.damageModifiers, shot.DamageModifiers);
    // Source is a plain position in the projectile's arguments but an optional here; copying
    // always fills it.
    EXPECT_EQ(args.sourcePosition, std::optional<Int3Position>(Int3Position(4, 5, 6)));
    EXPECT_EQ(args.extraTriple, (std::array<int32_t, 3>{7, 8, 9}));
    EXPECT_EQ(args.target.CenterPosition(), Int3Position(1, 2, 3));
    ImpactArgs plain;
    // Default arguments have no source at all, which differs from a source at the origin (0, 0,
    // 0).
    EXPECT_FALSE(plain.sourcePosition.has_value());
    EXPECT_EQ(plain.extraTriple, (std::array<int32_t, 3>{}));
}

} // namespace WeaponDefinitionTests
} // namespace Veltor
