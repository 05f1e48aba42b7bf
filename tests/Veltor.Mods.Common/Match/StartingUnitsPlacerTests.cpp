/*
 * Checks which units a player starts with, where they stand and which way they face. PlacerWorld
 * builds a match world whose placeable types each carry a Probe, which writes its entity's inits
 * to the shared list `made` on construction, so the list shows the creations in order.
 * FreeCellMover reads the same list to tell which cells are taken, so each placement affects the
 * next. The world's shared generator starts from seed 5, and the tests replay its draws with their
 * own MtRandom(5) to predict sets, cells and facings. Comparing the next value of both generators
 * afterwards shows that no draw was added or left out.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Match/SetupMarkers.h"
#include "Veltor.Mods.Common/Match/StartingUnitSet.h"
#include "Veltor.Mods.Common/Match/StartingUnitsPlacer.h"
#include "Veltor.Mods.Common/Match/StartingUnitsPlacerConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/PathConnectivityService.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"

#include "MatchWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace StartingUnitsPlacerTests {

using Testing::MatchWorld;
using Testing::SeatedIn;

// What every entity the placer made started with.
struct Made {
    std::string Type;
    PackedCell Cell;
    int32_t Facing = 0;
    int32_t Slot = -1; // -1: no slot init
    std::string Owner;
    bool Placed = false; // PlacedAtSetupMarker
    bool Setup = false;  // WorldSetupMarker
};

// Notes its entity's inits; as a base it covers its cell and the one east.
class Probe final : public Object, public CellOccupier {
public:
    Probe(std::string type, const EntityInitContext& context, std::vector<Made>* made) : made_(made) {
        Made m;
        m.Type = std::move(type);
        // Location, facing and owner are read as inits that must be there. The slot and the two
        // markers are optional: GetOrDefault gives null for an absent one, which leaves Slot at -1
        // and the flags false.
        m.Cell = context.Get<LocationInit>().Value();
        m.Facing = context.Get<FacingInit>().Value().Angle();
        if (const SlotInit* slot = context.GetOrDefault<SlotInit>()) m.Slot = slot->Value();
        m.Owner = context.Get<OwnerInit>().InternalName;
        m.Placed = context.GetOrDefault<PlacedAtSetupMarker>() != nullptr;
        m.Setup = context.GetOrDefault<WorldSetupMarker>() != nullptr;
        cell_ = m.Cell;
        made_->push_back(m);
    }
    // FreeCellMover does not ask for these cells. It compares with the noted cell alone, so the
    // one to the east still counts as free there.
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        return {{cell_, 0}, {cell_ + CellOffset(1, 0), 0}};
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Probe>("StartProbe").Interface<CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned: the list belongs to the PlacerWorld that made the probe.
    std::vector<Made>* made_;
    PackedCell cell_;
};

// Enters any cell of the map that no entity the test made stands on.
class FreeCellMover final : public ComponentConfig, public MoverConfig {
public:
    explicit FreeCellMover(const std::vector<Made>* made, std::optional<std::string> rules = std::nullopt)
        : made_(made), rules_(std::move(rules)) {}
    std::optional<std::string> MovementRulesName() const override { return rules_; }
    // Set: the one cell it enters.
    std::optional<PackedCell> only;
    bool CanEnterCell(const SimulationWorld& world, PackedCell cell, uint8_t slot, const SimEntity* ignored,
                      int32_t checkLevel) const override {
        // These expectations test the caller and do not change the answer: the placer has to ask
        // for slot 0, with no entity ignored and at check level 3.
        EXPECT_EQ(slot, 0);
        EXPECT_EQ(ignored, nullptr);
        EXPECT_EQ(checkLevel, 3);
        // Cells off the map are refused first, then `only` narrows the rest to one cell if it is
        // set. A cell counts as taken as soon as a Probe has noted it, so a second scout cannot be
        // given the first one's cell.
        if (!world.Map()->Contains(cell) || (only && cell != *only)) return false;
        return std::none_of(made_->begin(), made_->end(), [cell](const Made& m) { return m.Cell == cell; });
    }
    bool UsesSlots() const override { return false; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Testing::Inert>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FreeCellMover>("FreeCellMover").Base<ComponentConfig>().Interface<MoverConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const std::vector<Made>* made_;
    std::optional<std::string> rules_;
};

// Joins a cell to every cell west of it or level with it, for the movement
// rules it was made for only.
class EastwardPaths final : public Object, public PathConnectivityService {
public:
    explicit EastwardPaths(std::string rules) : rules_(std::move(rules)) {}
    // With home (2, 2) as `to`, a cell at (3, 1) is joined because 3 >= 2, while one at (1, 2) is
    // not. The relation has a direction, so the result depends on the placer asking from the
    // candidate cell to the home and not the other way round.
    bool AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const override {
        EXPECT_EQ(rules.Config().Name, rules_);
        return from.X() >= to.X();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<EastwardPaths>("EastwardPaths").Interface<PathConnectivityService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string rules_;
};

std::shared_ptr<StartingUnitSet> SetOf(std::string unitsClass, std::optional<std::set<std::string>> factions,
                                       std::optional<std::string> base, std::vector<std::string> support) {
    auto set = std::make_shared<StartingUnitSet>();
    set->Class = std::move(unitsClass);
    // Built from set->Class and not from the parameter, which has been moved from by now. The
    // result serves as a translation key in the lobby's drop-down.
    set->ClassName = "class-" + set->Class;
    set->Factions = std::move(factions);
    set->BaseEntity = std::move(base);
    set->SupportEntities = std::move(support);
    // The inner radius is exclusive: supports go on the rings from InnerRadius + 1 to OuterRadius,
    // which here is the first ring alone. The facings are left unset, and an unset facing is drawn
    // from the shared generator.
    set->InnerRadius = 0;
    set->OuterRadius = 1;
    return set;
}

// Multi0 (north) starts at (2, 2), Multi1 (south) at (9, 9).
struct PlacerWorld {
    // With a path service, the world entity has the movement rules
    // "tracked", the path service answers for them and "tracker" (a
    // support type) moves by the rules its mover names.
    explicit PlacerWorld(std::vector<std::shared_ptr<StartingUnitSet>> sets,
                         std::string_view players = Testing::DefaultPlayers, bool pathService = false,
                         std::string trackerRules = "tracked") {
        if (pathService) {
            tracked->Name = "tracked";
            w.worldExtra.push_back(std::make_shared<::Veltor::Testing::FactoryConfig>(
                [this](EntityInitContext& c) -> std::unique_ptr<Object> {
                    return std::make_unique<TerrainMovementRules>(*tracked, *c.World().Map(), terrainNames);
                }));
            w.worldExtra.push_back(
                std::make_shared<::Veltor::Testing::FactoryConfig>([](EntityInitContext&) -> std::unique_ptr<Object> {
                    return std::make_unique<EastwardPaths>("tracked");
                }));
        }
        // The seed has to be in the session before the world is prepared and started, because the
        // shared generator starts from it. Each MtRandom(5) in the tests below depends on this
        // number.
        w.manager.session.GlobalSettings.RandomSeed = 5;
        Testing::Seat(w.manager.session, {SeatedIn("Multi0", 1, "north", 1), SeatedIn("Multi1", 2, "south", 3)});
        w.worldExtra.push_back(config);
        for (auto& set : sets) w.worldExtra.push_back(set);
        // The factory keeps `this` and a copy of the type name, and runs later, whenever an entity
        // of the type is made. The PlacerWorld must therefore stay where it was constructed.
        auto probe = [this](std::string type) {
            return std::make_shared<::Veltor::Testing::FactoryConfig>(
                [this, type](EntityInitContext& c) -> std::unique_ptr<Object> {
                    return std::make_unique<Probe>(type, c, &made);
                });
        };
        // The keys are lower case while the sets say "Yard" or "Scout", so the placer has to find
        // a type regardless of case. The yard and the hut have no mover and can serve only as
        // bases; the other three can be supports.
        w.descriptors = {{"yard", {probe("yard")}},
                         {"hut", {probe("hut")}},
                         {"scout", {probe("scout"), std::make_shared<FreeCellMover>(&made)}},
                         {"tracker", {probe("tracker"), std::make_shared<FreeCellMover>(&made, trackerRules)}},
                         {"corner", {probe("corner"), corner}}};
        // The descriptor above holds this same object, so the setting applies to the corner type
        // as well. Its one cell, (0, 0), is the value that the placer reads as no cell.
        corner->only = PackedCell::Zero;
        w.Prepare(players);
        w.Start();
        placer = &w.world->WorldEntity()->Get<StartingUnitsPlacer>();
    }
    ParticipantObject& Seat(std::string_view name) {
        for (ParticipantObject* p : w.world->Participants())
            if (p->InternalName() == name) return *p;
        // A name that no participant has ends the test with an exception, since there is no
        // participant to return a reference to.
        throw KeyNotFoundError(std::string(name));
    }
    std::shared_ptr<StartingUnitsPlacerConfig> config = std::make_shared<StartingUnitsPlacerConfig>();
    // Only the address of `made` is taken here. The list is declared further down and is not
    // constructed yet, and its contents are first read when a cell is tested.
    std::shared_ptr<FreeCellMover> corner = std::make_shared<FreeCellMover>(&made);
    // Declared before `w`, like the terrain names below, so both are still alive while the world
    // that was given them is torn down.
    std::shared_ptr<TerrainMovementRulesConfig> tracked = std::make_shared<TerrainMovementRulesConfig>();
    std::vector<std::string> terrainNames;
    MatchWorld w;
    std::vector<Made> made;
    StartingUnitsPlacer* placer = nullptr;
};

TEST(StartingUnitsPlacer, SupportEntitiesFillTheFirstRingAroundHomeInDrawOrder) {
    // One scout more than the first ring has cells: the last finds none.
    std::vector<PackedCell> ring;
    {
        // A throwaway world supplies the ring, because the number of scouts must be known before
        // the world under test is built. The order of the cells is kept, as the replay below
        // indexes into it.
        PlacerWorld probe({});
        for (PackedCell c : probe.w.world->Map()->CellsInAnnulus(PackedCell(2, 2), 1, 1, false)) ring.push_back(c);
    }
    ASSERT_GE(ring.size(), 2u);
    // No class is chosen anywhere, so the config's default, "none", decides which set fits.
    PlacerWorld p({SetOf("none", std::set<std::string>{"north", "south"}, std::nullopt,
                         std::vector<std::string>(ring.size() + 1, "Scout"))});
    p.placer->PlaceFor(*p.w.world, p.Seat("Multi0"));
    ASSERT_EQ(p.made.size(), ring.size());

    // Replays the draws: one set (no draw), no base, then per scout the cell
    // among the ring's free cells and its facing.
    MtRandom expected(5);
    std::vector<PackedCell> free = ring;
    for (const Made& m : p.made) {
        // The last free cell is taken without a draw. A ring of 8 cells would thus use 7 cell
        // draws and 8 facing draws.
        const std::size_t index = free.size() == 1 ? 0 : static_cast<uint32_t>(expected.Next()) % free.size();
        EXPECT_EQ(m.Cell, free[index]);
        // Erasing keeps the order of the remaining cells, on which the next index relies; swapping
        // in the last element would predict other cells.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
        // A scout's facing is drawn after its own cell and before the next scout's cell, so the
        // replay has to alternate the two in the same way.
        EXPECT_EQ(m.Facing, TurnAngle(expected.Next(0, 1024)).Angle());
        EXPECT_EQ(m.Type, "scout");
        // Supports get slot 0 and the setup marker alone. A base, as the next test shows, gets no
        // slot but both markers.
        EXPECT_EQ(m.Slot, 0);
        EXPECT_EQ(m.Owner, "Multi0");
        EXPECT_TRUE(m.Setup);
        EXPECT_FALSE(m.Placed);
        EXPECT_NE(m.Cell, PackedCell(2, 2)) << "the home cell is inside the inner radius";
    }
    EXPECT_EQ(p.w.world->SharedRandom().Next(), expected.Next()) << "the scout without a cell drew nothing";
}

TEST(StartingUnitsPlacer, BaseStandsAtHomePlusOffsetAndSupportsGoAroundHome) {
    // This is the one set and it fits south, so choosing it for Multi1 takes no draw. With an
    // inner radius of 1 and an outer radius of 2, the scout has to stand on ring 2.
    auto set = SetOf("none", std::set<std::string>{"south"}, "Yard", {"Scout"});
    set->BaseOffset = CellOffset(-1, 0);
    set->BaseFacing = TurnAngle(256);
    set->SupportFacing = TurnAngle(512);
    set->InnerRadius = 1;
    set->OuterRadius = 2;
    PlacerWorld p({set});
    p.placer->PlaceFor(*p.w.world, p.Seat("Multi1"));
    ASSERT_EQ(p.made.size(), 2u);
    const Made& base = p.made[0];
    EXPECT_EQ(base.Type, "yard");
    // Home (9, 9) plus the offset (-1, 0) gives (8, 9).
    EXPECT_EQ(base.Cell, PackedCell(8, 9));
    EXPECT_EQ(base.Facing, 256);
    EXPECT_EQ(base.Slot, -1);
    EXPECT_TRUE(base.Placed && base.Setup);
    EXPECT_EQ(base.Owner, "Multi1");
    // The annulus lies around the home cell, not the offset base.
    const Made& scout = p.made[1];
    std::vector<PackedCell> ring;
    for (PackedCell c : p.w.world->Map()->CellsInAnnulus(PackedCell(9, 9), 2, 2, false)) ring.push_back(c);
    EXPECT_NE(std::find(ring.begin(), ring.end(), scout.Cell), ring.end());
    EXPECT_EQ(scout.Facing, 512);
    // Given facings draw nothing: only the scout's cell was drawn.
    MtRandom expected(5);
    expected.Next();
    EXPECT_EQ(p.w.world->SharedRandom().Next(), expected.Next());
}

TEST(StartingUnitsPlacer, WithAPathServiceSupportsMustReachTheBase) {
    // Trackers take only the ring cells joined to home (those not west of it).
    const std::vector<std::string> support(12, "Tracker");
    // Twelve trackers are more than the joined cells can hold, so the number made equals the
    // number of cells that pass the path check. Those left over are skipped without an error.
    PlacerWorld p({SetOf("none", std::set<std::string>{"north"}, std::nullopt, support)}, Testing::DefaultPlayers,
                  true);
    p.placer->PlaceFor(*p.w.world, p.Seat("Multi0"));
    std::size_t joined = 0;
    for (PackedCell c : p.w.world->Map()->CellsInAnnulus(PackedCell(2, 2), 1, 1, false))
        if (c.X() >= 2) ++joined;
    ASSERT_GT(joined, 0u);
    EXPECT_EQ(p.made.size(), joined);
    for (const Made& m : p.made) EXPECT_GE(m.Cell.X(), 2);

    // The tracker's mover now names "wheeled", while the world entity has only "tracked". The
    // rules are looked up by name during placement, so the error comes from PlaceFor and not from
    // building the world.
    PlacerWorld unknown({SetOf("none", std::set<std::string>{"north"}, std::nullopt, {"Tracker"})},
                        Testing::DefaultPlayers, true, "wheeled");
    EXPECT_THROW(unknown.placer->PlaceFor(*unknown.w.world, unknown.Seat("Multi0")), KeyNotFoundError)
        << "movement rules the world does not have";
}

TEST(StartingUnitsPlacer, APickOfTheZeroCellCountsAsNone) {
    auto set = SetOf("none", std::set<std::string>{"north"}, std::nullopt, {"Corner", "Scout"});
    // Rings 1 to 4 around (2, 2) reach as far as (0, 0). The assertion below confirms this, since
    // otherwise the corner unit would be missing simply because its cell is out of range.
    set->OuterRadius = 4;
    set->SupportFacing = TurnAngle(0);
    PlacerWorld p({set});
    std::vector<PackedCell> annulus;
    for (PackedCell c : p.w.world->Map()->CellsInAnnulus(PackedCell(2, 2), 1, 4, false)) annulus.push_back(c);
    ASSERT_NE(std::find(annulus.begin(), annulus.end(), PackedCell::Zero), annulus.end());
    // The corner unit comes first in the set, so this also shows that a support without a cell is
    // skipped and the next one still gets its turn. The scout may enter (0, 0) too; that it ends
    // up elsewhere rests on the draw from seed 5.
    p.placer->PlaceFor(*p.w.world, p.Seat("Multi0"));
    // The corner unit could only stand on (0, 0), which reads as no cell.
    ASSERT_EQ(p.made.size(), 1u);
    EXPECT_EQ(p.made[0].Type, "scout");
}

TEST(StartingUnitsPlacer, SupportTypesNeedADefinitionWithAMover) {
    struct Case {
        const char* name;
        const char* support;
        bool unknown; // no definition at all
    };
    // The hut is defined but has no mover to ask about free cells, which is an invalid operation.
    // The ghost is not among the descriptors at all, which is a failed lookup. The exception type
    // tells the two mistakes apart.
    for (const Case c : {Case{"no mover configuration", "Hut", false}, Case{"no definition", "Ghost", true}}) {
        SCOPED_TRACE(c.name);
        PlacerWorld p({SetOf("none", std::set<std::string>{"north"}, std::nullopt, {c.support})});
        if (c.unknown)
            EXPECT_THROW(p.placer->PlaceFor(*p.w.world, p.Seat("Multi0")), KeyNotFoundError);
        else
            EXPECT_THROW(p.placer->PlaceFor(*p.w.world, p.Seat("Multi0")), InvalidOperationError);
        // The error comes before anything has been created, so the player is not left with part of
        // a set.
        EXPECT_TRUE(p.made.empty());
    }
}

TEST(StartingUnitsPlacer, ClassComesFromTheDefinitionTheLobbyOrTheDefault) {
    std::string players(Testing::DefaultPlayers);
    // Swaps the 13 characters of Multi1's name line for the same line plus a class, so that only
    // this player's definition names one. Were the line not there, find would return npos and
    // replace would throw.
    players.replace(players.find("Name: Multi1\n"), 13, "Name: Multi1\n\tStartingUnitsClass: heavy\n");
    struct Case {
        const char* name;
        std::optional<std::string> lobby;
        const char* multi0;
        const char* multi1;
    };
    // Multi1 gives "heavy" in both rows, because a class in the definition outranks the lobby's
    // choice. Multi0 has none of its own and shows the other two steps: the lobby's choice if
    // there is one, else the config's default.
    const Case cases[] = {{"nothing chosen", std::nullopt, "light", "heavy"},
                          {"the lobby's choice", "medium", "medium", "heavy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacerWorld p({}, players);
        // The default and the lobby option are both set after the world has started. They still
        // count because ClassOf reads them when it is asked.
        p.config->DefaultValue = "light";
        if (c.lobby) {
            LobbyOptionState state;
            state.Value = *c.lobby;
            p.w.manager.session.GlobalSettings.Options.Set(std::string(StartingUnitsPlacerConfig::OptionId), state);
        }
        EXPECT_EQ(p.placer->ClassOf(*p.w.world, p.Seat("Multi0")), c.multi0);
        EXPECT_EQ(p.placer->ClassOf(*p.w.world, p.Seat("Multi1")), c.multi1);
    }
}

TEST(StartingUnitsPlacer, SetsAreChosenByClassAndFaction) {
    // Two sets fit north's "none"; the one without factions never does.
    PlacerWorld p({SetOf("none", std::nullopt, "Hut", {}), SetOf("none", std::set<std::string>{"north"}, "Yard", {}),
                   SetOf("other", std::set<std::string>{"north"}, "Hut", {}),
                   SetOf("none", std::set<std::string>{"north", "south"}, "Hut", {})});
    p.placer->PlaceFor(*p.w.world, p.Seat("Multi0"));
    MtRandom expected(5);
    // The first draw picks among the fitting sets in the order they were given: an even value
    // takes the yard, an odd one the hut. The base's unset facing uses the second draw, so
    // exchanging the two steps would change both results.
    const bool second = static_cast<uint32_t>(expected.Next()) % 2 == 1;
    ASSERT_EQ(p.made.size(), 1u);
    EXPECT_EQ(p.made[0].Type, second ? "hut" : "yard");
    EXPECT_EQ(p.made[0].Facing, TurnAngle(expected.Next(0, 1024)).Angle());

    // North finds nothing here: the first set has the right class but no factions, and the second
    // has neither the class nor the faction.
    PlacerWorld none(
        {SetOf("none", std::nullopt, "Hut", {}), SetOf("other", std::set<std::string>{"south"}, "Hut", {})});
    try {
        none.placer->PlaceForAll(*none.w.world);
        FAIL() << "a set was found";
    } catch (const InvalidOperationError& e) {
        // The message names the faction and class that found no set. South has no fitting set
        // either, so reading north here shows that Multi0 is served first.
        const std::string message = e.what();
        EXPECT_NE(message.find("'north'"), std::string::npos) << message;
        EXPECT_NE(message.find("'none'"), std::string::npos) << message;
    }
    EXPECT_TRUE(none.made.empty());
}

TEST(StartingUnitsPlacerConfig, OffersOneDropDownOfTheClassesWhenSetsExist) {
    // The class "light" occurs in two sets but is offered once, in the place where it first
    // appears. Sets without factions count for the drop-down, although none of them would ever be
    // given to a player.
    PlacerWorld p({SetOf("light", std::nullopt, std::nullopt, {}), SetOf("heavy", std::nullopt, std::nullopt, {}),
                   SetOf("light", std::nullopt, std::nullopt, {})});
    p.config->DefaultValue = "light";
    ::Veltor::Testing::MemoryFileSystem translations({{"classes.ftl", "class-light = Light\n"}});
    const std::vector<std::string> files = {"classes.ftl"};
    // The translations are loaded before the options are requested, so that "class-light" has a
    // text; "class-heavy" is left out to show the fallback. The instance is shared, so the table
    // stays loaded after this test.
    Localization::Shared().Initialize("en", files, translations);
    const MatchOptionSequence options = p.config->LobbyOptions(*p.w.preview, p.w.rules);
    MatchOptionSequence::Enumerator first = options.Enumerate();
    MatchOptionSequence::Enumerator again = options.Enumerate();
    ASSERT_TRUE(first.MoveNext());
    ASSERT_TRUE(again.MoveNext());
    EXPECT_NE(&first.Current(), &again.Current());
    const auto* option = dynamic_cast<const ChoiceOptionDescriptor*>(&first.Current());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->Id(), StartingUnitsPlacerConfig::OptionId);
    EXPECT_EQ(option->DefaultValue(), "light");
    ASSERT_EQ(option->Values().Count(), 2u);
    EXPECT_EQ(option->Values().At(0).first, "light");
    EXPECT_EQ(option->Values().At(0).second, "Light");
    EXPECT_EQ(option->Values().At(1).second, "class-heavy") << "an untranslated name stays its key";
    EXPECT_EQ(option->Values().At(1).first, "heavy");
    EXPECT_FALSE(first.MoveNext());

    // Without sets there is no class to choose from, so the sequence is empty and the lobby gets
    // no drop-down at all.
    PlacerWorld without({});
    EXPECT_FALSE(without.config->LobbyOptions(*without.w.preview, without.w.rules).Enumerate().MoveNext());
}

} // namespace StartingUnitsPlacerTests
} // namespace Veltor::Common
