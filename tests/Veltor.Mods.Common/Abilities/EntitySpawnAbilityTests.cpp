/*
 * Follows an ability that spawns an entity at a target cell, from aiming through validation to the
 * spawn, its sound and effect, and its later removal. The fixture adds a camera type whose
 * component records the cell it was created with, so spawns can be found and located through the
 * world's components. Tests set the configuration before Start, which checks it against a rule set
 * and then builds the world. Carrying out only queues the spawn, so a world tick has to follow
 * before anything can be counted. Aiming tests go through the input mode, while others call the
 * ability directly to show that it judges the target itself.
 */
#include "Veltor.Mods.Common/Abilities/EntitySpawnAbility.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/UI/Aiming/AbilityAiming.h"
#include "Veltor.Mods.Common/UI/Aiming/SpawnTargetInputMode.h"

#include "../Combat/ShotWorld.h"
#include "../Flags/HeardSounds.h"
#include "TargetedAbilityWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntitySpawnAbilityTests {

using Testing::CellMiddle;

// What a spawned entity was made with: its cell.
class Spawned final : public Object {
public:
    // The cell keeps its default value when the entity is created without a LocationInit.
    explicit Spawned(const TypeIndexedSet& inits) {
        if (const auto* at = inits.Get<LocationInit>()) Cell = at->Value();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spawned>("SpawnTestSpawned");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Cell;
};

class SpawnedConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<Spawned>(context.Inits());
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SpawnedConfig>("SpawnTestSpawnedConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Spawns a "camera" entity; the world shows the shot sprites ("smoke" has
// the sequence "a").
struct SpawnWorld : Testing::TargetedAbilityWorld<EntitySpawnAbilityConfig> {
    // The name is written with a capital on purpose of matching: loading the rules turns it into
    // the descriptor's lower-case name. The world part captures this fixture by pointer, so a
    // SpawnWorld must not be copied or moved once built.
    SpawnWorld() {
        config->EntityName = "Camera";
        config->ArrivalSound = "arrive.wav";
        w.AddDescriptor("camera", {std::make_shared<SpawnedConfig>()});
        w.worldParts.push_back([this] { return sequences.Part(); });
    }
    void Start() {
        // Has to come before the world is built, since this call checks EntityName against the
        // descriptors and rewrites it to the registered spelling. It throws when the name is
        // unknown, so a test with a bad name calls it directly instead of using Start.
        config->RuleSetLoaded(Rules(), RuleSetHookOwner{"caster"});
        Testing::TargetedAbilityWorld<EntitySpawnAbilityConfig>::Start();
    }
    // A rule set of the descriptors added so far.
    const RuleSet& Rules() {
        auto table = std::make_shared<RuleSet::DescriptorTable>(w.table);
        auto none = std::make_shared<const RuleSet::Table>();
        // The member keeps the rule set alive behind the returned reference. A second call
        // replaces it, so do not hold on to a reference from an earlier call.
        rules = RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
        return *rules;
    }
    EntitySpawnAbility& Ability() { return caster->Get<EntitySpawnAbility>(); }
    void Enter() {
        Testing::TargetedAbilityWorld<EntitySpawnAbilityConfig>::Enter([this] {
            return std::make_unique<SpawnTargetInputMode>(config->CommandName, *manager, Ability(),
                                                          SpawnTargetInputMode::PrimaryButton);
        });
    }
    SpawnTargetInputMode* Mode() {
        return Testing::TargetedAbilityWorld<EntitySpawnAbilityConfig>::Mode<SpawnTargetInputMode>();
    }
    // Carries the ability out at the cell and runs the end of the tick.
    void CarryOutAt(PackedCell cell) {
        Ability().CarryOut(*caster, Command(cell), *manager);
        World().Tick();
    }
    std::vector<SimEntity*> Cameras() {
        std::vector<SimEntity*> found;
        // Entities that have left the world may still be listed with their components, so presence
        // is checked separately.
        for (const auto& [entity, spawned] : World().Components().All<Spawned>())
            if (entity->InWorld()) found.push_back(entity);
        return found;
    }
    // Adds 1 for an effect of the positioned sprite kind and 0 for another, so unrelated effects
    // in the world do not disturb the count.
    int Effects() {
        int count = 0;
        for (const auto& effect : World().Effects())
            count += dynamic_cast<PositionedSpriteEffect*>(effect.get()) != nullptr;
        return count;
    }

    Testing::ShotSequences sequences;
    Testing::HeardSounds heard{"arrive.wav"};
    std::shared_ptr<const RuleSet> rules;
};

TEST(EntitySpawnAbilityTest, TheDefaultsTakeEveryCellOfTheMapAndNoneOffIt) {
    SpawnWorld s;
    s.Start();
    for (const PackedCell cell : {PackedCell(1, 1), PackedCell(6, 6), PackedCell(3, 4)})
        EXPECT_TRUE(EntitySpawnAbility::IsValidTarget(s.World(), *s.config, cell)) << cell.X() << "," << cell.Y();
    // Columns 0 and 7 lie just outside the playable 1 to 6, while (30, 30) is far beyond the edge.
    for (const PackedCell cell : {PackedCell(0, 3), PackedCell(7, 3), PackedCell(30, 30)})
        EXPECT_FALSE(EntitySpawnAbility::IsValidTarget(s.World(), *s.config, cell)) << cell.X() << "," << cell.Y();
}

TEST(EntitySpawnAbilityTest, TerrainSetsLimitTheTargets) {
    struct Case {
        const char* Name;
        std::set<std::string> Terrain;
        bool Valid;
    };
    // An empty set refuses the cell, although the untouched default accepts cells in the test
    // above. Leaving the field alone and setting it to an empty set are therefore different
    // settings.
    const Case cases[] = {
        {"the cell's terrain", {"Grass"}, true},
        {"another terrain", {"Rock"}, false},
        {"among others", {"Rock", "Grass"}, true},
        {"an empty set", {}, false},
    };
    for (const Case& c : cases) {
        SpawnWorld s;
        s.config->TerrainTypes = c.Terrain;
        s.Start();
        EXPECT_EQ(EntitySpawnAbility::IsValidTarget(s.World(), *s.config, PackedCell(3, 3)), c.Valid) << c.Name;
        s.CarryOutAt(PackedCell(3, 3));
        EXPECT_EQ(s.Cameras().size(), c.Valid ? 1u : 0u) << c.Name;
    }
}

TEST(EntitySpawnAbilityTest, HiddenCellsAreRefusedWhenAsked) {
    SpawnWorld s;
    s.config->AllowHiddenTargets = false;
    s.Start();
    s.w.visibility->ExploreCells(std::vector<MapCoord>{MapCoord(3, 3)});
    s.w.visibility->ResolveDirtyCells(*s.w.viewer->ParticipantEntity());
    s.Enter();
    PointerInput input;
    EXPECT_EQ(s.Mode()->CursorAt(s.World(), PackedCell(3, 3), {}, input), "ability") << "explored";
    EXPECT_EQ(s.Mode()->CursorAt(s.World(), PackedCell(4, 4), {}, input), "generic-blocked") << "hidden";
    EXPECT_TRUE(s.Input(PointerEventKind::Down, PointerButtons::Left, PackedCell(4, 4)).empty());

    // Goes straight to the ability, past the input mode that has just refused the same cell, so
    // the refusal has to come from CarryOut itself.
    s.CarryOutAt(PackedCell(4, 4));
    EXPECT_TRUE(s.Cameras().empty());
    EXPECT_EQ(s.heard.Count(), 0u) << "no sound either";
    s.CarryOutAt(PackedCell(3, 3));
    EXPECT_EQ(s.Cameras().size(), 1u);
}

TEST(EntitySpawnAbilityTest, CarryingOutJudgesHiddenCellsByTheOwnersView) {
    SpawnWorld s;
    s.config->AllowHiddenTargets = false;
    s.Start();
    // This device is the ally's, which has explored nothing; the owner has
    // explored the cell.
    s.w.visibility->ExploreCells(std::vector<MapCoord>{MapCoord(3, 3)});
    s.w.visibility->ResolveDirtyCells(*s.w.viewer->ParticipantEntity());
    auto allyLayer = s.w.visibilityConfig.Create(*s.World().Map());
    // The raw pointer is taken before ownership moves into the parts list, because the layer still
    // has to be initialised once the ally's participant entity exists.
    VisibilityLayer* ally = allyLayer.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(allyLayer));
    s.w.ally->BuildParticipantEntity(std::move(parts));
    // The option lookup hands back the fallback for whatever is asked, so the layer loads with its
    // own defaults.
    ally->OnWorldLoaded(*s.w.ally->ParticipantEntity(), [](std::string_view, int32_t fallback) { return fallback; });
    s.World().SetLocalParticipant(s.w.ally);
    ASSERT_EQ(s.World().ViewingParticipant(), s.w.ally);

    // The same cell is judged twice with different answers. The static check uses the local
    // participant, the ally, who has not explored it, while CarryOut uses the caster's owner, who
    // has. Judging by the local view there would make the spawn depend on which device runs the
    // simulation.
    EXPECT_FALSE(EntitySpawnAbility::IsValidTarget(s.World(), *s.config, PackedCell(3, 3))) << "the local view";
    s.CarryOutAt(PackedCell(3, 3));
    EXPECT_EQ(s.Cameras().size(), 1u) << "the owner's view";
}

TEST(EntitySpawnAbilityTest, TheSpawnComesAtTheEndOfTheTickWithSoundEffectAndOwner) {
    SpawnWorld s;
    s.config->EffectImage = "smoke";
    s.config->EffectSequence = "a";
    s.config->EffectPalette = "fx";
    s.config->OwnerPalette = true;
    s.Start();
    // Called without the fixture's CarryOutAt, which would tick at once and hide the delay being
    // tested.
    s.Ability().CarryOut(*s.caster, s.Command(PackedCell(4, 5)), *s.manager);
    EXPECT_TRUE(s.Cameras().empty()) << "not before the end of the tick";
    EXPECT_EQ(s.heard.Count(), 0u);
    s.World().Tick();

    const std::vector<SimEntity*> cameras = s.Cameras();
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras.front()->Get<Spawned>().Cell, PackedCell(4, 5));
    EXPECT_EQ(cameras.front()->Owner(), s.w.viewer);
    ASSERT_EQ(s.heard.Count(), 1u);
    EXPECT_EQ(s.heard.output->Played.back()->Position, s.World().Map()->CellCentre(PackedCell(4, 5)));
    EXPECT_EQ(s.Effects(), 1);
}

TEST(EntitySpawnAbilityTest, AnEffectNeedsBothSequenceAndPaletteWhileTheSoundPlaysRegardless) {
    for (const auto& [sequence, palette] : {std::pair{"", "fx"}, std::pair{"a", ""}}) {
        SpawnWorld s;
        s.config->EffectImage = "smoke";
        s.config->EffectSequence = sequence;
        s.config->EffectPalette = palette;
        s.Start();
        s.CarryOutAt(PackedCell(4, 5));
        EXPECT_EQ(s.Effects(), 0) << sequence << "/" << palette;
        EXPECT_EQ(s.heard.Count(), 1u) << sequence << "/" << palette;
        EXPECT_EQ(s.Cameras().size(), 1u);
    }
}

TEST(EntitySpawnAbilityTest, TheTimeToLiveRemovesTheSpawnAfterItsWait) {
    struct Case {
        int32_t TimeToLive;
        int32_t StillThereAfter; // ticks after the spawn; -1 for none
        int32_t GoneAfter;       // -1: never
    };
    // With 250 the camera must be present at tick 249 and gone by tick 251; tick 250 itself is not
    // checked. The loop runs to the larger bound, so max(249, 251) = 251 ticks here, 1 tick for a
    // time of 0, and 400 for -1, where the camera must still be in the world at the end.
    for (const Case& c : {Case{250, 249, 251}, Case{0, -1, 1}, Case{-1, 400, -1}}) {
        SpawnWorld s;
        s.config->TimeToLive = c.TimeToLive;
        s.Start();
        s.CarryOutAt(PackedCell(4, 5));
        ASSERT_EQ(s.Cameras().size(), 1u);
        // Shared ownership keeps the object valid after the world drops it, so InWorld can still
        // be asked.
        std::shared_ptr<SimEntity> camera = s.Cameras().front()->shared_from_this();
        const int32_t last = std::max(c.StillThereAfter, c.GoneAfter);
        for (int32_t tick = 1; tick <= last; ++tick) {
            s.World().Tick();
            if (tick == c.StillThereAfter) {
                EXPECT_TRUE(camera->InWorld()) << c.TimeToLive << " at " << tick;
            }
        }
        EXPECT_EQ(camera->InWorld(), c.GoneAfter < 0) << c.TimeToLive;
    }
}

TEST(EntitySpawnAbilityTest, AnEntityNameThatIsNoEntityTypeIsARulesError) {
    SpawnWorld s;
    s.config->EntityName = "Nothing";
    EXPECT_THROW(s.config->RuleSetLoaded(s.Rules(), RuleSetHookOwner{"caster"}), ContentError);
    // Matching ignores case, and loading writes the registered spelling back into the
    // configuration, which the last check reads.
    s.config->EntityName = "CAMERA";
    EXPECT_NO_THROW(s.config->RuleSetLoaded(s.Rules(), RuleSetHookOwner{"caster"}));
    EXPECT_EQ(s.config->EntityName, "camera");
}

TEST(EntitySpawnAbilityTest, AimingGivesACommandOnlyForTheSelectButtonOnAValidCell) {
    // Both the press and the release of the left button on a map cell give a command. The
    // remaining rows each change one thing, the button, the cell or the kind of event, and must
    // give none.
    const Testing::AimingCase cases[] = {
        {"select press", PointerEventKind::Down, PointerButtons::Left, PackedCell(3, 4), true, true},
        {"select release", PointerEventKind::Up, PointerButtons::Left, PackedCell(3, 4), true, true},
        {"another button", PointerEventKind::Down, PointerButtons::Right, PackedCell(3, 4), false, true},
        {"off the map", PointerEventKind::Down, PointerButtons::Left, PackedCell(0, 4), false, true},
        {"a move", PointerEventKind::Move, PointerButtons::Left, PackedCell(3, 4), false, false},
        {"a scroll", PointerEventKind::Scroll, PointerButtons::None, PackedCell(3, 4), false, false},
    };
    for (const Testing::AimingCase& c : cases) {
        SpawnWorld s;
        s.Start();
        // Starts from the ability's own aiming entry point, so it also shows that this picks the
        // spawn mode, which Enter would construct by hand.
        s.Unsynced([&] { BeginAiming(s.Ability(), s.config->CommandName, *s.manager); });
        ASSERT_NE(s.Mode(), nullptr);
        EXPECT_EQ(s.Mode()->SelectButton(), 1);
        s.CheckAiming(c);
    }
}

TEST(EntitySpawnAbilityTest, TheModeLastsWhileTheTimerExistsReadyOrNot) {
    SpawnWorld s;
    s.Start();
    s.Enter();
    // Using the ability puts its timer back to charging, and the mode must survive a tick in that
    // state.
    s.w.viewer->ParticipantEntity()->DeliverCommand(s.Command(PackedCell(3, 4)));
    s.Unsynced([&] { s.Mode()->Tick(s.World()); });
    ASSERT_NE(s.Mode(), nullptr) << "charging";
    // Removing the caster takes its timer out of the manager. The mode finds that out on its next
    // Tick and ends, so the tick below is needed before looking.
    s.World().RemoveEntity(*s.caster);
    ASSERT_EQ(s.manager->TimerFor(s.config->CommandName), nullptr);
    s.Unsynced([&] { s.Mode()->Tick(s.World()); });
    EXPECT_EQ(s.Mode(), nullptr) << "no timer";
}

} // namespace EntitySpawnAbilityTests
} // namespace Veltor::Common
