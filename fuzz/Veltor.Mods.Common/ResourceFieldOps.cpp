// The resource kinds text and the resource field's operations. The input's
// first part (up to a zero byte) is rules text for the kinds' records and
// the renderer's looks: a table or one of the data tree's documented
// errors. Then 64 bytes give an 8 x 8 map's resource bytes, and the rest is
// a program of up to 1 000 operations (add, remove, clear, a direct write
// of the map's bytes, a render tick) on a played world's field and renderer
// and on the map editor's field over its own copy of the map. After each
// operation the played field must match a model of its rules, every cell
// holding a kind must show its terrain in the override grid (no override
// otherwise), the renderer must draw what the field holds, and the editor's
// total must equal a sum recomputed over its cells.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRenderer.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceFieldRendererConfig.h"
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"
#include "Veltor.Mods.Common/Economy/EditorResourceFieldConfig.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Graphics/RecordingGraphics.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/Terrain/LayerSequences.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Veltor::Fuzzing::Check;

// Runs two independent parts on one input: TextPart parses rules text, and Program plays
// operations with its own fixed rules for ore and gems. Program builds two worlds from the same
// map bytes, one with a ResourceFieldLayer and its renderer, one with the map editor's field.
// Adds, removes and clears go to both fields, direct byte writes only to the editor's map. The
// played field is compared with Model, while the editor's is compared with its own map bytes and a
// recomputed total. These comparisons run once after loading and again after each operation.
constexpr int32_t Size = 8, Limit = 10, MaxOperations = 1000;
constexpr uint8_t NoOverride = 255;
const char* const Kinds[] = {"ore", "gems", "salt", ""};
// Ore turns its cells to rock (1), gems keep them grass (0).
constexpr uint8_t TerrainOf[] = {1, 0};

struct Target final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

// The index is what a map cell's kind byte refers to. Program defines 1 and 2, while its bytes
// also produce 0 and 3, which must load as no resource in the editor.
ResourceKindDefinition Kind(uint8_t index, const char* terrain) {
    ResourceKindDefinition kind;
    kind.KindIndex = index;
    kind.TerrainKind = terrain;
    kind.AllowedTerrain = {"Grass"};
    kind.DensityLimit = Limit;
    return kind;
}

// Gives -1 for a name without a definition, such as "salt"; the model then expects adding or
// removing it to change nothing and return 0.
int32_t KindIndexOf(const std::string& name) { return name == "ore" ? 0 : name == "gems" ? 1 : -1; }

// One world over the map bytes, with its own content.
struct World {
    World(const std::vector<CellResource>& bytes, WorldKind kind,
          const std::shared_ptr<EditorResourceFieldConfig>& editor,
          const std::shared_ptr<ResourceAccountConfig>& account) {
        table.Set("world", EntityDescriptor::FromConfigs("world", {}));
        table.Set("editorworld", EntityDescriptor::FromConfigs("editorworld", {editor}));
        table.Set("player", EntityDescriptor::FromConfigs("player", {account}));
        lookup = std::make_unique<ReadOnlyLookup>(table);
        content = std::make_unique<Veltor::Testing::DescriptorMapContent>(*lookup, "TileSize: 60,30\n");
        Veltor::Testing::CellData cells;
        cells.tileOf = [](int32_t u, int32_t v) {
            // One cell has a different tile from the rest. The model has no case for terrain, so
            // adding to (5, 1) during play must work as it does elsewhere.
            return u == 5 && v == 1 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
        };
        // Row by row, the same layout as Model::At, so byte 13 belongs to cell (5, 1).
        cells.resourceOf = [&bytes](int32_t u, int32_t v) { return bytes[static_cast<std::size_t>(v * Size + u)]; };
        world = std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*content, Size, Size, "0,0,8,8", cells),
                                                  nullptr, kind);
    }
    // Members are destroyed in reverse order, so the world goes before the content it was loaded
    // with, and that before the lookup and the table.
    ReadOnlyLookup::Table table;
    std::unique_ptr<ReadOnlyLookup> lookup;
    std::unique_ptr<Veltor::Testing::DescriptorMapContent> content;
    std::unique_ptr<SimulationWorld> world;
};

// A kind of -1 marks an empty cell, whose density is then not compared. The arrays start at 0,
// which would mean ore everywhere, so Program fills them from the loaded field before the first
// check.
struct Model {
    std::array<int32_t, Size * Size> kind{};
    std::array<int32_t, Size * Size> density{};
    static int32_t At(PackedCell c) { return c.Y() * Size + c.X(); }
    static bool Inside(PackedCell c) { return c.X() >= 0 && c.Y() >= 0 && c.X() < Size && c.Y() < Size; }
};

void TextPart(std::string_view text) {
    Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        const TextNode node(SharedText(), ParseTextString(text, "fuzz", true));
        const auto kinds = ResourceFieldLayerConfig::LoadResourceKinds(node);
        // A limit below 1 would leave no valid density, as a cell holding a kind has at least 1.
        for (const auto& [name, kind] : kinds) Check(kind.KindIndex != 0 && kind.DensityLimit >= 1);
        ResourceFieldRendererConfig::LoadVisualKinds(node);
    });
}

void Program(const uint8_t* data, std::size_t size) {
    static Veltor::Testing::RecordingPlatform platform;
    // Runs once per process, as the installed renderer is shared by all inputs; the platform it
    // was given is static too and so outlives each call.
    static const bool installed = [] {
        PlatformPaths::ResetForTesting();
        PlatformPaths::SetEngineDirectoryOverride(VELTOR_SOURCE_DIR);
        QuadBatchRenderer::Install(std::make_unique<QuadBatchRenderer>(platform, GraphicsSettings()));
        platform.window->graphics.recordVertices = false;
        return true;
    }();
    (void)installed;

    Fuzzing::ByteReader in{data, size, 0};
    std::vector<CellResource> bytes;
    for (int32_t i = 0; i < Size * Size; ++i) {
        const uint8_t b = in.Byte();
        // The low two bits give the kind and the rest a density from 0 to 63: byte 41 is kind 1
        // with density 10. Zero and values above Limit are wanted here, to exercise how loading
        // brings them into range.
        bytes.emplace_back(static_cast<uint8_t>(b % 4), static_cast<uint8_t>(b / 4));
    }
    const bool neighbours = (in.Byte() & 1) != 0;

    auto editorConfig = std::make_shared<EditorResourceFieldConfig>();
    editorConfig->ResourceKinds.Add("ore", Kind(1, "Rock"));
    editorConfig->ResourceKinds.Add("gems", Kind(2, "Grass"));
    editorConfig->DensityFromNeighbours = neighbours;
    auto account = std::make_shared<ResourceAccountConfig>();
    // The same two values are written out in the total that check() computes; change them
    // together.
    account->ResourceValues.Add("ore", 25);
    account->ResourceValues.Add("gems", 40);
    ResourceFieldLayerConfig fieldConfig;
    fieldConfig.ResourceKinds = editorConfig->ResourceKinds;
    ResourceFieldRendererConfig rendererConfig;
    ResourceKindVisual ore;
    ore.Image = "ore";
    ore.Variants = {"a", "b"};
    // Gems get no look on purpose: the field can hold them, but the renderer must then draw
    // nothing in that cell.
    rendererConfig.VisualKinds.Add("ore", ore);

    Veltor::Testing::TestGraphicsContent graphics;
    Veltor::Testing::LayerSequenceLoader loader;
    graphics.sequenceLoader = &loader;
    graphics.sequenceFiles = {"sequences.yaml"};
    // The sequence names must match the image and variants set for ore above.
    graphics.files.Set("sequences.yaml", "ore:\n    a:\n        Length: 12\n    b:\n        Length: 12\n");
    SequenceCache sequences(graphics.Files(), graphics, nullptr, nullptr);

    World played(bytes, WorldKind::Match, editorConfig, account);
    Target target;
    ViewSizeDefaults viewSettings;
    GraphicsSettings graphicsSettings;
    // The presenter takes over the world, so played.world is null from here on. The rest of played
    // must stay alive, as it holds the content that the map was loaded with.
    WorldRenderer presenter(std::move(played.world), target, viewSettings, graphicsSettings);
    SimulationWorld& world = presenter.World();
    GridMap& map = *world.Map();
    FootprintOccupancyLayer footprints(map);
    ResourceFieldLayer field(fieldConfig, world, footprints);
    // The field is built by hand rather than by the world's entity, so its loading steps are
    // called here. It must be filled before the renderer is told that the world has loaded.
    field.LoadFromMap();
    ResourceFieldRenderer renderer(rendererConfig, world, field, &sequences);
    renderer.WorldLoaded(world, presenter);

    World editing(bytes, WorldKind::MapEditing, editorConfig, account);
    auto* editor = editing.world->WorldEntity()->GetOrDefault<EditorResourceField>();
    Check(editor != nullptr);
    editing.world->LoadComplete();
    GridMap& editorMap = *editing.world->Map();

    Model model;
    for (PackedCell c : map.AllCells()) {
        if (!Model::Inside(c)) continue;
        // The model starts from what the field holds and not from the raw bytes, so the rules for
        // loading are not modelled here.
        const std::string name = field.GetResource(c).KindName;
        model.kind[Model::At(c)] = KindIndexOf(name);
        model.density[Model::At(c)] = field.GetResource(c).Density;
    }

    auto check = [&] {
        int32_t count = 0;
        int64_t total = 0;
        for (PackedCell c : map.AllCells()) {
            const ResourceCellContent content = field.GetResource(c);
            const int32_t k = KindIndexOf(content.KindName);
            Check(k == model.kind[Model::At(c)] && (k < 0 || content.Density == model.density[Model::At(c)]));
            Check(content.HasKind() == (k >= 0));
            // Gems give override 0, which is a real terrain and differs from the 255 of a cell
            // without an override.
            Check(map.CustomTerrain()[c] == (k >= 0 ? TerrainOf[k] : NoOverride));
            if (k >= 0) {
                Check(content.Density >= 1 && content.Density <= Limit);
                ++count;
            }
            const ResourceCellContent shown = editor->GetResource(c);
            const int32_t e = KindIndexOf(shown.KindName);
            Check(editorMap.CustomTerrain()[c] == (e >= 0 ? TerrainOf[e] : NoOverride));
            // Density times value: ore at 4 and gems at 3 make 4 * 25 + 3 * 40 = 220.
            if (e >= 0) total += int64_t{shown.Density} * (e == 0 ? 25 : 40);
            // Without the neighbour rule a cell depends on its own byte alone, so density 0 must
            // show as 1 and 63 as 10. With the rule on, this comparison is left out.
            if (!neighbours) {
                const CellResource b = editorMap.Resources()[c];
                const int32_t expected = b.Kind == 1 ? 0 : b.Kind == 2 ? 1 : -1;
                Check(e == expected && (e < 0 || shown.Density == std::clamp<int32_t>(b.Density, 1, Limit)));
            }
        }
        Check(field.ResourceCellCount() == count && field.IsEmpty() == (count == 0));
        Check(editor->TotalValue() == total);
    };
    check();

    for (int32_t n = 0; n < MaxOperations && in.More(); ++n) {
        const uint8_t op = in.Byte();
        const uint8_t at = in.Byte();
        const int32_t amount = static_cast<int32_t>(in.Byte()) - 64;
        // Both coordinates run from -1 to 8, which includes a ring of cells just outside the map:
        // 27 gives (6, 1) and 0 gives (-1, -1).
        const PackedCell cell(at % 10 - 1, at / 10 % 10 - 1);
        const std::string kind = Kinds[op / 5 % 4];
        const bool inside = Model::Inside(cell);
        // The 0 for an outside cell is a filler; each case tests inside before it uses i.
        const int32_t i = inside ? Model::At(cell) : 0;
        const int32_t k = KindIndexOf(kind);
        switch (op % 5) {
        case 0: {
            const int32_t added = field.AddResource(kind, cell, amount);
            int32_t expected = 0;
            if (inside && k >= 0 && (model.kind[i] < 0 || model.kind[i] == k)) {
                // An empty cell starts at density 1, and that first unit is not in the returned
                // count: adding 4 gives density 5 and returns 4. An amount of 0 or less still
                // places the kind at density 1 and returns 0. Adding 5 at density 7 stops at 10
                // and returns 3.
                const int32_t old = model.kind[i] < 0 ? 1 : model.density[i];
                model.kind[i] = k;
                model.density[i] = std::min(Limit, old + std::max(amount, 0));
                expected = model.density[i] - old;
            }
            Check(added == expected);
            editor->AddResource(kind, cell, amount);
            break;
        }
        case 1: {
            const int32_t removed = field.RemoveResource(kind, cell, amount);
            int32_t expected = 0;
            if (inside && k >= 0 && model.kind[i] == k) {
                const int32_t old = model.density[i];
                model.density[i] = std::max(old - std::max(amount, 0), 0);
                // A cell emptied to 0 loses its kind, so another kind may be added later. Removing
                // 8 from 5 returns 5; a negative amount removes nothing.
                if (model.density[i] == 0) model.kind[i] = -1;
                expected = old - model.density[i];
            }
            Check(removed == expected);
            editor->RemoveResource(kind, cell, amount);
            break;
        }
        case 2:
            field.ClearResources(cell);
            if (inside) model.kind[i] = -1, model.density[i] = 0;
            editor->ClearResources(cell);
            break;
        case 3:
            // Written behind the editor field's back, with any density from 0 to 255 and possibly
            // an undefined kind. The check that follows expects its cells, overrides and total to
            // have followed already. The played world and the model are untouched.
            if (editorMap.Resources().Contains(cell))
                editorMap.Resources().Set(
                    cell, CellResource(static_cast<uint8_t>(op / 5 % 4), static_cast<uint8_t>(amount + 64)));
            break;
        default:
            // Nobody views the world: every cell is in sight, and one tick
            // draws every reported one.
            renderer.TickRender();
            // Drawn cells are compared only after a tick, since until then changed cells may still
            // be waiting to be drawn.
            Check(renderer.DirtyCells().empty());
            for (PackedCell c : map.AllCells()) {
                const ResourceCellContent content = field.GetResource(c);
                const RenderedResourceCell& drawn = renderer.RenderedCell(c);
                if (content.KindName == "ore")
                    Check(drawn.KindName == "ore" && drawn.Density == content.Density);
                else
                    Check(!drawn.HasKind());
            }
            break;
        }
        check();
    }
    // The renderer and the editor's field are released first, while both worlds still exist.
    renderer.OnDisposing();
    editor->Dispose();
    presenter.Dispose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // TakePart also moves rest past the text, so this must come before Program reads what is left.
    TextPart(Fuzzing::TakePart(rest));
    Program(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
    return 0;
}
