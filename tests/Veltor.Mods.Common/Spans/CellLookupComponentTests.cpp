/*
 * Checks how CellLookupComponent turns span tiles painted on the map into section entities and
 * then tells which section covers a cell. Each test paints tiles through LookupWorld and calls
 * Load, which builds the component over the listed entity types and runs WorldLoaded at once.
 * Painting therefore has to come before Load. The results are read from two sides: the entities
 * found in the world, and the sections that the lookup returns for single cells. Both sides must
 * name the same SpanSection objects.
 */
#include "Veltor.Mods.Common/Spans/CellLookupComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include "SpanMapFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace Veltor::Common {
namespace CellLookupComponentTests {

template <class T>
std::shared_ptr<ComponentConfig> Borrowed(T& config) {
    // The deleter does nothing because the config is a member of the fixture, not a heap object.
    // Without it the last shared_ptr would try to delete that member.
    return std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {});
}

// The span tile set plus a 2 x 3 template (30, all plain) and a template
// of 16 x 17 tiles (40) of which only tile 0 is given.
std::string LookupTemplates() {
    return Testing::SpanTileTemplates() +
           "\tTall:\n\t\tTemplateId: 30\n\t\tTemplateSize: 2,3\n\t\tImages: t.png\n\t\tTileEntries:\n"
           "\t\t\t0: Plain\n\t\t\t1: Plain\n\t\t\t2: Plain\n\t\t\t3: Plain\n\t\t\t4: Plain\n\t\t\t5: Plain\n"
           "\tHuge:\n\t\tTemplateId: 40\n\t\tTemplateSize: 16,17\n\t\tImages: t.png\n\t\tTileEntries:\n"
           "\t\t\t0: Plain\n";
}

// "span": sections of the 3 x 1 templates 10 (intact) and 11 (damaged),
// linked to the sections three cells left and right; "tall" of template
// 30; "huge" of template 40.
struct LookupWorld : Testing::SpanMapWorld {
    // The tile set, the templates and the descriptors are all filled in before Start, so the world
    // starts with complete rules.
    LookupWorld() {
        tileSet = ::Veltor::Testing::ReadTileSet(::Veltor::Testing::TileSetText(LookupTemplates()));
        health.HitPoints = 100;
        span.Template = 10;
        span.DamagedTemplate = 11;
        span.FirstNeighbourOffset = CellOffset(-3, 0);
        span.SecondNeighbourOffset = CellOffset(3, 0);
        tall.Template = 30;
        huge.Template = 40;
        AddDescriptor("span", {Borrowed(health), Borrowed(span), Borrowed(position)});
        AddDescriptor("tall", {Borrowed(health), Borrowed(tall), Borrowed(position)});
        AddDescriptor("huge", {Borrowed(health), Borrowed(huge), Borrowed(position)});
        // Has a position but no section, so that listing it as a span type must fail the load.
        AddDescriptor("plain", {Borrowed(position)});
        Start();
    }
    // Paints the template's tiles from the origin, tile by tile.
    void Paint(uint16_t templateId, int32_t w, int32_t h, PackedCell origin) {
        for (int32_t k = 0; k < w * h; ++k) {
            // Tiles are numbered row by row. With w = 2 and the origin (9, 3), k = 5 gives column
            // 1 and row 2, which is the cell (10, 5).
            const PackedCell cell(origin.X() + k % w, origin.Y() + k / w);
            if (Map().Tiles().Contains(cell))
                Map().Tiles().Set(cell, TerrainTileRef(templateId, static_cast<uint8_t>(k)));
        }
    }
    // The conversion runs inside this call, so a fault in the rules reaches the caller from here,
    // whether the constructor or WorldLoaded raises it.
    CellLookupComponent& Load(std::vector<std::string> types = {"span", "tall", "huge"}) {
        config.EntityTypes = std::move(types);
        lookup = std::make_unique<CellLookupComponent>(World(), config);
        lookup->WorldLoaded(World());
        return *lookup;
    }
    // The result keeps the order of EntitiesById. The tests index into it and expect the
    // placements by rows from the top, and from left to right within a row.
    std::vector<SimEntity*> Sections() {
        std::vector<SimEntity*> found;
        for (const auto& [id, entity] : World().EntitiesById())
            if (entity != nullptr && entity->GetOrDefault<SpanSection>() != nullptr) found.push_back(entity.get());
        return found;
    }

    HealthConfig health;
    SpanSectionConfig span, tall, huge;
    CellPositionConfig position;
    CellLookupComponentConfig config;
    std::unique_ptr<CellLookupComponent> lookup;
};

TEST(CellLookupComponentTest, APlacedTemplateBecomesOneEntityAtItsOrigin) {
    LookupWorld w;
    w.Paint(30, 2, 3, PackedCell(9, 3)); // tile 3 lands on (10, 4)
    CellLookupComponent& lookup = w.Load();
    EXPECT_EQ(lookup.TemplateEntities().Get(10).EntityType, "span");
    // Template 11 is the damaged one, and 49 is its health number. A section made from it starts
    // with 49 of its 100 hit points, which the next test checks on the entity.
    EXPECT_EQ(lookup.TemplateEntities().Get(11).Number, 49);
    std::vector<SimEntity*> sections = w.Sections();
    ASSERT_EQ(sections.size(), 1u);
    SimEntity* tall = sections[0];
    EXPECT_EQ(tall->DescriptorName(), "tall");
    EXPECT_EQ(tall->Location(), PackedCell(9, 3));
    EXPECT_EQ(tall->Owner(), w.World().WorldEntity()->Owner());
    SpanSection& section = tall->Get<SpanSection>();
    EXPECT_EQ(section.CurrentTemplate(), 30);
    EXPECT_EQ(section.Region().size(), 6u);
    // Walks the 2 x 3 block row by row, from (9, 3) at k = 0 to (10, 5) at k = 5, so that a hole
    // or a swapped width and height would show.
    for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(lookup.Get(PackedCell(9 + k % 2, 3 + k / 2)), &section) << k;
    // The first cell to the right of the block. This and the two far cells below must answer null
    // instead of throwing.
    EXPECT_EQ(lookup.Get(PackedCell(11, 4)), nullptr);
    EXPECT_EQ(lookup.Get(PackedCell(-1, 4)), nullptr);
    EXPECT_EQ(lookup.Get(PackedCell(40, 4)), nullptr);
    // The conversion is good for one run per component; a second call is refused.
    EXPECT_THROW(lookup.WorldLoaded(w.World()), InvalidOperationError);
}

TEST(CellLookupComponentTest, NeighbouringPlacementsMakeLinkedSectionsAtTheirHealth) {
    LookupWorld w;
    w.Paint(10, 3, 1, PackedCell(2, 5));
    // Three cells to the right of the first placement, which matches the neighbour offsets of -3
    // and 3: 2 + 3 = 5 and 5 - 3 = 2. Any other distance would leave the two sections unlinked.
    w.Paint(11, 3, 1, PackedCell(5, 5));
    // Wrong pieces: another template's tile and a tile of the wrong index
    // inside where a third placement would be.
    w.Paint(10, 3, 1, PackedCell(8, 5));
    w.Map().Tiles().Set(PackedCell(9, 5), TerrainTileRef(1, 0));
    w.Map().Tiles().Set(PackedCell(10, 5), TerrainTileRef(10, 0));
    CellLookupComponent& lookup = w.Load();
    std::vector<SimEntity*> sections = w.Sections();
    // (8, 5) and the stray tile 0 at (10, 5) are two placements of their own.
    ASSERT_EQ(sections.size(), 4u);
    SpanSection& first = sections[0]->Get<SpanSection>();
    SpanSection& second = sections[1]->Get<SpanSection>();
    EXPECT_EQ(sections[0]->Location(), PackedCell(2, 5));
    EXPECT_EQ(sections[1]->Location(), PackedCell(5, 5));
    EXPECT_EQ(sections[1]->Get<Health>().HitPoints(), 49);
    EXPECT_EQ(second.Neighbour(0), &first);
    EXPECT_EQ(first.Neighbour(1), &second);
    EXPECT_EQ(lookup.Get(PackedCell(4, 5)), &first);
    EXPECT_EQ(lookup.Get(PackedCell(5, 5)), &second);
    // The cut placement at (8, 5) keeps only its own tile.
    EXPECT_EQ(sections[2]->Get<SpanSection>().Region(), std::vector<PackedCell>{PackedCell(8, 5)});
    EXPECT_EQ(lookup.Get(PackedCell(9, 5)), nullptr);
    EXPECT_EQ(sections[3]->Location(), PackedCell(10, 5));
}

TEST(CellLookupComponentTest, APlacementCutByTheMapEdgeConvertsItsInsideCells) {
    LookupWorld w;
    // Tiles 1, 3, 5 only: the left column lies off the map.
    for (int32_t y = 0; y < 3; ++y)
        w.Map().Tiles().Set(PackedCell(0, 4 + y), TerrainTileRef(30, static_cast<uint8_t>(2 * y + 1)));
    // Template 40 has 272 tiles: its loop must end.
    w.Map().Tiles().Set(PackedCell(12, 12), TerrainTileRef(40, 0));
    CellLookupComponent& lookup = w.Load();
    std::vector<SimEntity*> sections = w.Sections();
    ASSERT_EQ(sections.size(), 2u);
    // Tile 1 of a template two cells wide sits in column 1 of row 0. Found at (0, 4), it puts the
    // origin at (-1, 4), so the entity's location may lie off the map while its region holds
    // inside cells alone.
    EXPECT_EQ(sections[0]->Location(), PackedCell(-1, 4));
    EXPECT_EQ(sections[0]->Get<SpanSection>().Region(),
              (std::vector<PackedCell>{PackedCell(0, 4), PackedCell(0, 5), PackedCell(0, 6)}));
    // 16 x 17 makes 272 tiles, more than the 256 values of a uint8_t. A loop counting in that type
    // would wrap from 255 to 0 and never reach the end.
    EXPECT_EQ(sections[1]->Get<SpanSection>().Region(), std::vector<PackedCell>{PackedCell(12, 12)});
    EXPECT_EQ(lookup.Get(PackedCell(12, 12)), &sections[1]->Get<SpanSection>());
}

TEST(CellLookupComponentTest, RulesFaultsStopTheLoadBeforeAnythingIsMade) {
    struct Case {
        std::vector<std::string> types;
        const char* name;
    };
    // The last case lists one type twice, so templates 10 and 11 would each be given two entity
    // types.
    for (const Case& c : {Case{{"span", "nosuch"}, "an unknown type"}, Case{{"plain"}, "a type without a section"},
                          Case{{"span", "span"}, "a template listed twice"}}) {
        LookupWorld w;
        // A valid placement is on the map, so an empty section list afterwards shows that the
        // fault came up before the conversion made its first entity.
        w.Paint(10, 3, 1, PackedCell(2, 5));
        EXPECT_THROW(w.Load(c.types), Error) << c.name;
        EXPECT_TRUE(w.Sections().empty()) << c.name;
    }
    // Sections hold on through their entity's ownership.
    LookupWorld w;
    w.Paint(10, 3, 1, PackedCell(2, 5));
    CellLookupComponent& lookup = w.Load();
    SimEntity* entity = w.Sections()[0];
    // A plain pointer without ownership. Reading it after the entity is destroyed relies on the
    // entity still being held elsewhere.
    SpanSection* section = lookup.Get(PackedCell(3, 5));
    entity->Destroy();
    w.Ticks(1);
    EXPECT_EQ(lookup.Get(PackedCell(3, 5)), section);
    EXPECT_EQ(section->CurrentTemplate(), 10);
}

} // namespace CellLookupComponentTests
} // namespace Veltor::Common
