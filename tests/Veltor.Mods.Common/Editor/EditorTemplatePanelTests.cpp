/*
 * Tests the panel that offers a tile set's templates as rows and arms a brush when a row is
 * clicked. PaletteScene reads a small tile set from memory, builds an editor world on it, and then
 * the panel on that world's view. A row made by MakeRow keeps no selection of its own: its click
 * sets the view's current tool, and its check compares that tool's template with its own. Preview
 * sprites are stubbed out, so sizes come from the numbers the tests pass in.
 */
#include "Veltor.Mods.Common/Editor/EditorTemplatePanel.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/EditorValueBrush.h"
#include "Veltor.Mods.Common/Terrain/TemplateTileSprites.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"
#include "Veltor.Mods.Common/UI/ListRowControl.h"
#include "Veltor.Mods.Common/UI/SpritePreviewControl.h"
#include "Veltor.Mods.Common/UI/SpritePreviewSource.h"

#include "EditorToolWorld.h"
#include "TestSupport/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EditorTemplatePanelTests {

using Testing::EditorToolWorld;

// Two templates of one tile each. The second has id 7, which differs from its position, so a
// mix-up of id and index would show. The first lists two categories to check that the
// comma-separated text is split in order.
constexpr const char* PaletteTiles =
    "Definition:\n\tTileSetId: palette-tiles\n"
    "TerrainTypes:\n\tA:\n\t\tType: Plain\n\t\tColor: 00FF00\n"
    "TileTemplates:\n"
    "\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tCategories: Water, Road\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT7:\n\t\tTemplateId: 7\n\t\tTemplateSize: 1,1\n\t\tImages: a.png\n\t\tCategories: Cliff\n"
    "\t\tTileEntries:\n\t\t\t0: Plain\n";

TerrainTileSet ReadTiles() {
    ::Veltor::Testing::MemoryFileSystem files{{"tiles.yaml", PaletteTiles}};
    return TerrainTileSet(files, "tiles.yaml");
}

// The template brush asks the world for a terrain renderer; its previews
// are not looked at here.
class NoSprites final : public Object, public TemplateTileSprites {
public:
    std::vector<SpriteDrawItem> TemplatePreviewInWorld(WorldRenderer&, const TileTemplate&, Int3Position) override {
        return {};
    }
    const SpriteFrame& TileSprite(TerrainTileRef, std::optional<int32_t>) override {
        throw NotSupportedError("no sprites");
    }
    static const TypeInfo& StaticType() {
        // Describing the TemplateTileSprites interface here is what lets the world entity offer
        // this object to code that looks for that interface.
        static const TypeInfo& info =
            TypeInfo::Describe<NoSprites>("TestPaletteNoSprites").Interface<TemplateTileSprites>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class NoFrames final : public SpritePreviewSource {
public:
    SpritePreviewFrameRect FrameRect(int32_t) const override { return {}; }
    RenderableList Renderables(int32_t, Int2Pair, float) const override { return {}; }
};

class OneModel final : public SpritePreviewSupplier {
public:
    // Any name gets the same source, so the name given to the preview control does not matter.
    std::shared_ptr<const SpritePreviewSource> FindPreview(std::string_view) const override { return frames; }
    std::shared_ptr<NoFrames> frames = std::make_shared<NoFrames>();
};

struct PaletteScene {
    PaletteScene()
        : t(true,
            {std::make_shared<::Veltor::Testing::FactoryConfig>(
                [](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<NoSprites>(); })},
            &tiles),
          panel(*t.view, *t.w.renderer) {
        // The width of 200 is what the preview scale is measured against. The preview carries the
        // id under which the panel looks for it in a row.
        item->Bounds = IntRect(0, 0, 200, 40);
        auto preview = std::make_shared<SpritePreviewControl>(*t.w.renderer, models, "tile");
        preview->Id = std::string(EditorTemplatePanel::PreviewId);
        item->AddChild(preview);
    }
    const TemplateEntry& Entry(uint16_t id) const {
        for (const TemplateEntry& entry : panel.Entries())
            if (entry.Template->TemplateId == id) return entry;
        throw KeyNotFoundError("no entry");
    }
    // Makes a new row on each call, so two rows can stand for the same template. The 20 is the
    // spacing that comes off the row's width when a preview is too wide.
    std::shared_ptr<ListRowControl> Row(uint16_t id, int32_t previewWidth = 100) {
        return panel.MakeRow(Entry(id), item.get(), 20, previewWidth);
    }
    static float ScaleOf(ListRowControl& row) {
        return row.GetByIdOrFail<SpritePreviewControl>(EditorTemplatePanel::PreviewId).ScaleSource();
    }

    // The order of these members matters: the world takes a pointer to tiles, the panel is built
    // on the world's view and renderer, and the preview inside item uses models. Destruction runs
    // the other way, so what is referred to outlives its users.
    TerrainTileSet tiles = ReadTiles();
    OneModel models;
    EditorToolWorld t;
    EditorTemplatePanel panel;
    std::shared_ptr<ListRowControl> item = std::make_shared<ListRowControl>();
};

TEST(EditorTemplatePanel, EachTemplateIsAnEntryKnownByItsDecimalId) {
    PaletteScene s;
    ASSERT_EQ(s.panel.Entries().size(), 2u);
    EXPECT_EQ(s.panel.Entries()[0].IdText, "1") << "in the tile set's order";
    const TemplateEntry& seven = s.Entry(7);
    EXPECT_EQ(seven.IdText, "7");
    EXPECT_EQ(seven.SearchTexts, std::vector<std::string>{"7"});
    EXPECT_EQ(&EditorTemplatePanel::EntryCategories(seven), &seven.Template->Categories) << "the template's own list";
    EXPECT_EQ(EditorTemplatePanel::EntryCategories(s.Entry(1)), (std::vector<std::string>{"Water", "Road"}));
    EXPECT_THROW(EditorTemplatePanel::MakeEntry(nullptr), NullReferenceError);

    // This world gets no tile set of its own, so the panel has no templates to list and its
    // constructor throws.
    EditorToolWorld plain;
    EXPECT_THROW(EditorTemplatePanel(*plain.view, *plain.w.renderer), InvalidOperationError)
        << "a map without templates";
}

TEST(EditorTemplatePanel, ARowIsSelectedWhileTheBrushOfItsTemplateIsCurrent) {
    PaletteScene s;
    auto one = s.Row(1);
    auto oneAgain = s.Row(1);
    auto seven = s.Row(7);
    EXPECT_TRUE(one->IsShown());
    EXPECT_EQ(one->HintTextSource(), "1");
    EXPECT_EQ(seven->HintTextSource(), "7");
    EXPECT_FALSE(one->SelectedCheck() || oneAgain->SelectedCheck() || seven->SelectedCheck())
        << "the selection tool is current";

    seven->Activated();
    auto* brush = dynamic_cast<EditorValueBrush*>(s.t.view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->TemplateId(), 7);
    EXPECT_TRUE(seven->SelectedCheck());
    EXPECT_FALSE(one->SelectedCheck() || oneAgain->SelectedCheck());

    one->Activated();
    EXPECT_TRUE(one->SelectedCheck() && oneAgain->SelectedCheck()) << "every row of the template";
    EXPECT_FALSE(seven->SelectedCheck());
}

TEST(EditorTemplatePanel, ClickingTheSelectedRowArmsANewBrushAndReleasesTheOld) {
    PaletteScene s;
    auto row = s.Row(7);
    int changes = 0;
    auto counted = s.t.view->ToolChanged().Add([&] { ++changes; });
    row->Activated();
    // A weak pointer watches the first brush without keeping it alive; a shared one would make the
    // check for its release fail.
    std::weak_ptr<EditorTool> first = s.t.view->CurrentTool();
    row->Activated();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(first.expired()) << "the view let the replaced brush go";
    EXPECT_TRUE(row->SelectedCheck());
    // The handler refers to the local changes, while the scene declared before it is destroyed
    // later. Removing the handler keeps the view from calling it after that local is gone.
    s.t.view->ToolChanged().Remove(counted);
}

TEST(EditorTemplatePanel, APreviewWiderThanItsRowShrinksToTheRowLessTheSpacing) {
    PaletteScene s;
    struct Case {
        int32_t previewWidth;
        float scale;
    };
    // A preview up to the row's width of 200 keeps scale 1, even at exactly 200. A wider one is
    // fitted to 200 - 20 = 180: 180 / 300 = 0.6 and 180 / 360 = 0.5. The spacing therefore counts
    // only once the preview is too wide.
    for (const Case c : {Case{100, 1.0f}, Case{200, 1.0f}, Case{300, 0.6f}, Case{360, 0.5f}}) {
        auto row = s.Row(1, c.previewWidth);
        EXPECT_FLOAT_EQ(PaletteScene::ScaleOf(*row), c.scale) << c.previewWidth;
    }
    auto bare = std::make_shared<ListRowControl>();
    EXPECT_NO_THROW(s.panel.MakeRow(s.Entry(1), bare.get(), 20, 300)) << "a row without a preview";
    EXPECT_THROW(s.panel.MakeRow(s.Entry(1), nullptr, 20, 300), NullReferenceError);
}

} // namespace EditorTemplatePanelTests
} // namespace Veltor::Common
