/*
 * Launches the air delivery ability in a small world and checks what it leaves there: units,
 * arrival effects, a marker, a notice and weapon impacts. Delivery fills in a default
 * configuration, which a test may change until Start loads its rules and builds the world.
 * CarryOutAt then launches at a cell and runs one tick, so the checks see the world after that
 * tick. The last two tests need no world and run only the loading and checking of the settings.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponent.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AirDeliveryComponentConfig.h"
#include "Veltor.Mods.Tesk/Effects/ArrivalEffect.h"
#include "Veltor.Mods.Tesk/Rules/TickDelayAction.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "DeliveryWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk {
namespace AirDeliveryTests {

using Testing::CellMiddle;
using Testing::DeliveryWorld;

// Delivers around the target; the listener of the shared part writes down
// that the launch went ahead.
struct Delivery : DeliveryWorld<AirDeliveryComponentConfig> {
    explicit Delivery(bool shown = false) : DeliveryWorld<AirDeliveryComponentConfig>(shown) {
        config->UnitTypes = {"pod"};
        // Equal ends fix the count, so tests that keep this range can ask for exactly two units.
        config->UnitCount = {2, 2};
        config->Radius = 1;
        config->Facing = 256;
        config->SpawnOffset = Int3Offset(100, -50, 0);
        config->ArrivalImage = {"smoke", "a"};
        config->ArrivalWeaponName = "blast";
        config->ArrivalEffectValue = 7;
        config->MarkerEntity = "Beacon";
        config->MarkerDuration = 3;
        config->ShowHighlight = false;
    }
    // The rock cells, set before Start.
    void Rock(std::set<std::pair<int32_t, int32_t>> cells) {
        // The set is captured by value because the function is called long after Rock has
        // returned.
        w.cells.tileOf = [cells](int32_t u, int32_t v) {
            return cells.contains({u, v}) ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
        };
    }
    std::vector<SimEntity*> Units() {
        std::vector<SimEntity*> all;
        // The result is grouped by type in this order, so an index in it says nothing about the
        // order in which the units were made.
        for (const char* type : {"pod", "rockpod", "nowhere", "picky"})
            for (SimEntity* e : InWorld(type)) all.push_back(e);
        return all;
    }
    // (type, cell) of every delivered unit, by ID.
    std::vector<std::pair<std::string, PackedCell>> Delivered() {
        std::vector<std::pair<std::string, PackedCell>> out;
        // Beacons, the caster, the world entity and entities without a position are left out.
        // Going by ID keeps the order of creation, so comparing two lists also compares that
        // order.
        for (const auto& [id, e] : World().EntitiesById())
            if (e->DescriptorName() != "beacon" && e.get() != caster.get() && e->Position() != nullptr &&
                e->DescriptorName() != "world")
                out.emplace_back(e->DescriptorName(), World().Map()->CellOfPosition(e->CenterPosition()));
        return out;
    }
};

TEST(AirDeliveryTest, ATargetOffTheMapOrWithoutAFittingCellDoesNothingAtAll) {
    struct Case {
        const char* Name;
        std::vector<std::string> Types;
        PackedCell Target;
    };
    // Cell 0,3 lies on the 8x8 map but outside its bounds, which start at 1,1. In the last two
    // cases the target is good and the terrain rules out every unit: the map is all Grass.
    const Case cases[] = {
        {"outside the bounds", {"pod"}, PackedCell(0, 3)},
        {"outside the map", {"pod"}, PackedCell(40, 3)},
        {"no landable terrain around", {"rockpod"}, PackedCell(4, 4)},
        {"a single type that fits nowhere", {"nowhere"}, PackedCell(4, 4)},
    };
    for (const Case& c : cases) {
        Delivery d;
        d.config->UnitTypes = c.Types;
        d.Start();
        // Reading the next ID also uses it up, so a second read with nothing made in between gives
        // next + 1.
        const uint32_t next = d.World().NextEntityId();
        d.CarryOutAt(c.Target);
        EXPECT_TRUE(d.Notices().Heard.empty()) << c.Name;
        EXPECT_TRUE(d.InWorld("beacon").empty()) << c.Name;
        EXPECT_TRUE(d.Units().empty()) << c.Name;
        EXPECT_TRUE(d.Effects<ArrivalEffect>().empty()) << c.Name;
        // Nothing was even made: the next ID is the one after the probe.
        EXPECT_EQ(d.World().NextEntityId(), next + 1) << c.Name;
        EXPECT_EQ(d.caster->Get<AirDeliveryComponent>().LastHighlight(), nullptr) << c.Name;
    }
}

TEST(AirDeliveryTest, UnitsArriveOverFreeCellsOfTheirTerrainWithTheirEffects) {
    Delivery d;
    d.config->UnitTypes = {"pod", "rockpod"};
    d.config->UnitCount = {3, 4};
    d.config->ShowHighlight = true;
    // The highlight list has to be among the world's parts before Start builds the world.
    d.w.worldParts.push_back([] { return std::make_unique<Common::TimedHighlightList>(); });
    d.Rock({{4, 3}, {5, 4}});
    d.Start();
    d.CarryOutAt(PackedCell(4, 4));

    // One launch gives one notice, however many units it delivers.
    EXPECT_EQ(d.Notices().Heard, std::vector<std::string>{"Multi0 hears own use"});
    EXPECT_NE(d.caster->Get<AirDeliveryComponent>().LastHighlight(), nullptr);
    const std::vector<SimEntity*> units = d.Units();
    ASSERT_EQ(units.size(), 3u);
    const std::vector<ArrivalEffect*> effects = d.Effects<ArrivalEffect>();
    ASSERT_EQ(effects.size(), 3u);
    std::vector<PackedCell> cells;
    for (std::size_t i = 0; i < units.size(); ++i) {
        SimEntity& unit = *units[i];
        // Units start displaced by the negative SpawnOffset, so adding it back gives the middle of
        // the cell they were meant for. For cell 4,4 the middle is 4608,4608, the unit starts at
        // 4508,4658 and height 900, and the sum leads back to 4,4.
        const PackedCell cell = d.World().Map()->CellOfPosition(unit.CenterPosition() + Int3Offset(100, -50, 0));
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        // A squared distance of 2 is a diagonal neighbour, 1 + 1, so this admits the 3x3 block
        // around the target.
        EXPECT_LE((cell - PackedCell(4, 4)).LengthSquared(), 2) << i;
        const bool rock = cell == PackedCell(4, 3) || cell == PackedCell(5, 4);
        EXPECT_EQ(unit.DescriptorName(), rock ? "rockpod" : "pod") << i;
        EXPECT_EQ(unit.CenterPosition(),
                  CellMiddle(cell.X(), cell.Y()) - Int3Offset(100, -50, 0) + Int3Offset(0, 0, 900));
        EXPECT_EQ(unit.Owner(), d.w.viewer);
        EXPECT_EQ(unit.Get<Common::AirMover>().Facing(), TurnAngle(256));
        // Effects are matched by position, since the units are grouped by type and the two lists
        // need not run in step.
        auto effect = std::find_if(effects.begin(), effects.end(),
                                   [&](ArrivalEffect* e) { return e->Position() == unit.CenterPosition(); });
        ASSERT_NE(effect, effects.end()) << i;
        EXPECT_EQ((*effect)->Target().Cell(), cell);
        EXPECT_EQ((*effect)->Value(), 7);
        EXPECT_EQ((*effect)->Weapon(), d.weapons.Get("blast").get());
    }
    EXPECT_EQ(cells.size(), 3u) << "each unit takes a free cell";
}

TEST(AirDeliveryTest, ATypeThatFitsNowhereIsDroppedAndTheOthersFillTheCount) {
    Delivery d;
    // The unfit type is listed twice to show that it uses up none of the count: both units must
    // still be pods.
    d.config->UnitTypes = {"nowhere", "pod", "nowhere"};
    d.Start();
    d.CarryOutAt(PackedCell(4, 4));
    const std::vector<SimEntity*> units = d.Units();
    ASSERT_EQ(units.size(), 2u);
    for (SimEntity* unit : units) EXPECT_EQ(unit->DescriptorName(), "pod");
}

TEST(AirDeliveryTest, AUnitItsPositioningRefusesIsDiscardedWithoutAnEffectAndStillCounts) {
    Delivery d;
    // This type may land on Grass, so it passes the choice by terrain, and only its CanEnterCell
    // refuses the cell.
    d.config->UnitTypes = {"picky"};
    d.config->UnitCount = {2, 2};
    // A marker would take an ID too and upset the count of IDs below.
    d.config->MarkerEntity.clear();
    d.Start();
    const uint32_t next = d.World().NextEntityId();
    d.CarryOutAt(PackedCell(4, 4));
    EXPECT_TRUE(d.Units().empty());
    EXPECT_TRUE(d.Effects<ArrivalEffect>().empty());
    // The probe took one ID, then exactly two units were made and discarded.
    EXPECT_EQ(d.World().NextEntityId(), next + 3);
    EXPECT_EQ(d.Notices().Heard, std::vector<std::string>{"Multi0 hears own use"});
}

TEST(AirDeliveryTest, TheMarkerWaitsItsDurationAndThenRemovesItself) {
    Delivery d;
    d.Start();
    d.CarryOutAt(PackedCell(4, 4));
    const std::vector<SimEntity*> markers = d.InWorld("beacon");
    ASSERT_EQ(markers.size(), 1u);
    SimEntity& marker = *markers.front();
    EXPECT_EQ(marker.Location(), PackedCell(4, 4));
    EXPECT_EQ(marker.Owner(), d.w.viewer);
    auto wait = std::dynamic_pointer_cast<TickDelayAction>(marker.CurrentAction());
    ASSERT_NE(wait, nullptr);
    // CarryOutAt has already run one tick, which does not count against the wait: all 3 are left.
    EXPECT_EQ(wait->Remaining(), 3);
    EXPECT_TRUE(wait->IsInterruptible());
    EXPECT_TRUE(wait->ChildHasPriority());
    EXPECT_NE(std::dynamic_pointer_cast<Common::DisposeEntityAction>(wait->NextAction()), nullptr);
    // The shared pointer keeps the entity alive after its removal from the world, so the loop can
    // still ask it for InWorld.
    std::shared_ptr<SimEntity> held = marker.shared_from_this();
    int ticks = 0;
    // The limit of 10 ends the loop if the marker never goes away.
    while (held->InWorld() && ticks < 10) {
        d.World().Tick();
        ++ticks;
    }
    // Three ticks of waiting, then the removal on the fourth.
    EXPECT_EQ(ticks, 4);
}

TEST(AirDeliveryTest, TwoWorldsOfOneSeedDeliverTheSameUnits) {
    auto run = [] {
        Delivery d;
        d.config->UnitTypes = {"pod", "rockpod", "nowhere"};
        d.config->UnitCount = {2, 6};
        d.config->Radius = 2;
        d.Rock({{3, 4}, {5, 5}, {4, 2}});
        d.Start();
        d.CarryOutAt(PackedCell(4, 4));
        // The second launch goes on from the state the first one left, so a difference in either
        // shows up in the result.
        d.CarryOutAt(PackedCell(3, 3));
        for (int i = 0; i < 5; ++i) d.World().Tick();
        return std::make_pair(d.Delivered(), d.World().SyncHash());
    };
    const auto first = run();
    const auto second = run();
    // Guards against two empty lists passing as equal.
    EXPECT_GE(first.first.size(), 2u);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST(AirDeliveryTest, TheArrivalWeaponHitsTheUnitsCellWhenItsSequenceEnds) {
    for (const bool shown : {false, true}) {
        Delivery d(shown);
        d.config->UnitCount = {1, 1};
        // With radius 0 the target is the only cell to choose, so the place of the impact is
        // known.
        d.config->Radius = 0;
        d.Start();
        d.CarryOutAt(PackedCell(4, 4));
        // Taken after the tick inside CarryOutAt, so the frames expected below count from there.
        const int32_t added = d.World().FrameNumber();
        for (int i = 0; i < 5; ++i) d.World().Tick();
        // Five ticks reach past the later of the two expected frames, so a second impact soon
        // after the first would be counted as well.
        ASSERT_EQ(d.impacts->Hits.size(), 1u) << shown;
        EXPECT_EQ(d.impacts->Hits[0].Target.Cell(), PackedCell(4, 4)) << shown;
        EXPECT_EQ(d.impacts->Hits[0].Firer, d.w.viewer->ParticipantEntity()) << shown;
        // Without sprites on its first tick; with them once the two frames
        // have been shown.
        EXPECT_EQ(d.impacts->Hits[0].Frame, added + (shown ? 3 : 1)) << shown;
        EXPECT_TRUE(d.Effects<ArrivalEffect>().empty()) << shown;
    }
}

TEST(AirDeliveryTest, RulesThatWouldFailInAGameAreRefusedNamingTheSetting) {
    struct Case {
        const char* Setting;
        void (*Change)(AirDeliveryComponentConfig&);
    };
    // "flare" and "tank" name no descriptor, while "beacon" names one that is no flyer.
    // ArrivalImage needs both an image and a sequence. For the weapon the message is searched for
    // the unknown name itself, not for the setting.
    const Case cases[] = {
        {"UnitCount",
         [](AirDeliveryComponentConfig& c) {
             c.UnitCount = {3, 1};
         }},
        {"Radius", [](AirDeliveryComponentConfig& c) { c.Radius = 5000; }},
        {"Radius", [](AirDeliveryComponentConfig& c) { c.Radius = -1; }},
        {"MarkerEntity", [](AirDeliveryComponentConfig& c) { c.MarkerEntity = "flare"; }},
        {"UnitTypes",
         [](AirDeliveryComponentConfig& c) {
             c.UnitTypes = {"pod", "tank"};
         }},
        {"UnitTypes", [](AirDeliveryComponentConfig& c) { c.UnitTypes = {"beacon"}; }},
        {"ArrivalImage", [](AirDeliveryComponentConfig& c) { c.ArrivalImage = {"smoke"}; }},
        {"blast2", [](AirDeliveryComponentConfig& c) { c.ArrivalWeaponName = "blast2"; }},
    };
    for (const Case& c : cases) {
        // A fresh configuration for each case keeps one bad setting from hiding the next.
        Delivery d;
        c.Change(*d.config);
        try {
            // Called directly, as the refusal must come before any world is built. An exception
            // other than ContentError is not caught here and fails the test.
            d.config->RuleSetLoaded(d.Rules(), RuleSetHookOwner{"caster"});
            ADD_FAILURE() << c.Setting << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Setting), std::string::npos) << e.what();
        }
    }
}

TEST(AirDeliveryTest, RulesTextLoadsIntoTheSettingsAndResolvesTheirNames) {
    Delivery d;
    const std::vector<TextEntry> entries = ParseTextString("Delivery:\n"
                                                           "    UnitTypes: Pod, RockPod\n"
                                                           "    UnitCount: 1,3\n"
                                                           "    Radius: 2\n"
                                                           "    Facing: 640\n"
                                                           "    SpawnOffset: 512,0,0\n"
                                                           "    MarkerEntity: beacon\n"
                                                           "    MarkerDuration: 40\n"
                                                           "    ArrivalImage: smoke, a\n"
                                                           "    ArrivalWeapon: Blast\n"
                                                           "    ArrivalEffectValue: 5\n",
                                                           "test", true);
    ASSERT_EQ(entries.size(), 1u);
    AirDeliveryComponentConfig config;
    // Loading takes two steps: the loader fills the fields from the text, then RuleSetLoaded turns
    // names into the flyer and weapon objects of the rule set. The mixed case in the text must not
    // matter once both are done.
    TypedObjectLoader::LoadFieldsFromTextNode(config, entries[0].Node());
    config.RuleSetLoaded(d.Rules(), RuleSetHookOwner{"caster"});
    EXPECT_EQ(config.UnitTypes, (std::vector<std::string>{"pod", "rockpod"}));
    EXPECT_EQ(config.UnitCount, Int2Pair(1, 3));
    EXPECT_EQ(config.Radius, 2);
    EXPECT_EQ(config.Facing, 640);
    EXPECT_EQ(config.SpawnOffset, Int3Offset(512, 0, 0));
    EXPECT_EQ(config.MarkerDuration, 40);
    EXPECT_EQ(config.ArrivalImage, (std::vector<std::string>{"smoke", "a"}));
    // The same object is expected, not an equal one; the rule set shares its weapons with the
    // table of the test.
    EXPECT_EQ(config.ArrivalWeapon, d.weapons.Get("blast").get());
    EXPECT_EQ(config.ArrivalEffectValue, 5);
    ASSERT_EQ(config.UnitFlyers.size(), 2u);
    // UnitFlyers runs parallel to UnitTypes, so index 1 is the flyer of "rockpod".
    EXPECT_EQ(config.UnitFlyers[1]->LandableTerrainTypes, std::set<std::string>{"Rock"});
}

} // namespace AirDeliveryTests
} // namespace Veltor::Tesk
