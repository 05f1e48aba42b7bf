/*
 * Checks how resources lying in map cells become sprites and shadows, from the field's change
 * reports through the list of dirty cells to the two sprite layers. The field reports a change,
 * the renderer lists the cell, and TickRender redraws it once the viewer can see it. Most tests
 * build a world and make a renderer by hand, while two let the world entity own it and drive it
 * through the world renderer. The rest covers previews, names, colours, refused settings and
 * disposal.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRenderer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/TerrainTypeRecord.h"
#include "Veltor.Game/Presentation/CellSpriteLayer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include "../../Terrain/LayerWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ResourceFieldRendererTests {

// A layer sequence with, given "Shadow: 1", a shadow of the same frames on
// a sheet of its own.
class ShadowedSequence final : public SpriteSequenceBase {
public:
    ShadowedSequence(const std::string& name, const TextNode& node) : body_(name, node) {
        // The presence of the key decides, not its value, so "Shadow: 0" would make a shadow as
        // well.
        if (node.EntryWithKey("Shadow") != nullptr)
            shadow_ = std::make_unique<Veltor::Testing::LayerSequence>(name, node);
    }
    const SpriteFrame& SpriteForFrame(int32_t frame) const override { return body_.SpriteForFrame(frame); }
    std::shared_ptr<const SpriteFrame> GetSprite(int32_t frame, TurnAngle facing) const override {
        return body_.GetSprite(frame, facing);
    }
    std::shared_ptr<const SpriteFrame> GetShadow(int32_t frame, TurnAngle facing) const override {
        // A null sprite says that there is no shadow; the preview and the shadow layer both depend
        // on it.
        return shadow_ != nullptr ? shadow_->GetSprite(frame, facing) : nullptr;
    }
    float Scale() const override { return body_.Scale(); }
    float AlphaForFrame(int32_t frame) const override { return body_.AlphaForFrame(frame); }
    bool IgnoresWorldTint() const override { return false; }
    std::string_view Name() const override { return body_.Name(); }
    int32_t Length() const override { return body_.Length(); }

private:
    Veltor::Testing::LayerSequence body_;
    std::unique_ptr<Veltor::Testing::LayerSequence> shadow_;
};

class ShadowedSequenceLoader final : public SpriteSequenceLoader {
public:
    int32_t FullColourSheetSize() const override { return 64; }
    int32_t IndexedSheetSize() const override { return 64; }
    // Makes one sequence for each child node, in the order of the text, and needs neither the
    // owner nor the sprite cache.
    std::unique_ptr<SpriteSequenceSet> ParseSequences(const Object*, SpriteCache&, const TextEntry& image) override {
        auto set = std::make_unique<Veltor::Testing::LayerSequenceSet>();
        for (const TextEntry& child : image.Node().Children())
            set->sequences.push_back(std::make_shared<ShadowedSequence>(std::string(child.Key().View()), child.Node()));
        return set;
    }
};

// "ore": four variants of 12 frames with shadows; "gems": one variant of 3
// frames; "mixed": two blend modes.
constexpr const char* Sequences = "ore:\n"
                                  "    a:\n        Length: 12\n        Shadow: 1\n"
                                  "    b:\n        Length: 12\n        Shadow: 1\n"
                                  "    c:\n        Length: 12\n        Shadow: 1\n"
                                  "    d:\n        Length: 12\n        Shadow: 1\n"
                                  "gems:\n"
                                  "    g:\n        Length: 3\n"
                                  "mixed:\n"
                                  "    plain:\n        Length: 2\n"
                                  "    added:\n        Length: 2\n        Blend: 2\n";

// Leaves the density limit at its default, which the tests take to be 10. The terrain given here
// is what the cell turns into, and its colour is what the minimap shows.
ResourceKindDefinition Kind(uint8_t index, std::string terrain) {
    ResourceKindDefinition kind;
    kind.KindIndex = index;
    kind.TerrainKind = std::move(terrain);
    kind.AllowedTerrain = {"Grass"};
    return kind;
}

ResourceKindVisual Visual(std::string image, std::vector<std::string> variants) {
    ResourceKindVisual visual;
    visual.Image = std::move(image);
    visual.Variants = std::move(variants);
    return visual;
}

// A shown 8 x 8 world whose entity carries the sequences, footprints and a
// resource field of "ore" (byte 1, turning cells to Rock) and "gems"
// (byte 2, staying Grass), both of limit 10. The renderer draws the
// configuration's kinds; tests make it themselves unless it is one of the
// world entity's parts.
class ResourceFieldRendererTest : public Veltor::Testing::LayerWorldTest {
protected:
    void SetUp() override {
        LayerWorldTest::SetUp();
        // Put in place before BuildWorld, which has the sequence text parsed. The pointer refers
        // to a fixture member, so it stays valid for the whole test.
        graphics.sequenceLoader = &shadowedLoader;
        fieldConfig->ResourceKinds.Add("ore", Kind(1, "Rock"));
        fieldConfig->ResourceKinds.Add("gems", Kind(2, "Grass"));
        // Just "ore" is drawn by default. The field knows "gems" too, and a test that wants them
        // drawn adds a look before building the world.
        config->VisualKinds.Add("ore", Visual("ore", {"a", "b", "c", "d"}));
    }
    void TearDown() override {
        // The renderer refers to the world and its field, so it is disposed and destroyed before
        // the base takes them down. Some tests have disposed it already, which is allowed.
        if (renderer != nullptr) renderer->OnDisposing();
        renderer.reset();
        LayerWorldTest::TearDown();
    }
    // The world, its map's resources from the function; with part, the
    // renderer is one of the world entity's components.
    void BuildWorld(bool part = false, WorldKind kind = WorldKind::Match) {
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<FootprintOccupancyLayerConfig>(),
                                                              fieldConfig};
        if (kind == WorldKind::MapEditing) {
            auto editor = std::make_shared<EditorResourceFieldConfig>();
            // The editor's field gets the same kinds, so the renderer finds "ore" in either field.
            editor->ResourceKinds = fieldConfig->ResourceKinds;
            configs.push_back(editor);
        }
        if (part) configs.push_back(config);
        Build(Sequences, kind, 8, 8, [this, configs](Veltor::Testing::DescriptorTable& rules) {
            std::vector<std::shared_ptr<ComponentConfig>> all{
                std::make_shared<Veltor::Testing::FactoryConfig>([this](EntityInitContext&) -> std::unique_ptr<Object> {
                    return std::make_unique<Veltor::Testing::LayerSequencesComponent>(sequences);
                })};
            all.insert(all.end(), configs.begin(), configs.end());
            rules.AddConfigs("world", all);
            // Registered under both names because the kind of world decides which of the two
            // becomes its entity.
            rules.AddConfigs("editorworld", all);
        });
        // These records supply the colours that the minimap and map preview tests expect, Rock for
        // "ore" and Grass for "gems".
        fixture->content->TileSet().terrainTypes = {Record("Grass", Veltor::Testing::TestTileSet::Grass),
                                                    Record("Rock", Veltor::Testing::TestTileSet::Rock)};
        field = World().WorldEntity()->GetOrDefault<ResourceFieldLayer>();
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_NE(field, nullptr);
        // Seeded after the build, so the sequence of numbers starts here whatever the build has
        // drawn.
        World().SeedLocalRandom(17);
    }
    static TerrainTypeRecord Record(std::string type, ArgbColor colour) {
        TerrainTypeRecord record;
        record.Type = std::move(type);
        record.Color = colour;
        return record;
    }
    // The world loaded, then a renderer of the test's own told so.
    ResourceFieldRenderer& Make() {
        World().LoadComplete();
        renderer = std::make_unique<ResourceFieldRenderer>(*config, World(), *field, sequences.get());
        renderer->WorldLoaded(World(), Renderer());
        return *renderer;
    }
    // The cell must have been drawn with a resource, as an empty one has no sequence to refer to.
    const SpriteSequenceBase& Variant(PackedCell cell) const { return *renderer->RenderedCell(cell).Sequence; }
    // Compares with the variant the cell was given, so the result does not depend on the random
    // choice. The shadow layer is compared with the body's frames too, because both come from the
    // same node.
    bool ShowsFrame(const CellSpriteLayer& layer, PackedCell cell, int32_t frame) {
        return Shows(layer, cell.ToMapCoord(Map().GridTypeValue()), Variant(cell).SpriteForFrame(frame));
    }
    // Needs both layers, so it suits looks that have shadows.
    bool Clear(PackedCell cell) {
        const MapCoord mc = cell.ToMapCoord(Map().GridTypeValue());
        return ShowsNothing(*renderer->SpriteLayer(), mc) && ShowsNothing(*renderer->ShadowLayer(), mc);
    }

    ShadowedSequenceLoader shadowedLoader;
    std::shared_ptr<ResourceFieldLayerConfig> fieldConfig = std::make_shared<ResourceFieldLayerConfig>();
    std::shared_ptr<ResourceFieldRendererConfig> config = std::make_shared<ResourceFieldRendererConfig>();
    ResourceFieldLayer* field = nullptr;
    std::unique_ptr<ResourceFieldRenderer> renderer;
};

TEST_F(ResourceFieldRendererTest, TheFrameFollowsTheDensityOverTheLimit) {
    BuildWorld();
    // Held at world load: drawn at once, in sight or not.
    field->AddResource("ore", PackedCell(1, 1), 9);
    ResourceFieldRenderer& r = Make();
    ASSERT_NE(r.ShadowLayer(), nullptr);
    // The first resource in an empty cell starts it at density 1 and the amount is added to that,
    // so 9 makes 10, the limit, and shows the last of 12 frames.
    EXPECT_TRUE(ShowsFrame(*r.SpriteLayer(), PackedCell(1, 1), 11));
    EXPECT_TRUE(ShowsFrame(*r.ShadowLayer(), PackedCell(1, 1), 11));

    struct Case {
        int32_t density;
        int32_t frame;
    };
    // The frame is 11 x density / 10 with the fraction dropped: 10 gives 11, 5 gives 5 (from 5.5),
    // 1 gives 1 and 2 gives 2.
    for (Case c : {Case{10, 11}, Case{5, 5}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.density);
        const PackedCell cell(2, 2);
        // Emptied each round so that the density builds up from nothing. For density 1 the amount
        // added is 0, which still places the resource.
        field->ClearResources(cell);
        field->AddResource("ore", cell, c.density - 1);
        r.TickRender();
        EXPECT_EQ(r.RenderedCell(cell).Density, c.density);
        EXPECT_TRUE(ShowsFrame(*r.SpriteLayer(), cell, c.frame));
        EXPECT_TRUE(ShowsFrame(*r.ShadowLayer(), cell, c.frame));
    }
    EXPECT_TRUE(r.DirtyCells().empty());
    EXPECT_EQ(r.GetRenderedKind(PackedCell(2, 2)), "ore");
    EXPECT_EQ(r.GetRenderedKind(PackedCell(3, 3)), "");
    // A cell outside the 8 x 8 map gets the same answer as an empty one, without an error.
    EXPECT_EQ(r.GetRenderedKind(PackedCell(30, 3)), "");
}

TEST_F(ResourceFieldRendererTest, ADensityChangeKeepsTheVariantAndAKindChangeDrawsAnother) {
    config->VisualKinds.Add("gems", Visual("gems", {"g"}));
    BuildWorld();
    ResourceFieldRenderer& r = Make();
    const PackedCell cell(3, 3);
    field->AddResource("ore", cell, 4);
    r.TickRender();
    const SpriteSequenceBase* chosen = r.RenderedCell(cell).Sequence.get();
    ASSERT_NE(chosen, nullptr);

    // Changes of density draw nothing from the local generator: it drew
    // once, for the new cell.
    MtRandom expected(17);
    expected.Next();
    // The density starts at 5 and goes to 8, 7 and 9, so the cell stays filled and below its limit
    // and no other cause for a new variant arises.
    for (int32_t amount : {3, -1, 2}) {
        if (amount > 0)
            field->AddResource("ore", cell, amount);
        else
            field->RemoveResource("ore", cell, -amount);
        r.TickRender();
        EXPECT_EQ(r.RenderedCell(cell).Sequence.get(), chosen);
    }
    // One draw too many or too few would put the two generators out of step and make these values
    // differ.
    EXPECT_EQ(World().LocalRandom().Next(), expected.Next());

    // Emptied and refilled with another kind before the tick: a variant of
    // that kind.
    field->ClearResources(cell);
    field->AddResource("gems", cell, 1);
    r.TickRender();
    EXPECT_EQ(r.RenderedCell(cell).KindName, "gems");
    EXPECT_EQ(r.RenderedCell(cell).Sequence->Name(), "g");
    // The gems have 3 frames, so their last is 2, and a density of 2 gives 2 x 2 / 10 = 0.4, cut
    // to frame 0.
    EXPECT_TRUE(ShowsFrame(*r.SpriteLayer(), cell, 2 * 2 / 10));
    // The gems have no shadow: the cell's shadow is cleared.
    EXPECT_TRUE(ShowsNothing(*r.ShadowLayer(), MapCoord(3, 3)));
}

TEST_F(ResourceFieldRendererTest, ChangesOutOfSightWaitUntilTheCellIsSeen) {
    BuildWorld();
    std::vector<ParticipantObject*> participants = Participants({"a"});
    VisibilityLayer& sight = GiveVisibility(*participants[0]);
    World().SetViewingParticipant(participants[0]);
    const PackedCell hidden(5, 5), seen(2, 2);
    // Both cells are filled before the renderer is made, so both are drawn at load, although the
    // participant has no sight yet.
    field->AddResource("ore", hidden, 4);
    field->AddResource("ore", seen, 4);
    ResourceFieldRenderer& r = Make();
    EXPECT_TRUE(ShowsFrame(*r.SpriteLayer(), hidden, 5));
    const std::vector<MapCoord> inSight{MapCoord(2, 2)};
    sight.AddSource(this, VisionSourceKind::Vision, inSight);
    // A new source counts once the dirty cells are resolved; without this the cell would still be
    // out of sight.
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());

    field->ClearResources(hidden);
    field->ClearResources(seen);
    r.TickRender();
    EXPECT_TRUE(Clear(seen));
    // The emptied cell keeps its old picture, so the viewer sees what was last known and not the
    // change. Its place in the dirty list is what lets the change be drawn later.
    EXPECT_TRUE(ShowsFrame(*r.SpriteLayer(), hidden, 5));
    EXPECT_TRUE(ShowsFrame(*r.ShadowLayer(), hidden, 5));
    ASSERT_EQ(r.DirtyCells().size(), 1u);
    EXPECT_EQ(r.DirtyCells()[0], hidden);
    r.TickRender(); // still out of sight
    EXPECT_EQ(r.DirtyCells().size(), 1u);

    const std::vector<MapCoord> later{MapCoord(5, 5)};
    // The address of the vector serves as the key of this source, to keep it apart from the one
    // added under this.
    sight.AddSource(&later, VisionSourceKind::Vision, later);
    sight.ResolveDirtyCells(*participants[0]->ParticipantEntity());
    r.TickRender();
    EXPECT_TRUE(r.DirtyCells().empty());
    EXPECT_TRUE(Clear(hidden));
    EXPECT_EQ(r.GetRenderedKind(hidden), "");
}

TEST_F(ResourceFieldRendererTest, OnlyItsOwnKindsOrEmptiedCellsAreReported) {
    BuildWorld();
    ResourceFieldRenderer& r = Make();
    field->AddResource("gems", PackedCell(1, 1), 2); // another renderer's kind
    // No tick has run: cells are listed as soon as the field reports them, and a kind without a
    // look here is passed over.
    EXPECT_TRUE(r.DirtyCells().empty());
    field->AddResource("ore", PackedCell(2, 1), 2);
    field->AddResource("ore", PackedCell(2, 1), 2); // listed once
    // An emptied cell has no kind left that could tell whose it was, so it is listed even though
    // this renderer did not draw it.
    field->ClearResources(PackedCell(1, 1));        // emptied: none
    ASSERT_EQ(r.DirtyCells().size(), 2u);
    EXPECT_EQ(r.DirtyCells()[0], PackedCell(2, 1));
    EXPECT_EQ(r.DirtyCells()[1], PackedCell(1, 1));
    r.TickRender();
    EXPECT_TRUE(r.DirtyCells().empty());
    EXPECT_TRUE(Clear(PackedCell(1, 1)));
}

TEST_F(ResourceFieldRendererTest, BadLooksFailWorldLoadAndDisposalHappensOnce) {
    BuildWorld();
    // Make() is not used here, so the world's own loading has to be finished by hand.
    World().LoadComplete();
    auto failsToLoad = [&](ResourceKindVisual visual, const std::string& expected) {
        ResourceFieldRendererConfig bad;
        bad.VisualKinds.Add("ore", std::move(visual));
        ResourceFieldRenderer made(bad, World(), *field, sequences.get());
        try {
            made.WorldLoaded(World(), Renderer());
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            // The message must name the kind, so that a rules author can find the entry.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
        // A refused look leaves no layer behind, and disposing such a half-loaded renderer must
        // still work.
        EXPECT_EQ(made.SpriteLayer(), nullptr);
        made.OnDisposing();
    };
    // The two variants differ in their blend mode, which one sprite layer cannot mix.
    failsToLoad(Visual("mixed", {"plain", "added"}), "'ore'");
    failsToLoad(Visual("ore", {}), "'ore' is drawn without variants");

    renderer = std::make_unique<ResourceFieldRenderer>(*config, World(), *field, nullptr);
    // Missing sequences are an error of the program and not of the content, hence the other
    // exception type.
    EXPECT_THROW(renderer->WorldLoaded(World(), Renderer()), InvalidOperationError);
    renderer = std::make_unique<ResourceFieldRenderer>(*config, World(), *field, sequences.get());
    renderer->WorldLoaded(World(), Renderer());
    // Loading twice is refused, as it would follow the field and make the layers a second time.
    EXPECT_THROW(renderer->WorldLoaded(World(), Renderer()), InvalidOperationError);

    renderer->OnDisposing();
    renderer->OnDisposing();
    EXPECT_TRUE(renderer->IsDisposed());
    // The layers can still be reached after disposal, which lets the test ask them for their
    // state.
    EXPECT_TRUE(renderer->SpriteLayer()->IsDisposed());
    EXPECT_TRUE(renderer->ShadowLayer()->IsDisposed());
    // The layers of a world count the users of a shared index. Zero shows that both layers, and
    // those of the failed loads, have given theirs back.
    EXPECT_EQ(CellSpriteLayer::SharedIndexUsers(World()), 0);
    field->AddResource("ore", PackedCell(2, 2), 1); // no longer followed
    EXPECT_TRUE(renderer->DirtyCells().empty());
    // A tick after disposal has to be harmless.
    renderer->TickRender();
}

TEST_F(ResourceFieldRendererTest, TheInterfaceGetsNamesPreviewsAndColours) {
    config->VisualKinds.Get("ore").DisplayName = "resource-ore";
    config->VisualKinds.Add("gems", Visual("gems", {"g"}));
    BuildWorld();
    field->AddResource("ore", PackedCell(1, 2), 1);
    field->AddResource("gems", PackedCell(2, 2), 1);
    ResourceFieldRenderer& r = Make();
    EXPECT_EQ(r.KindNames(), (std::vector<std::string>{"ore", "gems"}));
    ::Veltor::Testing::MemoryFileSystem files{{"resources.ftl", "resource-ore = Ore\n"}};
    const std::vector<std::string> manifest = {"resources.ftl"};
    // Loaded after the renderer was made, so the display name is looked up when it is asked for
    // and not at world load.
    Localization::Shared().Initialize("en", manifest, files);
    EXPECT_EQ(r.GetRenderedDisplayName(PackedCell(1, 2)), "Ore");
    // No name is given for gems, whose look has none, nor for an empty cell.
    EXPECT_EQ(r.GetRenderedDisplayName(PackedCell(2, 2)), std::nullopt);
    EXPECT_EQ(r.GetRenderedDisplayName(PackedCell(3, 2)), std::nullopt);

    std::pair<ArgbColor, ArgbColor> colours;
    ASSERT_TRUE(r.TryGetMinimapColours(MapCoord(1, 2), colours));
    EXPECT_EQ(colours.first, Veltor::Testing::TestTileSet::Rock);
    EXPECT_EQ(colours.second, Veltor::Testing::TestTileSet::Rock);
    ASSERT_TRUE(r.TryGetMinimapColours(MapCoord(2, 2), colours));
    EXPECT_EQ(colours.first, Veltor::Testing::TestTileSet::Grass);
    EXPECT_FALSE(r.TryGetMinimapColours(MapCoord(3, 2), colours));
    // Outside the map the answer is false, as for the empty cell before it.
    EXPECT_FALSE(r.TryGetMinimapColours(MapCoord(20, 2), colours));

    // The first variant at its last frame, the shadow first.
    const Int3Position at(2000, 3000, 0);
    std::vector<SpriteDrawItem> items;
    for (const SpriteDrawItem& item : r.RenderPreview(Renderer(), "ore", at)) items.push_back(item);
    const auto& first = r.VariantTable().Get("ore").At(0).second;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Sprite(), first->GetShadow(11, TurnAngle::Zero));
    EXPECT_EQ(items[1].Sprite(), first->GetSprite(11, TurnAngle::Zero));
    EXPECT_EQ(items[1].Position(), at);
    EXPECT_FLOAT_EQ(items[1].Alpha(), first->AlphaForFrame(11));
    int32_t count = 0;
    for (const SpriteDrawItem& item : r.RenderPreview(Renderer(), "gems", at)) count += item.Sprite() != nullptr;
    // The gems have no shadow, so the preview consists of the sprite alone.
    EXPECT_EQ(count, 1);
    // A kind without a look gives an empty preview; the body runs only if something is drawn after
    // all.
    for (const SpriteDrawItem& item : r.RenderPreview(Renderer(), "salt", at)) ADD_FAILURE() << item.Position();
    count = 0;
    for (const RenderablePtr& item : r.RenderInterfacePreview(Renderer(), "ore", Int2Pair(5, 6), 2.0f))
        count += item != nullptr;
    EXPECT_EQ(count, 2);
}

TEST_F(ResourceFieldRendererTest, AsAPartOfTheWorldEntityItTicksDrawsAndColoursThePreview) {
    config->VisualKinds.Add("gems", Visual("gems", {"g"}));
    BuildWorld(true);
    auto* part = World().WorldEntity()->GetOrDefault<ResourceFieldRenderer>();
    ASSERT_NE(part, nullptr);
    // The cast brings both sides to the same base type, so the comparison is between addresses of
    // the same subobject.
    EXPECT_EQ(&part->Field(), static_cast<ResourceField*>(field));
    // Tells the parts of the world entity that the world is loaded, and with it this renderer,
    // which makes its layers then.
    Renderer().LoadComplete();
    ASSERT_NE(part->SpriteLayer(), nullptr);
    field->AddResource("ore", PackedCell(4, 4), 3);
    Renderer().TickRender();
    EXPECT_TRUE(part->DirtyCells().empty());
    // The cell was empty, so it starts at 1 and the 3 added make 4.
    EXPECT_EQ(part->RenderedCell(PackedCell(4, 4)).Density, 4);
    const std::size_t before = Graphics().draws.size();
    part->DrawOverTerrain(Renderer());
    EXPECT_EQ(Graphics().draws.size(), before + 2); // shadows, then sprites

    // The map preview: the map's own bytes of drawn kinds, column by column.
    Map().Resources().Set(MapCoord(3, 1), CellResource(2, 5));
    Map().Resources().Set(MapCoord(1, 6), CellResource(1, 5));
    Map().Resources().Set(MapCoord(1, 2), CellResource(7, 5)); // no kind
    std::vector<MapPreviewCell> cells;
    // The config answers from the map's stored resources and needs no live renderer, so it sees
    // these bytes although the field was not told of them.
    config->AddPreviewCells(Map(), "world", nullptr, cells);
    ASSERT_EQ(cells.size(), 2u);
    // Column 1 comes before column 3, the reverse of the order in which they were set. The byte 7
    // at (1, 2) belongs to no kind and is left out.
    EXPECT_EQ(cells[0].Coord, MapCoord(1, 6));
    EXPECT_EQ(cells[0].Colour, Veltor::Testing::TestTileSet::Rock);
    EXPECT_EQ(cells[1].Coord, MapCoord(3, 1));
    EXPECT_EQ(cells[1].Colour, Veltor::Testing::TestTileSet::Grass);
    cells.clear();
    config->AddPreviewCells(Map(), "box", nullptr, cells); // no resource field there
    EXPECT_TRUE(cells.empty());
}

TEST_F(ResourceFieldRendererTest, TheMapEditorsWorldDrawsWhatTheEditorsFieldFollows) {
    BuildWorld(true, WorldKind::MapEditing);
    auto* part = World().WorldEntity()->GetOrDefault<ResourceFieldRenderer>();
    auto* editor = World().WorldEntity()->GetOrDefault<EditorResourceField>();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(editor, nullptr);
    // While a map is edited the ordinary field stands idle, so the renderer has to follow the
    // editor's field instead.
    EXPECT_FALSE(field->IsActive());
    EXPECT_EQ(&part->Field(), static_cast<ResourceField*>(editor));
    Renderer().LoadComplete();
    // The editor's field takes the amount as the density, 5 for 5, without the extra 1 that the
    // ordinary field starts an empty cell with.
    EXPECT_EQ(editor->AddResource("ore", PackedCell(6, 6), 5), 5);
    Renderer().TickRender();
    EXPECT_EQ(part->RenderedCell(PackedCell(6, 6)).Density, 5);
    EXPECT_EQ(part->GetRenderedKind(PackedCell(6, 6)), "ore");
}

TEST(ResourceFieldRendererConfigTest, LooksLoadFromTheRulesWithTheirDefaults) {
    auto parse = [](const std::vector<std::string>& lines) {
        return TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true));
    };
    const auto kinds = ResourceFieldRendererConfig::LoadVisualKinds(parse({
        "VisualKinds:",
        "\tore:",
        "\t\tImage: ore-image",
        "\t\tVariants: a, b",
        "\t\tPalette: player",
        "\t\tDisplayName: resource-ore",
        "\tgems:",
    }));
    ASSERT_EQ(kinds.Count(), 2u);
    const ResourceKindVisual& ore = kinds.Get("ore");
    EXPECT_EQ(ore.Image, "ore-image");
    EXPECT_EQ(ore.Variants, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ore.Palette, "player");
    EXPECT_EQ(ore.DisplayName, "resource-ore");
    // The entry has a key and no body, so all its settings keep their defaults. Its variant list
    // stays empty, which passes here and is refused when the world loads.
    const ResourceKindVisual& gems = kinds.Get("gems");
    EXPECT_EQ(gems.Image, ResourceKindVisual::DefaultImage);
    EXPECT_EQ(gems.Palette, ResourceKindVisual::DefaultPalette);
    EXPECT_TRUE(gems.Variants.empty());
    EXPECT_FALSE(gems.DisplayName.has_value());
    // A missing "VisualKinds" node means no looks and is not an error.
    EXPECT_TRUE(ResourceFieldRendererConfig::LoadVisualKinds(parse({"Other: 1"})).Empty());
    // A kind listed twice is refused, so neither entry silently wins.
    EXPECT_THROW(ResourceFieldRendererConfig::LoadVisualKinds(parse({"VisualKinds:", "\tore:", "\tore:"})),
                 ContentError);
}

} // namespace ResourceFieldRendererTests
} // namespace Veltor::Common
