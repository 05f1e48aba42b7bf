#include "Veltor.Mods.Common/Drawing/Terrain/CellSignature.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainColourSignature.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Map/TerrainTileInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

#include "../../Helpers/RulesWorld.h"
#include "../RuleSetOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace CellSignatureTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

using Cells = std::vector<std::pair<PackedCell, ArgbColor>>;

// Takes three cells east of (2, 3).
class ThreeCells final : public Object, public CellOccupier {
public:
    // The row begins at (2, 3) itself, the cell the entity stands in, so the location case gives
    // the same cell as the first entry here.
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override {
        return {
            {PackedCell(2, 3, 0), CellSlot{}}, {PackedCell(3, 3, 0), CellSlot{}}, {PackedCell(4, 3, 0), CellSlot{}}};
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ThreeCells>("SignatureThreeCells").Interface<CellOccupier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Tint final : public Object, public RadarColorModifier {
public:
    explicit Tint(uint32_t colour) : colour_(colour) {}
    // Ignores the colour passed in, so a result in this colour proves that the modifier was asked.
    ArgbColor RadarColor(const SimEntity&, ArgbColor) const override { return colour_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Tint>("SignatureTint").Interface<RadarColorModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ArgbColor colour_;
};

// "blip" takes three cells and shows on the radar unless it holds "dark";
// "tinted" also has two colour modifiers (the first counts).
struct SignatureWorld : RulesWorld {
    // The parameter hides the inherited member, hence the this->. It is stored before Start() so
    // that the world starts with it.
    explicit SignatureWorld(bool viewerIsLocal = true) {
        this->viewerIsLocal = viewerIsLocal;
        // The condition has to be in place before its default is evaluated, and both before the
        // descriptors are started.
        signature->Condition = std::make_shared<FlagExpression>("!dark");
        signature->EvaluateDefaultCondition();
        // Works out as 2.5 and 3.5 cells of 1024 units, the middle of cell (2, 3).
        auto spot = std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position(2560, 3584, 0)); });
        auto cells = std::make_shared<MadeBy>([] { return std::make_unique<ThreeCells>(); });
        AddDescriptor("blip", {spot, cells, signature});
        AddDescriptor("tinted",
                      {spot, cells, std::make_shared<MadeBy>([] { return std::make_unique<Tint>(0xFF112233u); }),
                       std::make_shared<MadeBy>([] { return std::make_unique<Tint>(0xFF445566u); }), signature});
        Start();
    }
    // Starts from an empty list each time, so cells of an earlier call cannot slip into the
    // comparison.
    Cells Signature(SimEntity* e) {
        Cells cells;
        e->Get<CellSignature>().AddSignatureCells(*e, cells);
        return cells;
    }
    // Both descriptors share this one config, so a change by a test reaches "blip" and "tinted"
    // alike. As a member initializer it exists before the constructor body uses it.
    std::shared_ptr<CellSignatureConfig> signature = std::make_shared<CellSignatureConfig>();
};

TEST(CellSignature, OneCellPerOccupiedCellOrTheLocationInTheOwnersColour) {
    SignatureWorld w;
    SimEntity* e = w.Described("blip", w.enemy);
    const ArgbColor colour = w.enemy->Colour();
    EXPECT_EQ(w.Signature(e),
              (Cells{{PackedCell(2, 3, 0), colour}, {PackedCell(3, 3, 0), colour}, {PackedCell(4, 3, 0), colour}}));
    w.signature->UseLocation = true;
    EXPECT_EQ(w.Signature(e), (Cells{{PackedCell(2, 3, 0), colour}}));
    SimEntity* tinted = w.Described("tinted", w.enemy);
    // UseLocation is still on from above, hence one cell instead of three.
    EXPECT_EQ(w.Signature(tinted), (Cells{{PackedCell(2, 3, 0), ArgbColor(0xFF112233u)}})) << "the first modifier";
    e->GrantFlag("dark");
    EXPECT_TRUE(w.Signature(e).empty()) << "disabled";
}

TEST(CellSignature, OnlyTheListedRelationsToTheViewerShowTheEntity) {
    SignatureWorld w;
    w.signature->UseLocation = true;
    // The value 4 admits the allied owner and refuses both the hostile and the neutral one below.
    w.signature->ShownToRelations = 4;
    EXPECT_EQ(w.Signature(w.Described("blip", w.ally)).size(), 1u) << "allied";
    EXPECT_TRUE(w.Signature(w.Described("blip", w.enemy)).empty()) << "hostile";
    // Without its hostile mask the enemy becomes neutral to the viewer. The assertion makes sure
    // of that, as the next check would otherwise just repeat the hostile case.
    w.enemy->SetHostileMask(0);
    ASSERT_EQ(w.enemy->StanceToward(w.viewer), ParticipantRelation::Neutral);
    EXPECT_TRUE(w.Signature(w.Described("blip", w.enemy)).empty()) << "neutral";

    SignatureWorld none(false);
    none.World().SetViewingParticipant(nullptr);
    none.signature->UseLocation = true;
    // With a viewer, 0 would list no relation at all. The entity still shows, because without a
    // viewer there is no relation to test.
    none.signature->ShownToRelations = 0;
    ASSERT_EQ(none.World().ViewingParticipant(), nullptr);
    EXPECT_EQ(none.Signature(none.Described("blip", none.enemy)).size(), 1u) << "no viewer: every enabled one";
}

// Knows two terrain types and no tiles, which is enough for a colour lookup by type name.
class TwoTerrains final : public MapTileSet {
public:
    TwoTerrains() {
        records_[0].Type = "Clear";
        records_[0].Color = ArgbColor(0xFF00FF00u);
        records_[1].Type = "Water";
        records_[1].Color = ArgbColor(0xFF0000FFu);
    }
    const std::string& Id() const override { return id_; }
    TerrainTileRef DefaultTile() const override { return {}; }
    bool TryGetTileInfo(TerrainTileRef, TerrainTileInfo&) const override { return false; }
    // The span points into this object, so it is valid only as long as the tile set lives.
    std::span<const TerrainTypeRecord> TerrainTypes() const override { return records_; }

private:
    std::string id_ = "two";
    TerrainTypeRecord records_[2];
};

TEST(TerrainColourSignature, ShowsTheTerrainTypesColourAndTheRulesRefuseAnUnknownType) {
    const auto tiles = std::make_shared<TwoTerrains>();
    TerrainColourSignatureConfig config;
    config.TerrainType = "Water";
    EXPECT_EQ(config.ColourIn(*tiles), ArgbColor(0xFF0000FFu));
    // The colour is looked up once and handed over, so the signature itself needs no tile set.
    const TerrainColourSignature signature(config.ColourIn(*tiles));
    SignatureWorld w;
    EXPECT_EQ(signature.RadarColor(*w.Described("blip", w.enemy), ArgbColor(0xFFFFFFFFu)), ArgbColor(0xFF0000FFu))
        << "whatever the colour it is given";

    auto known = std::make_shared<TerrainColourSignatureConfig>();
    known->TerrainType = "Clear";
    EXPECT_NO_THROW(Testing::RuleSetOf({{"buoy", {known}}}, tiles));
    auto unknown = std::make_shared<TerrainColourSignatureConfig>();
    unknown->TerrainType = "Lava";
    // The unknown type is refused while the rule set is being built, before any entity could ask
    // for its colour.
    EXPECT_THROW(Testing::RuleSetOf({{"buoy", {unknown}}}, tiles), ContentError);
}

} // namespace CellSignatureTests
} // namespace Veltor::Common
