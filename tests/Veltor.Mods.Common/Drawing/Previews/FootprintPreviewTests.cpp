/*
 * Creates footprint, composite and animated placement previews from their configurations and
 * compares the sprites they draw with frames taken straight from the sequence cache. MarkerWorld
 * provides the sequences, builds the values that CreatePreview needs and writes down the palette
 * names looked up. Each test then renders with a set of cell flags, collects the generated items
 * and checks their order, alpha, depth and position. The flags act as bits: they choose the marker
 * and its alpha, and the masks decide which cells are drawn in a pass.
 */
#include "Veltor.Mods.Common/Drawing/Previews/AnimatedPlacementPreview.h"
#include "Veltor.Mods.Common/Drawing/Previews/AnimatedPlacementPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/CompositePreview.h"
#include "Veltor.Mods.Common/Drawing/Previews/CompositePreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"

#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FootprintPreviewTests {

// The palette callback captures this object's address, so a MarkerWorld must stay in place and
// outlive the values it hands out.
struct MarkerWorld {
    MarkerWorld() {
        // The file has to be set before the cache below is built from it. Both tank sequences have
        // several frames, so that ticking can show a change, and only the valid marker has a
        // desert variant.
        world.shown.graphics.files.Set("sequences.yaml", "tank:\n"
                                                         "    idle:\n        Length: 4\n"
                                                         "    make:\n        Length: 3\n"
                                                         "placement-markers:\n"
                                                         "    valid:\n        Length: 1\n"
                                                         "    valid-desert:\n        Length: 1\n"
                                                         "    invalid:\n        Length: 1\n");
        world.shown.sequences =
            std::make_unique<SequenceCache>(world.shown.graphics.Files(), world.shown.graphics, nullptr, nullptr);
    }
    std::unique_ptr<EntityPreviewValues> Values(std::shared_ptr<ComponentConfig> preview,
                                                std::vector<std::shared_ptr<EntityInit>> inits = {}) {
        // The descriptor is kept in a member so that it lives on after this call. A second call
        // replaces it, so each test takes its values once.
        kind = EntityDescriptor::FromConfigs("Tank", {world.sprites, world.body, std::move(preview)});
        TypeIndexedSet set;
        for (auto& init : inits) set.Add(init);
        auto values = std::make_unique<EntityPreviewValues>(*kind, world.shown.Renderer(), set);
        // The name is all the tests look at, so the lookup records it and answers with a null
        // reference.
        values->SetPaletteLookup([this](std::string_view name) {
            palettes.emplace_back(name);
            return std::shared_ptr<PaletteReference>();
        });
        return values;
    }
    // Tests compare the returned pointer, so a match means the very same cached frame and not an
    // equal picture.
    std::shared_ptr<const SpriteFrame> Marker(const char* sequence) {
        return world.shown.sequences->GetSequence("placement-markers", sequence)->GetSprite(0, TurnAngle::Zero);
    }
    std::shared_ptr<const SpriteFrame> TankFrame() {
        // Frame 0 matches the drawn body only while the preview has not been ticked.
        return world.shown.sequences->GetSequence("tank", "idle")->GetSprite(0, TurnAngle::Zero);
    }
    Veltor::Testing::SpriteBodyWorld world;
    std::shared_ptr<const EntityDescriptor> kind;
    std::vector<std::string> palettes;
};

// Runs the generator to its end and copies each item, so that tests can index and count what was
// drawn.
std::vector<SpriteDrawItem> Items(Generator<SpriteDrawItem> items) {
    std::vector<SpriteDrawItem> out;
    for (const SpriteDrawItem& item : items) out.push_back(item);
    return out;
}

FootprintPreview::CellFlags Flags(std::initializer_list<std::pair<PackedCell, int32_t>> cells) {
    FootprintPreview::CellFlags flags;
    for (const auto& [cell, bits] : cells) flags.Set(cell, bits);
    return flags;
}

TEST(FootprintPreviewTests, CellMarkersFollowTheFlagsAndTheMask) {
    MarkerWorld w;
    auto config = std::make_shared<FootprintPreviewConfig>();
    // Cells without bit 4 take the first alpha, cells with it the second.
    config->CellAlphas = {1.0f, 0.5f};
    auto values = w.Values(config);
    std::unique_ptr<FootprintPreview> preview = config->CreatePreview(*values);
    EXPECT_EQ(preview->CentreOffset(), Int3Offset::Zero);
    EXPECT_EQ(preview->ScreenOffset(), Int2Pair(0, 0));
    // Flag 0 draws nothing. Bit 2 selects the second marker and bit 4 the second alpha, so 2 gives
    // invalid at 1.0, 4 gives valid at 0.5 and 6 gives invalid at 0.5.
    const auto flags =
        Flags({{PackedCell(2, 2), 0}, {PackedCell(3, 2), 2}, {PackedCell(2, 3), 4}, {PackedCell(3, 3), 6}});
    std::vector<SpriteDrawItem> all = Items(preview->RenderFootprintCells(PackedCell(2, 2), flags));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Sprite(), w.Marker("invalid"));
    EXPECT_EQ(all[1].Sprite(), w.Marker("valid"));
    EXPECT_EQ(all[2].Sprite(), w.Marker("invalid"));
    // The marker's own alpha times the cell alpha of its flags.
    const float invalid = w.world.shown.sequences->GetSequence("placement-markers", "invalid")->AlphaForFrame(0);
    const float valid = w.world.shown.sequences->GetSequence("placement-markers", "valid")->AlphaForFrame(0);
    EXPECT_FLOAT_EQ(all[0].Alpha(), invalid);
    EXPECT_FLOAT_EQ(all[1].Alpha(), valid * 0.5f);
    EXPECT_FLOAT_EQ(all[2].Alpha(), invalid * 0.5f);
    for (const SpriteDrawItem& item : all) {
        EXPECT_EQ(item.ZOffset(), FootprintPreview::MarkerDepthOffset);
        EXPECT_EQ(item.Offset(), Int3Offset::Zero);
    }
    EXPECT_EQ(all[1].Position(), w.world.shown.World().Map()->CellCentre(PackedCell(2, 3)));
    // Three markers were drawn, yet the palette was looked up once.
    EXPECT_EQ(w.palettes, (std::vector<std::string>{"terrain"}));
    // Mask 2: only the second-marker cells.
    std::vector<SpriteDrawItem> second = Items(preview->RenderFootprintCells(PackedCell(2, 2), flags, 2));
    // Flags 2 and 6 share a bit with the mask; 4 & 2 is 0, so the valid marker drops out.
    ASSERT_EQ(second.size(), 2u);
    for (const SpriteDrawItem& item : second) EXPECT_EQ(item.Sprite(), w.Marker("invalid"));
}

TEST(FootprintPreviewTests, TheTileSetsOwnMarkerIsUsedWhenTheImageHasIt) {
    MarkerWorld w;
    // Set before the preview is created. The name "valid-desert" is the plain sequence name plus
    // the tile set. There is no "invalid-desert", and creation must still succeed without it.
    w.world.shown.World().Map()->TileSetId = "desert";
    auto config = std::make_shared<FootprintPreviewConfig>();
    auto values = w.Values(config);
    std::unique_ptr<FootprintPreview> preview = config->CreatePreview(*values);
    std::vector<SpriteDrawItem> items =
        Items(preview->RenderFootprintCells(PackedCell(2, 2), Flags({{PackedCell(2, 2), 1}})));
    ASSERT_EQ(items.size(), 1u);
    // Flag 1 is non-zero and lacks bit 2, so the cell is drawn with the first marker.
    EXPECT_EQ(items[0].Sprite(), w.Marker("valid-desert"));
}

TEST(FootprintPreviewTests, CompositeLayersDrawUnderAndOverTheParts) {
    MarkerWorld w;
    auto config = std::make_shared<CompositePreviewConfig>();
    auto values = w.Values(config);
    std::unique_ptr<FootprintPreview> preview = config->CreatePreview(*values);
    // The cast is unchecked and relies on CompositePreviewConfig creating a CompositePreview.
    auto& composite = static_cast<CompositePreview&>(*preview);
    ASSERT_EQ(composite.Parts().size(), 1u); // the body animation
    // Flags 4 under only, 2 over only, 6 both.
    const auto flags = Flags({{PackedCell(2, 2), 4}, {PackedCell(3, 2), 2}, {PackedCell(4, 2), 6}});
    std::vector<SpriteDrawItem> items = Items(preview->Render(PackedCell(2, 2), flags));
    std::vector<std::string> kinds;
    for (const SpriteDrawItem& item : items) {
        // Integer division turns a world position back into a cell column: anything from 3072 to
        // 4095 gives 3, so the offset of the centre within the cell drops out.
        std::string cell = std::to_string(item.Position().X / 1024);
        kinds.push_back(item.Sprite() == w.TankFrame() ? "part" : "marker" + cell);
    }
    // Flags 4 and 6 draw under the part, 2 and 6 over it. Column 4 has both bits and therefore
    // appears twice.
    EXPECT_EQ(kinds, (std::vector<std::string>{"marker2", "marker4", "part", "marker3", "marker4"}));
    // With alpha 1 and no depth offset the parts pass unchanged.
    const SpriteDrawItem& part = items[2];
    // Rendering the same animation at the same position, without the preview around it, gives the
    // values to compare with.
    const SpriteDrawItem unchanged = composite.Parts()[0].Animation->Render(part.Position(), std::nullopt).back();
    EXPECT_EQ(part.Alpha(), unchanged.Alpha());
    EXPECT_EQ(part.ZOffset(), unchanged.ZOffset());

    // The preview already exists, so these changes count only because it reads the shared
    // configuration again when it renders. Both masks at 0 drop every marker and leave the single
    // part.
    config->PartAlpha = 0.5f;
    config->PartZOffset = 7;
    config->UnderCellMask = 0;
    config->OverCellMask = 0;
    std::vector<SpriteDrawItem> parts = Items(preview->Render(PackedCell(2, 2), flags));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FLOAT_EQ(parts[0].Alpha(), unchanged.Alpha() * 0.5f);
    EXPECT_EQ(parts[0].ZOffset(), 7);
}

TEST(FootprintPreviewTests, CompositePartsTickOnlyWhenTheyShould) {
    for (bool tickParts : {true, false}) {
        SCOPED_TRACE(tickParts);
        MarkerWorld w;
        auto config = std::make_shared<CompositePreviewConfig>();
        config->TickParts = tickParts;
        auto values = w.Values(config);
        std::unique_ptr<FootprintPreview> preview = config->CreatePreview(*values);
        // The reference belongs to the preview, which stays alive until the end of this pass of
        // the loop.
        const SpriteAnimation& part = *static_cast<CompositePreview&>(*preview).Parts()[0].Animation;
        const int32_t before = part.CurrentFrame();
        // The idle sequence has four frames, so three ticks of at most one frame each cannot wrap
        // round to the starting frame and hide the movement.
        for (int i = 0; i < 3; ++i) preview->Tick();
        // One comparison covers both passes: the frame must change when TickParts is set and must
        // stay when it is not.
        EXPECT_EQ(part.CurrentFrame() != before, tickParts);
    }
}

TEST(FootprintPreviewTests, AnAnimatedPreviewPlaysItsSequenceInTheOwnersPaletteBetweenTheMarkers) {
    MarkerWorld w;
    auto config = std::make_shared<AnimatedPlacementPreviewConfig>();
    config->Sequence = "make";
    config->AlphaFactor = 0.5f;
    // The owner's name is appended to the palette's base name, which gives "playerMulti1" below.
    auto values = w.Values(config, {std::make_shared<OwnerInit>("Multi1")});
    std::unique_ptr<FootprintPreview> preview = config->CreatePreview(*values);
    auto& animated = static_cast<AnimatedPlacementPreview&>(*preview);
    EXPECT_EQ(animated.PaletteName(), "playerMulti1");
    EXPECT_EQ(animated.Animation().CurrentSequence(), animated.Animation().GetSequence("make"));
    std::vector<SpriteDrawItem> items =
        Items(preview->Render(PackedCell(2, 2), Flags({{PackedCell(2, 2), 4}, {PackedCell(3, 2), 2}})));
    // The order is the flag 4 marker, the animation, then the flag 2 marker, as in the composite
    // preview.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Sprite(), w.Marker("valid"));
    // The expected alpha is the animation's own alpha times AlphaFactor, taken by rendering it
    // directly at the same position.
    EXPECT_FLOAT_EQ(items[1].Alpha(),
                    animated.Animation().Render(items[1].Position(), std::nullopt).back().Alpha() * 0.5f);
    EXPECT_EQ(items[2].Sprite(), w.Marker("invalid"));
    const int32_t before = animated.Animation().CurrentFrame();
    // One tick is enough to leave the current frame, and with three frames in "make" a single step
    // cannot come back to it.
    preview->Tick();
    EXPECT_NE(animated.Animation().CurrentFrame(), before);
}

TEST(FootprintPreviewTests, AMarkerImageWithoutItsSequencesIsRefused) {
    MarkerWorld w;
    auto config = std::make_shared<FootprintPreviewConfig>();
    // The first marker still exists, so a single missing sequence is enough for refusal.
    config->SecondMarkerSequence = "missing";
    auto values = w.Values(config);
    // The error comes when the preview is created, before any cell is rendered. The values are
    // built outside the check, so a failure there would not pass for the expected one.
    EXPECT_THROW(config->CreatePreview(*values), InvalidOperationError);
}

} // namespace FootprintPreviewTests
} // namespace Veltor::Common
