/*
 * Checks how a span section picks its template from its own health and its neighbours, what that
 * template does to terrain and walkers, and how repair and demolition travel along a row of linked
 * sections. Section and Row make bare entities and link them through MapLayer, while AddWide and
 * WideSection go through a descriptor with a three-cell footprint. Descriptors and world parts
 * have to be in place before the start, which is why several tests pass false and call Start
 * themselves. Repair and demolition need ticks; template and terrain changes caused by damage show
 * at once.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSectionLayer.h"
#include "Veltor.Mods.Common/Spans/WorldTerrainLayer.h"
#include "Veltor.Mods.Common/Spans/WorldTerrainLayerConfig.h"
#include "../Combat/HealthFixture.h"
#include "SpanMapFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace SpanSectionTests {

class CellPosition final : public Object, public PositionSource {
public:
    explicit CellPosition(PackedCell cell) : cell_(cell) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override {
        return Int3Position(cell_.X() * 1024 + 512, cell_.Y() * 1024 + 512, 0);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CellPosition>("SpanTestPosition").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
};

// Finds sections by comparing cells one after another; the first entry for a cell wins. A cell
// without a section gives null, which leaves a section with no neighbour on that side, as at the
// ends of a row. The section pointers are borrowed from entities that SpanWorld keeps.
class MapLayer final : public SpanSectionLayer {
public:
    SpanSection* SectionAt(PackedCell cell) const override {
        for (const auto& [at, section] : sections)
            if (at == cell) return section;
        return nullptr;
    }
    std::vector<std::pair<PackedCell, SpanSection*>> sections;
};

struct SpanWorld : SpanMapWorld {
    explicit SpanWorld(bool start = true) {
        config.Template = 10;
        config.DamagedTemplate = 11;
        config.DestroyedTemplate = 12;
        config.DestroyedFirstTemplate = 13;
        config.DestroyedSecondTemplate = 14;
        config.DestroyedBothTemplate = 15;
        // Index 0 is the neighbour on the left and index 1 the one on the right; the direction
        // arguments of the chain methods use the same numbers.
        config.FirstNeighbourOffset = CellOffset(-1, 0);
        config.SecondNeighbourOffset = CellOffset(1, 0);
        health.HitPoints = 100;
        if (start) Start();
    }

    SpanSection& Section(int32_t x, std::string type = "span") {
        auto e = World().CreateEntityInWorld(
            std::move(type), Parts(std::make_unique<Health>(&health, nullptr), std::make_unique<SpanSection>(&config),
                                   std::make_unique<CellPosition>(PackedCell(x, 5, 0))));
        // Holds the entity alive, since the layer and the tests have just raw pointers to its
        // section.
        kept.push_back(e);
        SpanSection& s = e->Get<SpanSection>();
        layer.sections.emplace_back(PackedCell(x, 5, 0), &s);
        return s;
    }
    // Sections at x = 0 .. count-1, linked left to right.
    std::vector<SpanSection*> Row(int32_t count) {
        std::vector<SpanSection*> row;
        for (int32_t x = 0; x < count; ++x) row.push_back(&Section(x));
        // Linking is a separate pass: a section linked in the first loop would not find its
        // right-hand neighbour, which does not exist yet at that point.
        for (SpanSection* s : row) s->LinkNeighbours(layer);
        return row;
    }
    static void SetHp(SpanSection& s, int32_t hp) { s.SectionHealth().SetHitPoints(hp); }
    // Ticks until nothing is pending, returning on which tick each section
    // reached the given hit points.
    void RunTicks(int32_t ticks) {
        // Runs exactly the given number of frames, whatever is still pending, so a caller has to
        // allow for the delays of its wave.
        for (int32_t i = 0; i < ticks; ++i) World().Tick();
    }

    // A span section of three cells (a 3 x 1 footprint) on (x, 5) .. (x+2, 5).
    SimEntity* WideSection(int32_t x) {
        nextCell = PackedCell(x, 5);
        return Described("wide", nextCell);
    }
    void AddWide() {
        auto footprint = std::make_shared<FootprintComponentConfig>();
        footprint->PatternSize = CellOffset(3, 1);
        footprint->Cells = FootprintCellMap();
        for (int32_t i = 0; i < 3; ++i) footprint->Cells.Add(CellOffset(i, 0), FootprintCellKind::Solid);
        AddDescriptor("wide",
                      {std::shared_ptr<ComponentConfig>(&health, [](ComponentConfig*) {}),
                       std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {}), footprint, Standing()});
    }
    // Both ends are included. A cell whose terrain nothing forces reads as 255.
    std::vector<uint8_t> Terrain(int32_t from, int32_t to) {
        std::vector<uint8_t> row;
        for (int32_t x = from; x <= to; ++x) row.push_back(ForcedTerrain(x, 5));
        return row;
    }

    SpanSectionConfig config;
    HealthConfig health;
    MapLayer layer;
};

TEST(SpanSectionTest, CreationNeedsATerrainTileSet) {
    SpanWorld w(false);
    w.tileSet = std::make_shared<::Veltor::Testing::TestTileSet>();
    w.Start();
    // The world has started with this tile set without complaint; the error comes when a section
    // is created and needs a terrain tile set.
    EXPECT_THROW(w.Section(0), InvalidCastError);
}

TEST(SpanSectionTest, TheTemplateForcesTheTerrainOfItsCells) {
    SpanWorld w(false);
    w.AddWide();
    w.Start();
    constexpr uint8_t P = PlainIndex, W = WaterIndex, None = 255;
    EXPECT_EQ(w.Terrain(3, 7), (std::vector<uint8_t>{None, None, None, None, None}));
    SimEntity* e = w.WideSection(4);
    SpanSection& s = e->Get<SpanSection>();
    EXPECT_EQ(s.Region(), (std::vector<PackedCell>{PackedCell(4, 5), PackedCell(5, 5), PackedCell(6, 5)}));
    EXPECT_EQ(w.Terrain(3, 7), (std::vector<uint8_t>{None, P, P, P, None}));
    ASSERT_EQ(s.CellValues().size(), 3u);
    EXPECT_EQ(s.CellValues()[1].first, PackedCell(5, 5));
    EXPECT_EQ(s.CellValues()[1].second, 0xFF00FF00u); // the plain terrain's colour

    SimEntity* onHole = w.WalkerAt(PackedCell(5, 5));
    SimEntity* onEdge = w.WalkerAt(PackedCell(6, 5));
    SimEntity* beside = w.WalkerAt(PackedCell(7, 5));
    // Damaged: the middle tile is water, but nobody is swept off until the
    // section goes down.
    s.SectionHealth().ApplyDamage(*e, nullptr, DamageRecord(DamageKindSet(), 60), true);
    // 60 damage leaves 40 of 100 hit points, below the half at which the damaged template takes
    // over.
    EXPECT_EQ(s.CurrentTemplate(), 11);
    EXPECT_EQ(w.Terrain(4, 6), (std::vector<uint8_t>{P, W, P}));
    EXPECT_FALSE(SpanMapWorld::Dead(onHole));
    // Down: all water, and whoever stands on it drowns, killed by the section.
    s.SectionHealth().Kill(*e, nullptr, {});
    EXPECT_EQ(s.CurrentTemplate(), 12);
    EXPECT_EQ(w.Terrain(4, 6), (std::vector<uint8_t>{W, W, W}));
    EXPECT_TRUE(SpanMapWorld::Dead(onHole));
    EXPECT_TRUE(SpanMapWorld::Dead(onEdge));
    EXPECT_FALSE(SpanMapWorld::Dead(beside));

    // Repaired: dry again; a newcomer standing there is asked and stays.
    SimEntity* later = w.WalkerAt(PackedCell(4, 5));
    s.RepairChain(nullptr, -1);
    // Repair takes effect in the next frame. `later` was placed while its cell was still water, so
    // it lives because it is asked after the terrain has turned plain.
    w.Ticks(1);
    EXPECT_EQ(s.CurrentTemplate(), 10);
    EXPECT_EQ(w.Terrain(4, 6), (std::vector<uint8_t>{P, P, P}));
    EXPECT_FALSE(SpanMapWorld::Dead(later));
    EXPECT_GT(later->Get<Walker>().Asked, 0);
}

TEST(SpanSectionTest, TilesTheSetLacksLeaveTheMapsOwnTerrain) {
    SpanWorld w(false);
    w.config.UsesNeighbourTemplates = true;
    w.config.DestroyedTemplate = 0; // down with no neighbours down: template 0
    w.config.Template = 20;         // a pair whose first tile is left out
    w.AddWide();
    w.Start();
    SimEntity* e = w.WideSection(4);
    SpanSection& s = e->Get<SpanSection>();
    // The first tile is left out and a pair has no third, so both outer cells keep the map's own
    // terrain and just the middle one is forced.
    EXPECT_EQ(w.Terrain(4, 6), (std::vector<uint8_t>{255, WaterIndex, 255}));
    EXPECT_EQ(s.CellValues()[0].second, 0u);
    EXPECT_EQ(s.CellValues()[1].second, 0xFF112233u);
    s.SectionHealth().Kill(*e, nullptr, {});
    // Here a destroyed id of 0 is used as it stands and forces no terrain. Without neighbour
    // templates the choice falls back to the damaged or the intact one, as TemplateFollowsHealth
    // shows.
    EXPECT_EQ(s.CurrentTemplate(), 0);
    EXPECT_EQ(w.Terrain(4, 6), (std::vector<uint8_t>{255, 255, 255}));
}

// What the world's terrain layer holds for the cells (3, 5) .. (7, 5).
std::vector<std::optional<uint32_t>> LayerRow(const WorldTerrainLayer& layer) {
    std::vector<std::optional<uint32_t>> row;
    // Covers the three cells of a section at 4 and one on each side. An empty optional means that
    // no value was stored, which is not the same as a stored 0.
    for (int32_t x = 3; x <= 7; ++x) row.push_back(layer.CellValue(PackedCell(x, 5)));
    return row;
}

TEST(SpanSectionTest, TheWorldTerrainLayerFollowsTheTilesASectionShows) {
    SpanWorld w(false);
    w.AddWide();
    // Has to be added before Start, so that the layer is there when the first section is created
    // and hands over its values.
    w.worldConfigParts.push_back(std::make_shared<WorldTerrainLayerConfig>());
    w.Start();
    WorldTerrainLayer* layer = WorldTerrainLayer::Of(w.World());
    ASSERT_NE(layer, nullptr);
    const std::optional<uint32_t> none;
    EXPECT_EQ(LayerRow(*layer), (std::vector<std::optional<uint32_t>>(5, none)));

    SimEntity* e = w.WideSection(4);
    SpanSection& s = e->Get<SpanSection>();
    const uint32_t plain = s.CellValues()[0].second;
    EXPECT_EQ(LayerRow(*layer), (std::vector<std::optional<uint32_t>>{none, plain, plain, plain, none}));

    // A new template hands its values over at once: the damaged middle
    // tile is water, and no cell keeps the intact tile's value.
    s.SectionHealth().ApplyDamage(*e, nullptr, DamageRecord(DamageKindSet(), 60), true);
    ASSERT_EQ(s.CurrentTemplate(), 11);
    const uint32_t water = s.CellValues()[1].second;
    EXPECT_NE(water, plain);
    EXPECT_EQ(LayerRow(*layer), (std::vector<std::optional<uint32_t>>{none, plain, water, plain, none}));
}

TEST(SpanSectionTest, ALayerOutsideTheWorldEntityAsksTheSectionsOnceTheWorldHasLoaded) {
    SpanWorld w(false);
    w.config.Template = 20; // its first tile is left out: value 0
    w.AddWide();
    w.Start();
    w.WideSection(4);
    w.WideSection(10);
    // This layer is not a part of the world entity, and the sections exist already, so nothing has
    // been handed to it. WorldLoaded puts off asking the sections until the end of the frame,
    // hence the tick before the values are read.
    WorldTerrainLayer layer(w.World());
    layer.WorldLoaded(w.World());
    EXPECT_EQ(layer.CellValue(PackedCell(5, 5)), std::nullopt) << "asked at the end of the frame";
    w.Ticks(1);
    // 0 is the value of a covered cell whose tile is missing; cell (8, 5), under neither section,
    // stays empty.
    EXPECT_EQ(layer.CellValue(PackedCell(4, 5)), 0u);
    EXPECT_EQ(layer.CellValue(PackedCell(5, 5)), 0xFF112233u);
    EXPECT_EQ(layer.CellValue(PackedCell(11, 5)), 0xFF112233u);
    EXPECT_EQ(layer.CellValue(PackedCell(8, 5)), std::nullopt);

    // Pairs outside the map are left out; a later pair of a cell wins.
    const std::vector<std::pair<PackedCell, uint32_t>> pairs{
        {PackedCell(-1, 5), 1u}, {PackedCell(8, 5), 2u}, {PackedCell(8, 5), 3u}};
    layer.ReceiveCellValues(pairs);
    EXPECT_EQ(layer.CellValue(PackedCell(-1, 5)), std::nullopt);
    EXPECT_EQ(layer.CellValue(PackedCell(8, 5)), 3u);
}

TEST(SpanSectionTest, TemplateFollowsHealth) {
    struct Case {
        int32_t hp;
        uint16_t damaged;
        uint16_t destroyed;
        uint16_t expected;
    };
    // The damaged template starts below half: 50 of 100 still gives 10 and 49 gives 11. An id of 0
    // counts as unset, and the choice falls back to the next better state: dead with no destroyed
    // template gives 11, and with no damaged one either, 10.
    const Case cases[] = {
        {100, 11, 12, 10}, {50, 11, 12, 10}, {49, 11, 12, 11}, {49, 0, 12, 10},
        {0, 11, 12, 12},   {0, 11, 0, 11},   {0, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SpanWorld w;
        w.config.DamagedTemplate = c.damaged;
        w.config.DestroyedTemplate = c.destroyed;
        SpanSection& s = w.Section(0);
        SpanWorld::SetHp(s, c.hp);
        EXPECT_EQ(s.ChooseTemplate(), c.expected) << "hp " << c.hp;
    }
}

TEST(SpanSectionTest, TemplateEntriesSkipUnsetIds) {
    SpanSectionConfig config;
    config.Template = 7;
    EXPECT_EQ(config.TemplateEntries(), (std::vector<SpanTemplateEntry>{{7, 0, 100}}));
    config.DamagedTemplate = 8;
    config.DestroyedBothTemplate = 9;
    // Entries follow the order of the states, and the last number agrees with the health limits in
    // TemplateFollowsHealth: 49 for damaged, 0 for destroyed. Ids left at 0 give no entry, so 9
    // comes straight after 8.
    EXPECT_EQ(config.TemplateEntries(), (std::vector<SpanTemplateEntry>{{7, 0, 100}, {8, 0, 49}, {9, 0, 0}}));
}

TEST(SpanSectionTest, SettingsLoadFromRulesText) {
    SpanSectionConfig config;
    const std::vector<std::string> lines{"Template: 65535", "DamagedTemplate: 7", "FirstNeighbourOffset: -1,0",
                                         "ChainDelay: 3", "UsesNeighbourTemplates: true"};
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true)));
    EXPECT_EQ(config.Template, 65535);
    EXPECT_EQ(config.DamagedTemplate, 7);
    EXPECT_EQ(config.FirstNeighbourOffset, CellOffset(-1, 0));
    EXPECT_FALSE(config.SecondNeighbourOffset.has_value());
    EXPECT_EQ(config.ChainDelay, 3);
    EXPECT_TRUE(config.UsesNeighbourTemplates);
}

TEST(SpanSectionTest, TheDemolitionWeaponMustBeARulesWeapon) {
    SpanSectionConfig::WeaponTable weapons;
    auto blast = std::make_shared<const WeaponDefinition>();
    weapons.Add("blast", blast);
    SpanSectionConfig config;
    for (const char* name : {"", "nothing"}) {
        config.DemolishWeaponName = name;
        EXPECT_THROW(config.ResolveWeapon(weapons), ContentError) << name;
    }
    config.DemolishWeaponName = "Blast";
    config.ResolveWeapon(weapons);
    EXPECT_EQ(config.DemolishWeapon, blast);
}

TEST(SpanSectionTest, DemolitionFiresTheWeaponThenKills) {
    SpanWorld w;
    w.config.DemolishWeapon = std::make_shared<const WeaponDefinition>();
    SpanSection& s = w.Section(0);
    SimEntity* attacker = w.Unit(w.blue);
    s.DemolishChain(attacker, -1, {});
    w.RunTicks(1);
    EXPECT_TRUE(s.SectionHealth().IsDead());
}

TEST(SpanSectionTest, NeighbourTemplatesPickTheDownSide) {
    struct Case {
        std::vector<int> dead;
        uint16_t expected;
    };
    // The middle section lives, but a dead neighbour takes it down; a dead
    // middle section takes both its neighbours down with it.
    const Case cases[] = {{{}, 10}, {{0}, 13}, {{2}, 14}, {{0, 2}, 15}, {{1}, 15}};
    // Templates 13 and 14 mean that the first or the second neighbour is down, 15 that both are.
    // With {1} neither neighbour has lost health, yet the answer is 15, because the dead middle
    // section brings both down.
    for (const Case& c : cases) {
        SpanWorld w;
        w.config.UsesNeighbourTemplates = true;
        auto row = w.Row(3);
        for (int i : c.dead) SpanWorld::SetHp(*row[i], 0);
        EXPECT_EQ(row[1]->ChooseTemplate(), c.expected) << c.dead.size();
    }
    // A dead neighbour of an unlisted type does not count.
    SpanWorld w;
    w.config.UsesNeighbourTemplates = true;
    SpanSection& a = w.Section(0, "rock");
    SpanSection& b = w.Section(1);
    a.LinkNeighbours(w.layer);
    b.LinkNeighbours(w.layer);
    SpanWorld::SetHp(a, 0);
    EXPECT_FALSE(b.IsDown());
    EXPECT_EQ(b.ChooseTemplate(), 10);
}

TEST(SpanSectionTest, LinkingAndChainWalks) {
    SpanWorld w;
    auto row = w.Row(3);
    EXPECT_EQ(row[1]->Neighbour(0), row[0]);
    EXPECT_EQ(row[1]->Neighbour(1), row[2]);
    EXPECT_EQ(row[0]->Neighbour(0), nullptr);
    // From the left end there is nothing in direction 0, so the flag alone decides whether the
    // list is empty or holds the starting section.
    EXPECT_TRUE(row[0]->EnumerateChain(0, false).empty());
    EXPECT_EQ(row[0]->EnumerateChain(0, true), (std::vector<SpanSection*>{row[0]}));
    EXPECT_EQ(row[0]->EnumerateChain(1, true), (std::vector<SpanSection*>{row[0], row[1], row[2]}));
    // Directions are 0 and 1. A bad index throws, while a missing neighbour gives null.
    EXPECT_THROW(row[0]->Neighbour(2), ArgumentOutOfRangeError);
}

TEST(SpanSectionTest, CyclicLinksEndEveryWalk) {
    SpanWorld w;
    auto row = w.Row(3);
    // Joins the ends into a ring. The walks below have to stop on coming back to a section they
    // have seen, or they would not end: from 0 in direction 1 the list is 1 and 2, without 0
    // again.
    row[2]->SetNeighbour(1, row[0]);
    row[0]->SetNeighbour(0, row[2]);
    EXPECT_EQ(row[0]->EnumerateChain(1, false), (std::vector<SpanSection*>{row[1], row[2]}));
    SpanWorld::SetHp(*row[2], 0);
    EXPECT_EQ(row[1]->CombinedDamageState(), 32);

    int done = 0;
    row[0]->RepairChain(nullptr, 1, [&done] { ++done; });
    w.RunTicks(80);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(row[2]->SectionHealth().HitPoints(), 100);
    EXPECT_TRUE(w.World().Effects().empty());

    row[1]->SetHolder(&w.config);
    EXPECT_EQ(row[0]->ChainEndHolder(0), &w.config);
    EXPECT_EQ(row[2]->ChainEndHolder(1), &w.config);
}

TEST(SpanSectionTest, CombinedStateStopsAtHolders) {
    SpanWorld w;
    auto row = w.Row(5);
    SpanWorld::SetHp(*row[4], 0);
    // One dead section at the end gives the dead state, 32, to the living ones as well, since the
    // walk runs the length of the span.
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(row[i]->CombinedDamageState(), 32) << i;
    // A holder on section 2 splits the span: 0..2 no longer see the dead 4.
    row[2]->SetHolder(&w.health);
    EXPECT_EQ(row[0]->CombinedDamageState(), 1);
    EXPECT_EQ(row[3]->CombinedDamageState(), 32);
}

TEST(SpanSectionTest, SetHolderMarksTheEndsAndASecondCallOnlyClears) {
    SpanWorld w;
    auto row = w.Row(5);
    const Object* post = &w.config;
    const Object* other = &w.health;
    row[4]->SetHolder(other);
    row[2]->SetHolder(post);
    EXPECT_EQ(row[2]->Holder(), post);
    // The index is the direction of the walk away from the holder, not towards it: sections to the
    // left of 2 carry the mark at 0, those to the right at 1.
    EXPECT_EQ(row[0]->ChainEndHolder(0), post);
    EXPECT_EQ(row[1]->ChainEndHolder(0), post);
    EXPECT_EQ(row[3]->ChainEndHolder(1), post);
    EXPECT_EQ(row[4]->ChainEndHolder(1), post); // the walk stops after the first holder
    // Clears the holder of a section that has one and ignores the new one. The marks further along
    // the chain stay, so ChainEndHolder can name a holder that has been cleared.
    row[2]->SetHolder(other);
    EXPECT_EQ(row[2]->Holder(), nullptr);
    EXPECT_EQ(row[0]->ChainEndHolder(0), post);
}

TEST(SpanSectionTest, ChainEndIsKeptFromTheFirstRequest) {
    SpanWorld w;
    auto row = w.Row(3);
    EXPECT_TRUE(row[0]->IsChainEnd());
    EXPECT_FALSE(row[1]->IsChainEnd());
    // By its links section 1 is now an end, but the first answer was stored. Links therefore have
    // to be complete before IsChainEnd is first asked.
    row[1]->SetNeighbour(0, nullptr);
    EXPECT_FALSE(row[1]->IsChainEnd());
}

TEST(SpanSectionTest, DeathLeavesTheSectionStanding) {
    SpanWorld w;
    SpanSection& s = w.Section(0);
    s.SectionHealth().Kill(*s.Entity(), nullptr, {});
    w.RunTicks(2);
    EXPECT_FALSE(s.Entity()->Disposed());
    EXPECT_TRUE(s.IsDown());
}

// The tick on which each section of a repair wave from section 0 is whole.
std::vector<int32_t> RepairTicks(SpanWorld& w, std::vector<SpanSection*>& row, int32_t& done) {
    // -1 means not whole within the run. A section that starts whole is recorded at tick 0, before
    // the wave has reached it.
    std::vector<int32_t> at(row.size(), -1);
    row[0]->RepairChain(nullptr, 1, [&done] { ++done; });
    for (int32_t tick = 0; tick < 100; ++tick) {
        w.World().Tick();
        for (std::size_t i = 0; i < row.size(); ++i)
            if (at[i] < 0 && row[i]->SectionHealth().HitPoints() == 100) at[i] = tick;
    }
    return at;
}

TEST(SpanSectionTest, RepairWaveTimingAndCompletion) {
    SpanWorld w;
    auto row = w.Row(4);
    SpanWorld::SetHp(*row[0], 40); // damaged: the next section waits ChainDelay
    SpanWorld::SetHp(*row[2], 0);  // dead: revived
    SpanWorld::SetHp(*row[3], 10);
    int32_t done = 0;
    // With a delay of 20 ticks, 0 is repaired at tick 0, the wave reaches 1 at 20 and 2 one frame
    // later at 21, then 3 at 21 + 20 = 41.
    const auto at = RepairTicks(w, row, done);
    // 0 at once; 1 (whole already) is passed after the delay, and being
    // whole hands on without one (the delayed call still runs a frame
    // later); 2 was dead, so 3 waits the delay again.
    EXPECT_EQ(at, (std::vector<int32_t>{0, 0, 21, 41}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(row[2]->ChooseTemplate(), 10);
}

TEST(SpanSectionTest, RepairWaveStopsAtAHolder) {
    SpanWorld w;
    auto row = w.Row(4);
    for (SpanSection* s : row) SpanWorld::SetHp(*s, 50);
    row[1]->SetHolder(&w.config);
    int32_t done = 0;
    const auto at = RepairTicks(w, row, done);
    // The section with the holder is still repaired, at tick 20; the wave ends there and reports
    // completion, leaving 2 and 3 at 50.
    EXPECT_EQ(at, (std::vector<int32_t>{0, 20, -1, -1}));
    EXPECT_EQ(done, 1);
}

TEST(SpanSectionTest, LoneSectionRepairOnNoDirectionCompletesOnce) {
    SpanWorld w;
    SpanSection& s = w.Section(0);
    SpanWorld::SetHp(s, 0);
    int done = 0;
    // -1 gives the wave no side to go to, so it is complete after this section; the extra ticks
    // would show a second callback.
    s.RepairChain(nullptr, -1, [&done] { ++done; });
    w.RunTicks(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.SectionHealth().HitPoints(), 100);
}

TEST(SpanSectionTest, DemolitionPassesDeadSectionsWithoutDelay) {
    SpanWorld w;
    auto row = w.Row(4);
    // The delay is skipped when the next section is dead already, unlike in a repair, where a
    // damaged section waits even before a whole one. Handing on still takes a frame: 0 falls at
    // tick 0, 1 is passed at 1, 2 falls at 2 and 3 at 2 + 20 = 22.
    SpanWorld::SetHp(*row[1], 0);
    row[0]->DemolishChain(nullptr, 1, {});
    std::vector<int32_t> deadAt(4, -1);
    for (int32_t tick = 0; tick < 60; ++tick) {
        w.World().Tick();
        for (std::size_t i = 0; i < 4; ++i)
            if (deadAt[i] < 0 && row[i]->SectionHealth().HitPoints() < 1) deadAt[i] = tick;
    }
    // 1 is dead already: 0 hands on to it at once, and it hands on at once.
    EXPECT_EQ(deadAt, (std::vector<int32_t>{0, 0, 2, 22}));
}

} // namespace SpanSectionTests
} // namespace Veltor::Common::Testing
