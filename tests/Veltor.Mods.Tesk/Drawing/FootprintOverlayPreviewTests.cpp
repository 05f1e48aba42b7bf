// The placement preview of footprint overlays: one animation per cell of the
// bottom rows of a 3x2 footprint, its frame the cell's index, with the
// sequence's terrain variant on cells of the map's tiles.

#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/FootprintOverlayShown.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Veltor::Testing::SpriteOverlayWorld;

struct FootprintPreviewWorld {
    FootprintPreviewWorld() {
        w.withFrame = false;
        w.withFacing = false;
        w.Start();
        w.graphics.files.Set("sequences.yaml", "tank:\n"
                                               "    bib:\n        Length: 6\n"
                                               "    bib-Grass:\n        Length: 6\n"
                                               "    plain:\n        Length: 6\n");
        w.sequences = std::make_unique<SequenceCache>(w.graphics.Files(), w.graphics, nullptr, nullptr);
        footprint->PatternSize = CellOffset(3, 2);
    }

    // The sprites of the overlay for a kind placed with its top left cell at (x, y).
    // With extra values when given (the live entity's preview values).
    std::vector<Common::PreviewSprite> Preview(int32_t x, int32_t y,
                                               const std::vector<std::shared_ptr<Object>>& extra = {}) {
        auto kind = EntityDescriptor::FromConfigs("Yard", {w.sprites, footprint, overlay});
        TypeIndexedSet inits;
        inits.Add(std::make_shared<Common::LocationInit>(PackedCell(x, y)));
        for (const std::shared_ptr<Object>& init : extra) inits.Add(init);
        Common::EntityPreviewValues values(*kind, w.Renderer(), inits);
        std::vector<Common::PreviewSprite> sprites;
        for (const Common::PreviewSprite& s : overlay->EnumeratePreviewSprites(values, "tank", nullptr, {}))
            sprites.push_back(s);
        return sprites;
    }

    SpriteOverlayWorld w;
    std::shared_ptr<Common::FootprintComponentConfig> footprint = std::make_shared<Common::FootprintComponentConfig>();
    std::shared_ptr<FootprintOverlayComponentConfig> overlay = std::make_shared<FootprintOverlayComponentConfig>();
};

TEST(FootprintOverlayPreview, OneAnimationPerBottomCellWithItsOwnFrame) {
    struct Case {
        bool singleRow;
        std::string sequence;
        // Cells at x = 16 lie off the 16-cell map.
        std::vector<std::string> shown;
        int32_t firstRow;
    };
    const std::vector<Case> cases = {
        {false, "bib", {"bib-Grass", "bib-Grass", "bib", "bib-Grass", "bib-Grass", "bib"}, 0},
        {true, "bib", {"bib-Grass", "bib-Grass", "bib"}, 1},
        {false, "plain", {"plain", "plain", "plain", "plain", "plain", "plain"}, 0},
    };
    for (const Case& c : cases) {
        FootprintPreviewWorld d;
        d.overlay->SingleRow = c.singleRow;
        d.overlay->FootprintSequence = c.sequence;
        const std::vector<Common::PreviewSprite> sprites = d.Preview(14, 3);
        ASSERT_EQ(sprites.size(), c.shown.size()) << c.sequence << (c.singleRow ? " single row" : "");
        // A 3x2 footprint's centre lies a cell right and half a cell down of its top left cell's.
        for (size_t i = 0; i < sprites.size(); ++i) {
            const int32_t index = static_cast<int32_t>(i);
            SCOPED_TRACE(testing::Message() << c.sequence << " cell " << i);
            EXPECT_EQ(sprites[i].Animation->CurrentSequence(), sprites[i].Animation->GetSequence(c.shown[i]));
            EXPECT_EQ(sprites[i].Animation->CurrentFrame(), index);
            const Int3Offset offset((index % 3) * 1024 + 1024, (index / 3 + c.firstRow) * 1024 + 512, 0);
            EXPECT_EQ((*sprites[i].Offset)(), offset);
            EXPECT_EQ((*sprites[i].Depth)(), -512 - offset.Y - 512);
        }
    }
}

TEST(FootprintOverlayPreview, TheOverlaysOwnPreviewValuesLeaveItOut) {
    FootprintPreviewWorld d;
    const std::vector<std::shared_ptr<Object>> marker = d.overlay->PreviewInits();
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_NE(TypeCast<FootprintOverlayShown>(marker.front().get()), nullptr);
    EXPECT_NE(d.overlay->PreviewInits().front(), marker.front()); // a new value each time
    EXPECT_TRUE(d.Preview(2, 2, marker).empty());
    EXPECT_EQ(d.Preview(2, 2).size(), 6u);
}

TEST(FootprintOverlayPreview, AKindWithoutAFootprintShowsNothing) {
    FootprintPreviewWorld d;
    auto kind = EntityDescriptor::FromConfigs("Yard", {d.w.sprites, d.overlay});
    TypeIndexedSet inits;
    inits.Add(std::make_shared<Common::LocationInit>(PackedCell(2, 2)));
    Common::EntityPreviewValues values(*kind, d.w.Renderer(), inits);
    int32_t count = 0;
    for (const Common::PreviewSprite& s : d.overlay->EnumeratePreviewSprites(values, "tank", nullptr, {})) {
        (void)s;
        ++count;
    }
    EXPECT_EQ(count, 0);
}

} // namespace
} // namespace Veltor::Tesk::Testing
