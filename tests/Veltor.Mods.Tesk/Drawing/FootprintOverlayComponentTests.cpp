// The live footprint overlay: a building placed with its top left cell on
// the test map gets one animation per bottom cell in its sprite body, with
// the same frames, sequences, offsets and depths as its placement preview.

#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayShown.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Veltor::Testing::DescriptorTable;
using Veltor::Testing::FactoryConfig;
using Veltor::Testing::Makes;
using Veltor::Testing::SpriteOverlayWorld;

// A world with a "yard" kind that has a 3x2 footprint and the overlay under test. Tests change the
// overlay config first and call Place afterwards, because the overlay's cells are made when the
// entity is created.
struct LiveFootprintWorld {
    LiveFootprintWorld() {
        w.withFrame = false;
        w.withFacing = false;
        w.moreKinds = [this](DescriptorTable& rules) {
            // The kind is given the shared config objects themselves, so settings made later
            // through footprint and overlay are the ones the yard is built with.
            rules.AddConfigs("yard", {std::make_shared<FactoryConfig>(Makes<Veltor::Testing::OverlayTestSpot>()),
                                      w.sprites, footprint, overlay});
        };
        w.Start();
        // "bib" has a variant for grass and "plain" has none, which lets the tests tell a terrain
        // variant from the fallback to the base sequence. Six frames cover the six cells of a 3x2
        // footprint.
        w.graphics.files.Set("sequences.yaml", "tank:\n"
                                               "    bib:\n        Length: 6\n"
                                               "    bib-Grass:\n        Length: 6\n"
                                               "    plain:\n        Length: 6\n");
        // The sequence file was replaced after Start, so the cache is made anew to read it.
        w.sequences = std::make_unique<SequenceCache>(w.graphics.Files(), w.graphics, nullptr, nullptr);
        footprint->PatternSize = CellOffset(3, 2);
    }

    // The yard with its top left cell at (x, y).
    std::shared_ptr<SimEntity> Place(int32_t x, int32_t y) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<Common::LocationInit>(PackedCell(x, y)));
        std::shared_ptr<SimEntity> entity = w.World().CreateEntity(true, "yard", inits);
        // The world helper keeps a reference too, so the entity lives on if the caller drops its
        // own.
        w.entities.push_back(entity);
        return entity;
    }

    SpriteOverlayWorld w;
    std::shared_ptr<Common::FootprintComponentConfig> footprint = std::make_shared<Common::FootprintComponentConfig>();
    std::shared_ptr<FootprintOverlayComponentConfig> overlay = std::make_shared<FootprintOverlayComponentConfig>();
};

TEST(FootprintOverlayComponent, OneAnimationPerBottomCellInTheSpriteBody) {
    struct Case {
        bool singleRow;
        std::string sequence;
        std::string palette;
        // Cells at x = 16 lie off the 16-cell map.
        std::vector<std::string> shown;
        // The footprint row that the first drawn cell lies in: 0 when both rows are drawn, 1 when
        // the bottom row is drawn alone.
        int32_t firstRow;
    };
    const std::vector<Case> cases = {
        {false, "bib", "", {"bib-Grass", "bib-Grass", "bib", "bib-Grass", "bib-Grass", "bib"}, 0},
        {true, "bib", "terrain", {"bib-Grass", "bib-Grass", "bib"}, 1},
        {false, "plain", "", {"plain", "plain", "plain", "plain", "plain", "plain"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sequence << (c.singleRow ? " single row" : ""));
        LiveFootprintWorld d;
        d.overlay->SingleRow = c.singleRow;
        d.overlay->FootprintSequence = c.sequence;
        d.overlay->FootprintPalette = c.palette;
        // The footprint covers x = 14, 15 and 16, so the third cell of each row is off the map. It
        // is still drawn, but with the base sequence, as there is no terrain to choose a variant
        // from.
        std::shared_ptr<SimEntity> yard = d.Place(14, 3);
        const auto& cells = yard->Get<FootprintOverlayComponent>().Cells();
        // The sizes are asserted, not just expected, because the loop below indexes both lists by
        // cell.
        ASSERT_EQ(cells.size(), c.shown.size());
        const auto& entries = yard->Get<Common::SpriteBody>().Animations();
        ASSERT_EQ(entries.size(), cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "cell " << i);
            // Frames count the drawn cells, not the footprint's cells: with a single row, frame 0
            // belongs to the bottom row's left cell.
            const int32_t index = static_cast<int32_t>(i);
            const SpriteAnimation& animation = *cells[i].Animation;
            EXPECT_EQ(animation.CurrentSequence(), animation.GetSequence(c.shown[i]));
            EXPECT_EQ(animation.CurrentFrame(), index);
            // A 3x2 footprint's centre lies a cell right and half a cell down of its top left cell's.
            const Int3Offset offset((index % 3) * 1024 + 1024, (index / 3 + c.firstRow) * 1024 + 512, 0);
            const OffsetAnimation& placed = *cells[i].Placed;
            // The offset is a function of position; asking at the origin gives the plain offset.
            // Cell 4 of two rows is in column 1, row 1: X = 1024 + 1024 = 2048 and Y = 1024 + 512
            // = 1536.
            EXPECT_EQ(placed.Offset()(Int3Position(0, 0, 0)), offset);
            // The last 512 is the Y of the footprint's centre, which offset.Y already includes, so
            // it counts twice. For cell 4 the depth is -512 - 1536 - 512 = -2560.
            EXPECT_EQ(placed.ZOffset()(Int3Position(0, 0, 0)), -512 - offset.Y - 512);
            // The sprite body refers to the very animation the component holds, in the same order,
            // so the two lists must stay in step.
            EXPECT_EQ(entries[i].Placed, &placed);
            // Without a palette of its own, the sprite body's player palette.
            EXPECT_EQ(entries[i].PaletteName, c.palette.empty() ? d.w.sprites->PlayerPalette : c.palette);
            // An empty palette name is what marks the entry as using a player palette; a named one
            // such as "terrain" is taken as it stands.
            EXPECT_EQ(entries[i].IsPlayerPalette, c.palette.empty());
        }
    }
}

TEST(FootprintOverlayComponent, PreviewsOfTheEntityCarryTheShownMarker) {
    LiveFootprintWorld d;
    std::shared_ptr<SimEntity> yard = d.Place(2, 2);
    TypeIndexedSet inits;
    // Goes through the modifiers as a preview of a live entity would, starting from an empty set,
    // so the marker found below can come from the yard's components alone.
    for (const Common::PreviewInitModifier& modifier : yard->All<Common::PreviewInitModifier>())
        modifier.ModifyPreviewInits(*yard, inits);
    // With this marker among its values, a preview leaves the overlay out, so it is not drawn a
    // second time over the live one.
    EXPECT_NE(inits.GetOrDefault<FootprintOverlayShown>(), nullptr);
}

} // namespace
} // namespace Veltor::Tesk::Testing
