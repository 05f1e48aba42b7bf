/*
 * Checks how the two kinds of span piece change the map while they exist and put it back when they
 * are removed. PieceWorld registers a "raised" and a "ground" descriptor before the world starts.
 * A test then places walkers, creates a piece over them, reads cells, terrain and deaths, and may
 * remove the piece and read again. Walkers are placed first because they are asked whether they
 * can stay when a piece alters the cells under them.
 */
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomLayerCells.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPiece.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPieceConfig.h"
#include "Veltor.Mods.Common/Spans/TerrainSpanPiece.h"
#include "Veltor.Mods.Common/Spans/TerrainSpanPieceConfig.h"

#include "SpanMapFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Common::Testing {
namespace SpanPieceTests {

template <class T>
std::shared_ptr<ComponentConfig> Borrowed(T& config) {
    // The deleter does nothing, because the config is a member of the fixture and is destroyed
    // with it. The descriptor sees the same object, so a test can change a setting after the start
    // and the next piece created will use it.
    return std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {});
}

// The raised layer: the cells open on it, in the order they came.
class OpenCells final : public Object, public CustomLayerCells {
public:
    void AddCells(std::span<const PackedCell> cells) override { open.insert(open.end(), cells.begin(), cells.end()); }
    void RemoveCells(std::span<const PackedCell> cells) override {
        for (PackedCell c : cells) std::erase(open, c);
    }
    bool IsOpen(PackedCell cell) const {
        // Pieces add their cells in the two-argument form, so the query drops its own layer before
        // comparing: PackedCell(11, 5, 4) matches a stored PackedCell(11, 5).
        return std::find(open.begin(), open.end(), PackedCell(cell.X(), cell.Y())) != open.end();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OpenCells>("SpanTestOpenCells").Interface<CustomLayerCells>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<PackedCell> open;
};

struct PieceWorld : SpanMapWorld {
    // pattern: the footprint of the ground piece, one row.
    explicit PieceWorld(std::string pattern = "_=x") {
        health.HitPoints = 100;
        worldParts.push_back([] { return std::make_unique<OpenCells>(); });
        AddDescriptor("raised", {Borrowed(health), Borrowed(raised), Standing()});
        auto footprint = std::make_shared<FootprintComponentConfig>();
        footprint->PatternSize = CellOffset(static_cast<int32_t>(pattern.size()), 1);
        footprint->Cells = FootprintCellMap();
        // Each character of the pattern is the kind of one cell, left to right: "_=x" fills (0,
        // 0), (1, 0) and (2, 0), of which the first two are free for the piece and the last is
        // solid.
        for (std::size_t i = 0; i < pattern.size(); ++i)
            footprint->Cells.Add(CellOffset(static_cast<int32_t>(i), 0), static_cast<FootprintCellKind>(pattern[i]));
        ground.TerrainType = "Water";
        AddDescriptor("ground", {Borrowed(health), Borrowed(ground), footprint, Standing()});
        Start();
        layer = World().WorldEntity()->GetOrDefault<OpenCells>();
    }
    // Can stay on a raised cell only while the layer has it open.
    Walker::StayTest OnOpenLayer() {
        // Reads the layer at the moment it is asked, so a walker may be placed before the piece
        // opens its cell. Cells off the raised layer pass whatever is open.
        return [this](PackedCell c) { return c.Layer() != RaisedSpanPieceConfig::RaisedLayer || layer->IsOpen(c); };
    }

    HealthConfig health;
    RaisedSpanPieceConfig raised;
    TerrainSpanPieceConfig ground;
    OpenCells* layer = nullptr;
};

TEST(RaisedSpanPieceTest, OpensItsCellsAndStrandsWhoeverStaysWhenItGoes) {
    PieceWorld w;
    SimEntity* up = w.WalkerAt(PackedCell(11, 5, 4), w.OnOpenLayer());
    SimEntity* below = w.WalkerAt(PackedCell(11, 5, 0), w.OnOpenLayer());
    SimEntity* piece = w.Described("raised", PackedCell(10, 5));
    RaisedSpanPiece& p = piece->Get<RaisedSpanPiece>();
    const std::vector<PackedCell> cells{PackedCell(9, 5), PackedCell(10, 5), PackedCell(11, 5)};
    EXPECT_EQ(p.PieceCells(), cells);
    EXPECT_EQ(w.layer->open, cells);
    for (PackedCell c : cells) EXPECT_EQ(w.grid->EntitiesAt(c), piece);
    EXPECT_EQ(p.Location(), PackedCell(10, 5));
    EXPECT_EQ(p.DamageState(), 1);
    EXPECT_FALSE(SpanMapWorld::Dead(up));

    // Removal closes the cells again. `up` then fails its stay test and its death is credited to
    // the piece, while `below`, on layer 0 of the same cell, passes and lives.
    w.World().RemoveEntity(*piece);
    EXPECT_TRUE(w.layer->open.empty());
    for (PackedCell c : cells) EXPECT_EQ(w.grid->EntitiesAt(c), nullptr);
    EXPECT_TRUE(SpanMapWorld::Dead(up));
    EXPECT_EQ(SpanMapWorld::KillerOf(up), piece);
    EXPECT_FALSE(SpanMapWorld::Dead(below));
}

TEST(RaisedSpanPieceTest, RepairHealsFullyAndDemolitionWaitsForTheFrameEnd) {
    PieceWorld w;
    SimEntity* piece = w.Described("raised", PackedCell(10, 5));
    RaisedSpanPiece& p = piece->Get<RaisedSpanPiece>();
    Health& health = piece->Get<Health>();
    // Starts from full, half and nearly none, to show that repair ends at the configured 100 and
    // does not add to what is there.
    for (int32_t hp : {100, 50, 1}) {
        health.SetHitPoints(hp);
        p.Repair(nullptr);
        EXPECT_EQ(health.HitPoints(), 100) << hp;
    }
    SimEntity* saboteur = w.Unit(w.red);
    p.Demolish(saboteur, {});
    // Demolish has only queued the kill at this point, so the piece is still alive; one tick
    // carries it out.
    EXPECT_FALSE(health.IsDead());
    w.Ticks(1);
    EXPECT_TRUE(health.IsDead());
    EXPECT_EQ(p.DamageState(), 32);
}

TEST(SpanPieceWeaponTest, DemolitionWeaponsComeFromTheRules) {
    SpanWeaponTable weapons;
    auto blast = std::make_shared<const WeaponDefinition>();
    weapons.Add("span.demolish", blast);
    RaisedSpanPieceConfig raised;
    raised.PieceWeaponName = ""; // the default name
    raised.ResolveWeapon(weapons);
    EXPECT_EQ(raised.PieceWeapon, blast);
    TerrainSpanPieceConfig ground;
    // Differs in case from the name registered above and still has to find the same weapon.
    ground.DemolishWeaponName = "Span.Demolish";
    ground.ResolveWeapon(weapons);
    EXPECT_EQ(ground.DemolishWeapon, blast);
    raised.PieceWeaponName = "big.bang";
    try {
        raised.ResolveWeapon(weapons);
        // Reached if nothing was thrown. The catch replaces EXPECT_THROW because the message has
        // to name the weapon that could not be found.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("big.bang"), std::string::npos) << e.what();
    }
    ground.DemolishWeaponName = "";
    EXPECT_THROW(ground.ResolveWeapon(weapons), ContentError);
}

TEST(TerrainSpanPieceTest, ForcesItsTerrainWhileItStands) {
    PieceWorld w;
    // Stays anywhere but water; only on water; judges nothing (no stay test).
    SimEntity* dry = w.WalkerAt(PackedCell(4, 5));
    SimEntity* wet =
        w.WalkerAt(PackedCell(5, 5), [&w](PackedCell c) { return w.ForcedTerrain(c.X(), c.Y()) == WaterIndex; });
    // Has a position in cell (4, 5), at 4 * 1024 + 512 = 4608 across and 5632 down, but no Walker
    // part, so a terrain change there has nothing to ask.
    SimEntity* indifferent = w.Unit(w.blue, [] {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Spot>(Int3Position(4 * 1024 + 512, 5 * 1024 + 512, 0)));
        return parts;
    }());
    SimEntity* piece = w.Described("ground", PackedCell(4, 5));
    TerrainSpanPiece& p = piece->Get<TerrainSpanPiece>();
    // Vacant first, then open; the solid cell is the structure's own.
    EXPECT_EQ(p.PieceCells(), (std::vector<PackedCell>{PackedCell(4, 5), PackedCell(5, 5)}));
    EXPECT_EQ(w.ForcedTerrain(4, 5), WaterIndex);
    EXPECT_EQ(w.ForcedTerrain(5, 5), WaterIndex);
    EXPECT_EQ(w.ForcedTerrain(6, 5), 255);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(4, 5)), piece);
    EXPECT_TRUE(SpanMapWorld::Dead(dry));
    EXPECT_EQ(SpanMapWorld::KillerOf(dry), piece);
    EXPECT_FALSE(SpanMapWorld::Dead(wet));

    // The reverse of creation: the forced water is lifted, so now the walker that needs water on
    // (5, 5) dies.
    w.World().RemoveEntity(*piece);
    EXPECT_EQ(w.ForcedTerrain(4, 5), 255);
    EXPECT_EQ(w.ForcedTerrain(5, 5), 255);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(4, 5)), nullptr);
    EXPECT_EQ(w.grid->EntitiesAt(PackedCell(5, 5)), nullptr);
    EXPECT_TRUE(SpanMapWorld::Dead(wet));
    EXPECT_EQ(SpanMapWorld::KillerOf(wet), piece);
    EXPECT_FALSE(SpanMapWorld::Dead(indifferent));
    EXPECT_FALSE(p.IsLoose());
}

TEST(TerrainSpanPieceTest, AFootprintWithoutFreeCellsChangesNothing) {
    PieceWorld w("xx");
    SimEntity* dry = w.WalkerAt(PackedCell(4, 5));
    SimEntity* piece = w.Described("ground", PackedCell(4, 5));
    EXPECT_TRUE(piece->Get<TerrainSpanPiece>().PieceCells().empty());
    EXPECT_EQ(w.ForcedTerrain(4, 5), 255);
    EXPECT_FALSE(SpanMapWorld::Dead(dry));
    // Stronger than survival alone: with no free cell in the footprint, the walker's stay test is
    // not even run.
    EXPECT_EQ(dry->Get<Walker>().Asked, 0);
}

TEST(TerrainSpanPieceTest, RepairAndUnknownTerrain) {
    PieceWorld w;
    SimEntity* piece = w.Described("ground", PackedCell(4, 5));
    piece->Get<Health>().SetHitPoints(50);
    piece->Get<TerrainSpanPiece>().Repair(nullptr);
    EXPECT_EQ(piece->Get<Health>().HitPoints(), 100);
    // The shared config is changed after the first piece was made. The terrain name is looked up
    // when a piece is created, so the error comes from the second one.
    w.ground.TerrainType = "Lava";
    EXPECT_THROW(w.Described("ground", PackedCell(8, 5)), ContentError);
}

} // namespace SpanPieceTests
} // namespace Veltor::Common::Testing
