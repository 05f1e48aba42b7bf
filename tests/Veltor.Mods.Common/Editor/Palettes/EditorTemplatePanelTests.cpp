/*
 * Builds three editor palettes (entity types, terrain templates and named brushes) over a small
 * widget tree and a test world, then checks which rows they list and which brush a row arms. The
 * PaletteTest fixture holds the shared state: a Build method makes the world, then the widgets,
 * which are looked up by id, and last the panel over both. The tests drive a panel through its own
 * calls or by activating its widgets, and read most results back from the rows in the list. The
 * small classes ahead of the fixture fix the preview sizes, terrain images and offered names, so
 * the expected numbers can be worked out by hand. Panels are released before the widgets and world
 * they were built on.
 */
#include "Veltor.Mods.Common/Editor/Palettes/ActorPalettePanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/EditorTemplatePanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/NamedBrushPalettePanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorEntityBrush.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorListBrush.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorValueBrush.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorDataConfig.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorPlaceableConfig.h"
#include "Veltor.Mods.Common/Interfaces/Tools/BrushNameSource.h"
#include "Veltor.Mods.Common/Terrain/TemplateTileSprites.h"
#include "Veltor.Mods.Common/Terrain/TerrainTileSet.h"
#include "Veltor.Mods.Common/Terrain/TileTemplate.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Previews/RenderablePreviewControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewControl.h"
#include "Veltor.Mods.Common/UI/Previews/SpritePreviewSource.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/Editor/EditorToolWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace EditorTemplatePanelTests {

using ConfigList = std::vector<std::shared_ptr<ComponentConfig>>;
using TypeList = std::vector<std::pair<std::string, ConfigList>>;

// An entity preview that measures as told and keeps what it was given.
class FixedPreview final : public WidgetNode, public EntityPreviewWidget {
public:
    // A missing OwnerInit is recorded as an empty name, so a preview drawn without an owner fails
    // the comparison with the expected player instead of dereferencing null.
    void SetPreview(const EntityDescriptor& descriptor, const TypeIndexedSet& values) override {
        shownType = descriptor.Name();
        const OwnerInit* owner = values.Get<OwnerInit>();
        shownOwner = owner != nullptr ? owner->InternalName : "";
    }
    // Reports the unscaled size whatever scale source is set, so a test can work out the shrink
    // factor from it.
    Int2Pair IdealSize() const override { return size; }
    // The function is kept and not called here; the test calls it to read the factor the panel
    // chose for the row.
    void SetScaleSource(std::function<float()> scale) override { scaleSource = std::move(scale); }
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }
    static const TypeInfo& StaticType() {
        // Described once, on the first call, and shared after that. The base and the interface are
        // listed by hand, so a change to the class's base list has to be repeated here.
        static const TypeInfo& info = TypeInfo::Describe<FixedPreview>("TestPaletteFixedPreview")
                                          .Base<WidgetNode>()
                                          .Interface<EntityPreviewWidget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // BuildActors sets this on the row template's preview before the panel exists; the expected
    // row sizes rely on the rows' previews reporting the same value.
    Int2Pair size{100, 50};
    std::string shownType;
    std::string shownOwner;
    std::function<float()> scaleSource;
};

// The category panel of the base, made by the test.
class CategoryPanelLoader final : public WidgetLoader {
public:
    // The requested id, the parent and the arguments are ignored. The make function must be set
    // before the first load, since calling an empty std::function throws.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view, WidgetNode*, WidgetArgs&) override { return make(); }
    std::function<std::shared_ptr<WidgetNode>()> make;
};

// The names a world component offers as brushes.
class OfferedNames final : public Object, public BrushNameSource {
public:
    explicit OfferedNames(std::vector<std::string> names) : names_(std::move(names)) {}
    std::vector<std::string> BrushNames() const override { return names_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OfferedNames>("TestPaletteOfferedNames").Interface<BrushNameSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> names_;
};

// The names are captured by value and copied again for each component, so one config can create
// several providers without emptying the list.
std::shared_ptr<ComponentConfig> Offering(std::vector<std::string> names) {
    return std::make_shared<::Veltor::Testing::FactoryConfig>(
        [names](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<OfferedNames>(names); });
}

// The template brush asks the world for a terrain renderer; its previews
// are not looked at here.
class NoSprites final : public Object, public TemplateTileSprites {
public:
    std::vector<SpriteDrawItem> TemplatePreviewInWorld(WorldRenderer&, const TileTemplate&, Int3Position) override {
        return {};
    }
    // Throws rather than returning a made-up frame, so a test that starts to need single tile
    // sprites fails at once.
    const SpriteFrame& TileSprite(TerrainTileRef, std::optional<int32_t>) override {
        throw NotSupportedError("no sprites");
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<NoSprites>("TestPalettesNoSprites").Interface<TemplateTileSprites>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Every image of the terrain's model is Width x 100 at scale 1.
class SizedFrames final : public SpritePreviewSource {
public:
    // The frame number is ignored and the height is fixed, which leaves the width as the one input
    // that decides whether a template preview has to shrink.
    SpritePreviewFrameRect FrameRect(int32_t) const override { return {{0, 0}, {width, 100}}; }
    RenderableList Renderables(int32_t, Int2Pair, float) const override { return {}; }
    int32_t width = 100;
};

class OneModel final : public SpritePreviewSupplier {
public:
    // Hands out the same object for any name, so a width set through frames afterwards is seen by
    // whoever already holds the source.
    std::shared_ptr<const SpritePreviewSource> FindPreview(std::string_view) const override { return frames; }
    std::shared_ptr<SizedFrames> frames = std::make_shared<SizedFrames>();
};

// Beach is used by T10 but missing from TemplateOrder, which gives the sorting test its unlisted
// category. T1 is filed under two categories. The digit 1 occurs in the ids 1, 10 and 21 but not
// in 7, so a search for part of an id has both hits and a miss.
constexpr const char* PaletteTiles =
    "Definition:\n\tTileSetId: palette-tiles\n\tTemplateOrder: Cliff, Road, Water\n"
    "TerrainTypes:\n\tA:\n\t\tType: Plain\n\t\tColor: 00FF00\n"
    "TileTemplates:\n"
    "\tT1:\n\t\tTemplateId: 1\n\t\tTemplateSize: 1,1\n\t\tCategories: Water, Road\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT7:\n\t\tTemplateId: 7\n\t\tTemplateSize: 1,1\n\t\tCategories: Cliff\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT10:\n\t\tTemplateId: 10\n\t\tTemplateSize: 1,1\n\t\tCategories: Beach\n\t\tTileEntries:\n\t\t\t0: Plain\n"
    "\tT21:\n\t\tTemplateId: 21\n\t\tTemplateSize: 1,1\n\t\tCategories: Road\n\t\tTileEntries:\n\t\t\t0: Plain\n";

// The file system is a local that ends with this call, so the tile set has to hold what it needs
// by the time it is returned.
TerrainTileSet ReadTiles() {
    ::Veltor::Testing::MemoryFileSystem files{{"tiles.yaml", PaletteTiles}};
    return TerrainTileSet(files, "tiles.yaml");
}

// An absent list is not the same as an empty one: nullopt leaves the field unset. With exclude and
// require both unset the type is not tied to a tile set, as with oak.
std::shared_ptr<MapEditorDataConfig> Data(std::optional<std::vector<std::string>> categories,
                                          std::optional<std::vector<std::string>> exclude = std::nullopt,
                                          std::optional<std::vector<std::string>> require = std::nullopt) {
    auto data = std::make_shared<MapEditorDataConfig>();
    data->Categories = std::move(categories);
    data->ExcludeTilesets = std::move(exclude);
    data->RequireTilesets = std::move(require);
    return data;
}

// The map's tile set is "test-tiles"; "oak", "rock", "dune", "truck" and
// "cafe" are listed, the rest fail one rule each.
TypeList PaletteTypes() {
    auto placeable = [] { return std::make_shared<MapEditorPlaceableConfig>(); };
    using Strings = std::vector<std::string>;
    // What keeps a type out, in order: hulk^wreck has a caret in its name, ghost is not placeable,
    // unfiled has no categories, nodata has no editor data, elsewhere requires another tile set,
    // and shunned excludes this one as the second name of its list. The type dune passes although
    // it has both lists, because it excludes a different set and requires this one.
    return {
        {"oak", {placeable(), Data(Strings{"Nature"})}},
        {"rock", {placeable(), Data(Strings{"Nature", "Stone"})}},
        {"hulk^wreck", {placeable(), Data(Strings{"Vehicle"})}},
        {"ghost", {Data(Strings{"Nature"})}},
        {"unfiled", {placeable(), Data(std::nullopt)}},
        {"nodata", {placeable()}},
        {"elsewhere", {placeable(), Data(Strings{"Nature"}, std::nullopt, Strings{"other-tiles"})}},
        {"shunned", {placeable(), Data(Strings{"Nature"}, Strings{"other-tiles", "test-tiles"})}},
        {"dune", {placeable(), Data(Strings{"Sand"}, Strings{"other-tiles"}, Strings{"test-tiles"})}},
        {"truck", {placeable(), Data(Strings{"Vehicle"}), std::make_shared<Testing::ShownName>("truck-name", false)}},
        {"cafe", {placeable(), Data(Strings{"Shop"}), std::make_shared<Testing::ShownName>("cafe-name", false)}},
    };
}

// Replaces the texts of the shared localization, so it runs before the panel is built and composes
// its tooltips and search terms. The cafe name carries an accented capital and a sharp s for the
// case folding searches.
void UsePaletteTranslations() {
    ::Veltor::Testing::MemoryFileSystem files(
        {{"palette.ftl",
          "label-editor-actor-type = T:{ $type }\ntruck-name = Lorry\ncafe-name = \u00C9clair Stra\u00DFe\n"}});
    const std::vector<std::string> list = {"palette.ftl"};
    Localization::Shared().Initialize("en", list, files);
}

class PaletteTest : public ButtonTesting::ButtonTest {
protected:
    // The base fixture has to be set up before root is used. The loader calls CategoryPanel at
    // each load, so each category panel gets new widgets instead of sharing boxes with an earlier
    // one.
    void SetUp() override {
        ButtonTest::SetUp();
        loader.make = [this] { return CategoryPanel(); };
        root.SetLoader(&loader);
    }
    // The order matters: panels were built on references to the widgets and the world, so they go
    // first, then the widget tree, then the world. The root holds a plain pointer to the loader,
    // which is cleared before the base fixture is torn down.
    void TearDown() override {
        actors.reset();
        templates.reset();
        brushes.reset();
        screen.reset();
        tw.reset();
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }

    // Makes a control of the asked type under the parent and gives it the id by which a palette
    // finds it. The reference is good only while the widget tree keeps the control.
    template <class T>
    T& Add(std::string_view id, WidgetNode& parent, IntRect bounds = {0, 0, 50, 20}) {
        std::shared_ptr<T> control;
        // Clickable controls are made by the base fixture's Make, which takes the parent itself;
        // other widgets are constructed and attached by hand.
        if constexpr (std::is_base_of_v<ClickableControl, T>)
            control = Make<T>(bounds, &parent);
        else {
            control = std::make_shared<T>();
            control->Bounds = bounds;
            parent.AddChild(control);
        }
        control->Id = std::string(id);
        return *control;
    }
    // The palette's widget two levels below the view's screen, with its list
    // (300 x 100, spacing 20) and a row template 200 wide with the preview
    // at (4, 3).
    template <class Preview>
    WidgetNode& Screen(std::string_view listId, std::string_view templateId, std::string_view previewId,
                       std::shared_ptr<Preview> preview) {
        screen = std::make_shared<ContainerWidget>();
        // No panel is handed the view, so it has to be reachable through the widget tree under
        // this id. The world must already exist here, since tw is dereferenced.
        tw->view->Id = std::string(EditorWorldViewControl::WidgetId);
        screen->AddChild(tw->view);
        WidgetNode& widget = Add<ContainerWidget>("inner", Add<ContainerWidget>("outer", *screen));
        list = &Add<ScrollAreaControl>(listId, widget, {0, 0, 300, 100});
        list->ItemSpacing = 20;
        // The template starts out as a child of the list. Rows() reads the list's children and the
        // tests expect no extra row, so the panel has to take the template out when it is built.
        rowTemplate = &Add<ListRowControl>(templateId, *list, {0, 0, 200, 40});
        preview->Id = std::string(previewId);
        // The position serves as the margin on both sides: a fitted row is the preview plus 8 wide
        // and plus 6 high. The 10 x 10 size is a placeholder that the panel replaces with the
        // fitted size.
        preview->Bounds = IntRect(4, 3, 10, 10);
        rowTemplate->AddChild(preview);
        // The search field and the two buttons are added for whichever palette is built, so one
        // layout serves the three Build methods.
        Add<TextInputControl>(EditorToolPanel::SearchFieldId, widget);
        Add<ChoiceButtonControl>(EditorToolPanel::CategoriesButtonId, widget);
        Add<ChoiceButtonControl>(ActorPalettePanel::OwnerButtonId, widget);
        return widget;
    }

    void BuildActors(Int2Pair previewSize = {100, 50}) {
        tw = std::make_unique<Testing::EditorToolWorld>(true, ConfigList{}, nullptr, "TileSize: 60,30\n",
                                                        PaletteTypes());
        UsePaletteTranslations();
        auto preview = std::make_shared<FixedPreview>();
        // Has to be set before the panel is constructed, because the rows are laid out from the
        // preview's size.
        preview->size = previewSize;
        WidgetNode& widget =
            Screen(ActorPalettePanel::ListId, ActorPalettePanel::ItemTemplateId, ActorPalettePanel::PreviewId, preview);
        actors = std::make_unique<ActorPalettePanel>(widget, nullptr, tw->w.World(), *tw->w.renderer);
    }

    // The world takes the tile set by address and gets NoSprites as a component, so that the
    // template brush finds a terrain renderer when a row arms it.
    void BuildTemplates(int32_t imageWidth = 100) {
        tw = std::make_unique<Testing::EditorToolWorld>(
            true,
            ConfigList{std::make_shared<::Veltor::Testing::FactoryConfig>(
                [](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<NoSprites>(); })},
            &tiles);
        models.frames->width = imageWidth;
        WidgetNode& widget =
            Screen(EditorTemplatePanel::ListId, EditorTemplatePanel::ItemTemplateId, EditorTemplatePanel::PreviewId,
                   std::make_shared<SpritePreviewControl>(*tw->w.renderer, models, "terrain"));
        templates = std::make_unique<EditorTemplatePanel>(widget, nullptr, tw->w.World(), *tw->w.renderer);
    }

    // The providers become components of the world. The panel gets just the widget and the
    // renderer, so it must find the offered names from there.
    void BuildBrushes(ConfigList providers) {
        tw = std::make_unique<Testing::EditorToolWorld>(true, std::move(providers));
        WidgetNode& widget =
            Screen(NamedBrushPalettePanel::ListId, NamedBrushPalettePanel::ItemTemplateId,
                   NamedBrushPalettePanel::PreviewId, std::make_shared<RenderablePreviewControl>(*tw->w.renderer));
        brushes = std::make_unique<NamedBrushPalettePanel>(widget, *tw->w.renderer);
    }

    // The cast to a reference throws if the list holds anything but rows. The pointers belong to
    // the list, so fetch them again after a search or a category change, which replaces the rows.
    std::vector<ListRowControl*> Rows() const {
        std::vector<ListRowControl*> rows;
        for (const auto& child : list->Children()) rows.push_back(&dynamic_cast<ListRowControl&>(*child));
        return rows;
    }
    // Reads the types from the row previews and not from the panel's entries, so it shows what the
    // list really displays after filtering.
    std::vector<std::string> ListedTypes() const {
        std::vector<std::string> types;
        for (ListRowControl* row : Rows())
            types.push_back(row->GetByIdOrFail<FixedPreview>(ActorPalettePanel::PreviewId).shownType);
        return types;
    }
    // Evaluates the hint source of each row; a row without a hint gives an empty string, so
    // positions still match the rows.
    std::vector<std::string> Tooltips() const {
        std::vector<std::string> texts;
        for (ListRowControl* row : Rows()) texts.push_back(row->HintTextSource().value_or(""));
        return texts;
    }
    // Sets the text and then raises the edit notification itself, as typing would; the tests count
    // on the rows having been filtered when this returns.
    void Search(EditorToolPanel& palette, std::string text) {
        palette.SearchField().SetText(std::move(text));
        palette.SearchField().OnTextEdited();
    }
    // Asks the button for its text now instead of keeping it, so the answer follows the current
    // search and selection. The tests compare it with text keys.
    std::string Summary(EditorToolPanel& palette) const {
        return palette.Widget()
            .GetByIdOrFail<ChoiceButtonControl>(EditorToolPanel::CategoriesButtonId)
            .LabelTextSource()
            .value_or("");
    }

    // The select buttons row and a check box template.
    std::shared_ptr<WidgetNode> CategoryPanel() {
        // The heights feed the expected panel height: a buttons row of 20 and a box template of 10
        // that is repeated for each category.
        auto panel = std::make_shared<ContainerWidget>();
        auto buttons = std::make_shared<ContainerWidget>();
        buttons->Id = std::string(EditorToolPanel::SelectButtonsId);
        buttons->Bounds = IntRect(0, 0, 100, 20);
        for (auto id : {EditorToolPanel::SelectAllId, EditorToolPanel::SelectNoneId})
            Make<ClickableControl>({0, 0, 40, 20}, buttons.get())->Id = std::string(id);
        panel->AddChild(buttons);
        Make<ToggleBoxControl>({0, 0, 100, 10}, panel.get())->Id = std::string(EditorToolPanel::CategoryTemplateId);
        return panel;
    }

    CategoryPanelLoader loader;
    // Handed to the world by address, so it is declared before tw and is destroyed after it.
    TerrainTileSet tiles = ReadTiles();
    OneModel models;
    std::unique_ptr<Testing::EditorToolWorld> tw;
    std::shared_ptr<ContainerWidget> screen;
    // Plain pointers set by Screen into the widget tree. They dangle once the screen is reset,
    // until the next Build method sets them again.
    ScrollAreaControl* list = nullptr;
    ListRowControl* rowTemplate = nullptr;
    std::unique_ptr<ActorPalettePanel> actors;
    std::unique_ptr<EditorTemplatePanel> templates;
    std::unique_ptr<NamedBrushPalettePanel> brushes;
};

// The expected names keep the order of PaletteTypes, while the categories are merged without
// repeats and sorted: Nature is used by both oak and rock but appears once.
TEST_F(PaletteTest, TheEntityPaletteListsThePlaceableTypesOfTheMapsTileSet) {
    BuildActors();
    std::vector<std::string> names;
    for (const ActorPaletteEntry& entry : actors->Entries()) names.push_back(entry.Type->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"oak", "rock", "dune", "truck", "cafe"})) << "in the rules' order";
    const ActorPaletteEntry& truck = actors->Entries()[3];
    // A type with a shown name can be found by either name and gets a two-line tooltip; oak has
    // none, so its tooltip is the type line alone.
    EXPECT_EQ(truck.SearchTerms, (std::vector<std::string>{"truck", "Lorry"}));
    EXPECT_EQ(truck.TooltipText, "Lorry\nT:truck");
    EXPECT_EQ(actors->Entries()[0].TooltipText, "T:oak");
    EXPECT_EQ(actors->AllCategories, (std::vector<std::string>{"Nature", "Sand", "Shop", "Stone", "Vehicle"}));
    EXPECT_EQ(actors->SelectedCategories.size(), 5u);
    EXPECT_EQ(actors->ShownCategories, actors->AllCategories);
    EXPECT_EQ(ListedTypes(), names);
    EXPECT_EQ(Tooltips()[3], "Lorry\nT:truck");
}

// A search narrows the rows and the categories on offer but leaves SelectedCategories alone, so
// clearing the text brings the full list back.
TEST_F(PaletteTest, ASearchKeepsTheCategorySelectionAndOffersOnlyTheCategoriesOfWhatMatches) {
    BuildActors();
    struct Case {
        std::string text;
        std::vector<std::string> types;
        std::vector<std::string> shown;
    };
    // The text is trimmed and folded before matching, so "  LORRY " finds truck by its shown name.
    // The letter o is in oak, in rock and in Lorry, but in neither name of cafe nor in dune. A
    // match offers all its categories, so ROCK shows Nature as well as Stone.
    for (const Case& c :
         {Case{"  LORRY ", {"truck"}, {"Vehicle"}}, Case{"o", {"oak", "rock", "truck"}, {"Nature", "Stone", "Vehicle"}},
          Case{"ROCK", {"rock"}, {"Nature", "Stone"}}, Case{"zzz", {}, {}},
          // Simple case folding, the same everywhere: one code point for
          // one, so the sharp s is no "ss", and its capital folds to it.
          Case{"\u00E9CLAIR", {"cafe"}, {"Shop"}}, Case{"STRASSE", {}, {}}, Case{"STRA\u1E9EE", {"cafe"}, {"Shop"}},
          Case{"", {"oak", "rock", "dune", "truck", "cafe"}, {"Nature", "Sand", "Shop", "Stone", "Vehicle"}}}) {
        Search(*actors, c.text);
        EXPECT_EQ(ListedTypes(), c.types) << c.text;
        EXPECT_EQ(actors->ShownCategories, c.shown) << c.text;
        EXPECT_EQ(actors->SelectedCategories.size(), 5u) << c.text;
    }

    // Writing the field does not rebuild the rows by itself; the search that follows does. Of the
    // three types matching o, rock alone is filed under Stone.
    actors->SelectedCategories = {"Stone"};
    Search(*actors, "o");
    EXPECT_EQ(ListedTypes(), std::vector<std::string>{"rock"}) << "only the selected categories";
    EXPECT_EQ(Summary(*actors), std::string(EditorToolPanel::SearchTextKey));
    // The search text is still o at this point, so the summary key checked below shows that an
    // empty selection takes precedence over a running search.
    actors->SelectNoCategories();
    EXPECT_TRUE(Rows().empty()) << "no category, no rows, search or not";
    EXPECT_EQ(Summary(*actors), std::string(EditorToolPanel::NoneTextKey));
}

// The chosen owner must reach three places: the button's text and colour, the previews in the
// rows, and a brush that is already armed.
TEST_F(PaletteTest, TheOwnerFollowsThePlayersAndArmsTheBrushWithIt) {
    BuildActors();
    EXPECT_EQ(actors->Owner().Name, "Neutral") << "the directory's first";
    std::vector<std::string> byName;
    for (const PlayerReference& owner : actors->OwnersByName()) byName.push_back(owner.Name.value_or(""));
    EXPECT_EQ(byName, (std::vector<std::string>{"Creeps", "Multi0", "Multi1", "Neutral"}));

    actors->SelectOwner(*tw->Registry().Owners().Find("Multi0"));
    EXPECT_EQ(actors->OwnerButton().LabelTextSource(), "Multi0");
    EXPECT_EQ(actors->OwnerButton().LabelColourSource(), tw->Registry().Owners().Find("Multi0")->Colour.value());
    // The row is fetched after the owner change, because a row taken before it may have been
    // replaced.
    EXPECT_EQ(Rows()[0]->GetByIdOrFail<FixedPreview>(ActorPalettePanel::PreviewId).shownOwner, "Multi0")
        << "the previews are drawn for the new owner";

    Rows()[3]->Activated();
    // A plain pointer into the tool the view owns. It stays good to the end of the test because no
    // other tool is made current.
    auto* brush = dynamic_cast<EditorEntityBrush*>(tw->view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->EntityType().Name(), "truck");
    EXPECT_EQ(brush->Preview().Owner().Name, "Multi0");
    std::vector<bool> selected;
    for (ListRowControl* row : Rows()) selected.push_back(row->SelectedCheck());
    EXPECT_EQ(selected, (std::vector<bool>{false, false, false, true, false}));

    // One start point keeps Multi0 and drops Multi1: the choice stays.
    auto spawn = tw->Add("A", "spawn", {2, 2});
    EXPECT_EQ(actors->Owner().Name, "Multi0");
    // None drops Multi0 too: the first player is chosen, and the armed
    // brush's preview follows.
    tw->Registry().Unregister(*spawn);
    EXPECT_EQ(actors->Owner().Name, "Neutral");
    EXPECT_EQ(brush->Preview().Owner().Name, "Neutral");
    // The preview holds the owner twice, as its Owner and in its OwnerInit value, and both have to
    // change together.
    EXPECT_EQ(brush->Preview().GetOrDefault<OwnerInit>()->InternalName, "Neutral");
}

// A panel hooks into two things that outlive it, the selection tool's event and the registry's
// single owners callback. Both must be released, but the callback only if it is still the panel's
// own.
TEST_F(PaletteTest, DisposingLetsGoOfTheSelectionToolAndOfTheRegistryCallbackItStillHolds) {
    BuildActors();
    Event<>& selection = tw->view->DefaultTool()->SelectionChanged();
    // Taken while the palette is attached, so it includes the palette's handler and one less is
    // expected after it goes.
    const std::size_t following = selection.Count();
    EXPECT_TRUE(tw->Registry().OwnersChangedHeldBy(actors.get()));
    static_cast<WidgetLogic&>(*actors).Dispose();
    EXPECT_EQ(selection.Count(), following - 1);
    EXPECT_FALSE(actors->Attached());
    // A null holder means that nobody holds the callback.
    EXPECT_TRUE(tw->Registry().OwnersChangedHeldBy(nullptr));
    tw->Add("A", "spawn", {2, 2}); // the palette is no longer called

    // A callback set by another after the palette stays when it goes.
    auto second = std::make_unique<ActorPalettePanel>(actors->Widget(), nullptr, tw->w.World(), *tw->w.renderer);
    int calls = 0;
    // The address of calls merely identifies the new holder. This replaces the callback of the
    // second panel, whose destructor must notice that and leave the new one in place.
    tw->Registry().SetOwnersChanged([&calls] { ++calls; }, &calls);
    second.reset();
    EXPECT_TRUE(tw->Registry().OwnersChangedHeldBy(&calls));
    // Back at the same count, so destroying a panel without an explicit Dispose also removes its
    // selection handler.
    EXPECT_EQ(selection.Count(), following - 1);
}

// The limit is the row template's 200, but a preview that exceeds it shrinks to 200 - 20 = 180. An
// ideal width of 200 therefore stays as it is, while 300 gives 180 / 300 = 0.6 and a height of 50
// * 0.6 = 30.
TEST_F(PaletteTest, APreviewWiderThanTheTemplateShrinksToTheTemplateLessTheSpacing) {
    struct Case {
        Int2Pair ideal;
        float scale;
        Int2Pair preview;
    };
    for (const Case& c :
         {Case{{100, 50}, 1.0f, {100, 50}}, Case{{200, 50}, 1.0f, {200, 50}}, Case{{300, 50}, 0.6f, {180, 30}}}) {
        BuildActors(c.ideal);
        auto& preview = Rows()[0]->GetByIdOrFail<FixedPreview>(ActorPalettePanel::PreviewId);
        EXPECT_FLOAT_EQ(preview.scaleSource(), c.scale) << c.ideal.X;
        EXPECT_EQ(preview.Bounds.Width, c.preview.X) << c.ideal.X;
        EXPECT_EQ(preview.Bounds.Height, c.preview.Y) << c.ideal.X;
        // The margins of 4 and 3 count on both sides, so the unscaled 100 x 50 preview gives a row
        // of 108 x 56.
        EXPECT_EQ(Rows()[0]->Bounds.Width, c.preview.X + 8);
        EXPECT_EQ(Rows()[0]->Bounds.Height, c.preview.Y + 6);
        // The next round replaces the world, so the panel and the widgets built on this one have
        // to go first, in the order TearDown uses.
        actors.reset();
        screen.reset();
    }
}

TEST_F(PaletteTest, TheCategoryPanelTogglesCategoriesAndIsNeverHigherThanTheList) {
    BuildActors();
    std::shared_ptr<WidgetNode> panel = actors->BuildCategoryPanel(*list);
    // The buttons row (20 + 5) and five boxes of 10.
    EXPECT_EQ(panel->Bounds.Height, 75);
    std::vector<ToggleBoxControl*> boxes;
    // Boxes that are not shown are passed over, so a hidden template is not taken for a category.
    for (const auto& child : panel->Children())
        if (auto* box = dynamic_cast<ToggleBoxControl*>(child.get()); box != nullptr && box->IsShown())
            boxes.push_back(box);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[3]->LabelTextSource(), "Stone");
    EXPECT_TRUE(boxes[3]->CheckedSource());
    // Stone is switched off, yet rock stays listed: one selected category is enough for a type to
    // be shown.
    boxes[3]->Activated();
    EXPECT_FALSE(boxes[3]->CheckedSource());
    EXPECT_EQ(ListedTypes(), (std::vector<std::string>{"oak", "rock", "dune", "truck", "cafe"}))
        << "rock is Nature too";
    // With Nature off as well, rock has no selected category left and goes together with oak.
    boxes[0]->Activated();
    EXPECT_EQ(ListedTypes(), (std::vector<std::string>{"dune", "truck", "cafe"}));
    // Nature is back while Stone stays off, so four of five categories are selected and the
    // summary is the one for several.
    boxes[0]->Activated();
    EXPECT_TRUE(boxes[0]->CheckedSource());
    EXPECT_EQ(Summary(*actors), std::string(EditorToolPanel::SeveralTextKey));

    panel->GetByIdOrFail<ClickableControl>(EditorToolPanel::SelectNoneId).Activated();
    EXPECT_TRUE(Rows().empty());
    panel->GetByIdOrFail<ClickableControl>(EditorToolPanel::SelectAllId).Activated();
    EXPECT_EQ(Rows().size(), 5u);

    // The full panel would be 75 high, so a list of 40 forces the cap.
    list->Bounds.Height = 40;
    EXPECT_EQ(actors->BuildCategoryPanel(*list)->Bounds.Height, 40) << "many categories: the list's height";
}

// Categories follow the tile set's TemplateOrder instead of the alphabet, and one not named there
// sorts behind the rest.
TEST_F(PaletteTest, TheTemplatePaletteFilesTemplatesInTheEditorOrderAndSearchesTheirIds) {
    BuildTemplates();
    ASSERT_EQ(templates->Entries().size(), 4u);
    EXPECT_EQ(templates->Entries()[0].IdText, "1") << "in the tile set's order";
    EXPECT_EQ(templates->AllCategories, (std::vector<std::string>{"Cliff", "Road", "Water", "Beach"}))
        << "an unlisted category last";
    // The largest int32_t is the sort key of an unlisted category, which puts it after any listed
    // position.
    EXPECT_EQ(templates->CategoryOrder("Beach"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Rows().size(), 4u);

    struct Case {
        std::string text;
        std::vector<std::string> ids;
        std::vector<std::string> shown;
    };
    // Matches any part of the id, so 1 finds 1, 10 and 21. Their categories are offered in editor
    // order, not in the order of the hits: Road comes before Water although T1 names Water first.
    for (const Case& c : {Case{"1", {"1", "10", "21"}, {"Road", "Water", "Beach"}}, Case{"7", {"7"}, {"Cliff"}},
                          Case{"9", {}, {}}, Case{"", {"1", "7", "10", "21"}, {"Cliff", "Road", "Water", "Beach"}}}) {
        Search(*templates, c.text);
        EXPECT_EQ(Tooltips(), c.ids) << c.text;
        EXPECT_EQ(templates->ShownCategories, c.shown) << c.text;
    }
    templates->SelectNoCategories();
    EXPECT_TRUE(Rows().empty());

    // A failed construction leaves nothing bound to a panel that is gone.
    Testing::EditorToolWorld plain;
    try {
        // Uses the widgets of the living panel on purpose: a label bound by this constructor
        // before it throws would replace the living panel's and refer to a destroyed object.
        EditorTemplatePanel failed(templates->Widget(), nullptr, plain.w.World(), *plain.w.renderer);
        ADD_FAILURE() << "terrain without templates";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("test-tiles"), std::string::npos) << e.what();
    }
    // Evaluating the label again proves it still belongs to the first panel, where no category is
    // selected.
    EXPECT_EQ(Summary(*templates), std::string(EditorToolPanel::NoneTextKey));
}

// The rows are fetched once and used throughout, so this also relies on arming a brush not
// rebuilding the list.
TEST_F(PaletteTest, ATemplateRowArmsTheBrushOfItsTemplateAndShowsSelectedWhileItPaints) {
    BuildTemplates();
    std::vector<ListRowControl*> rows = Rows();
    EXPECT_TRUE(rows[0]->IsShown());
    EXPECT_FALSE(rows[0]->SelectedCheck() || rows[1]->SelectedCheck()) << "the selection tool is current";
    int changes = 0;
    auto counted = tw->view->ToolChanged().Add([&] { ++changes; });
    // The second row is template 7, as the rows keep the tile set's order of 1, 7, 10, 21.
    rows[1]->Activated();
    auto* brush = dynamic_cast<EditorValueBrush*>(tw->view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->TemplateId(), 7);
    EXPECT_TRUE(rows[1]->SelectedCheck());
    EXPECT_FALSE(rows[0]->SelectedCheck());
    // A weak pointer, so that the test does not itself keep the first brush alive and spoil the
    // check that it was released.
    std::weak_ptr<EditorTool> first = tw->view->CurrentTool();
    // Activating the row again arms a new brush instead of keeping the current one, hence a second
    // tool change.
    rows[1]->Activated();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(first.expired()) << "the view let the replaced brush go";
    // The handler refers to the local counter, so it has to be removed before the test returns and
    // the fixture is torn down.
    tw->view->ToolChanged().Remove(counted);
}

// The same rule as for entity previews, with the size taken from the terrain image: 300 gives 180
// / 300 = 0.6 and 360 gives 180 / 360 = 0.5, while 200 just fits unscaled.
TEST_F(PaletteTest, ATemplatePreviewWiderThanItsRowShrinksToTheRowLessTheSpacing) {
    struct Case {
        int32_t width;
        float scale;
        int32_t shown;
    };
    for (const Case c : {Case{100, 1.0f, 100}, Case{200, 1.0f, 200}, Case{300, 0.6f, 180}, Case{360, 0.5f, 180}}) {
        BuildTemplates(c.width);
        auto& preview = Rows()[0]->GetByIdOrFail<SpritePreviewControl>(EditorTemplatePanel::PreviewId);
        EXPECT_EQ(preview.ShownFrame(), 1) << "the template's image";
        EXPECT_FLOAT_EQ(preview.ScaleSource(), c.scale) << c.width;
        EXPECT_EQ(preview.Bounds.Width, c.shown) << c.width;
        EXPECT_EQ(Rows()[0]->Bounds.Width, c.shown + 8) << c.width;
        templates.reset();
        screen.reset();
    }

    // A row without a preview keeps the template's size.
    BuildTemplates();
    // Changes the row template after the panel was built; the change shows only in rows made
    // later, so RebuildItems has to follow.
    rowTemplate->RemoveChild(&rowTemplate->GetByIdOrFail(EditorTemplatePanel::PreviewId));
    templates->RebuildItems();
    EXPECT_EQ(Rows()[0]->Bounds.Width, 200);
    EXPECT_EQ(Rows()[0]->Bounds.Height, 40);
}

// Rows follow the providers in order and repeated names are kept, so two providers give ore, gems,
// ore. A world without providers is valid and gives an empty list.
TEST_F(PaletteTest, TheNamedBrushPaletteShowsARowPerOfferedName) {
    BuildBrushes({});
    EXPECT_TRUE(Rows().empty()) << "no provider";
    brushes.reset();
    screen.reset();

    BuildBrushes({Offering({"ore", "gems"}), Offering({"ore"})});
    std::vector<ListRowControl*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Tooltips(), (std::vector<std::string>{"ore", "gems", "ore"}));
    auto& preview = rows[1]->GetByIdOrFail<RenderablePreviewControl>(NamedBrushPalettePanel::PreviewId);
    EXPECT_EQ(preview.Item(), "gems");
    // The preview fits here, so it keeps its ideal size and the row adds the two side margins of
    // 4.
    EXPECT_EQ(preview.Bounds.Width, preview.IdealSize().X);
    EXPECT_EQ(rows[1]->Bounds.Width, preview.IdealSize().X + 8);
    rows[2]->Activated();
    auto* brush = dynamic_cast<EditorListBrush*>(tw->view->CurrentTool().get());
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->Name(), "ore");
    // A row compares the armed brush by name, so activating the third row also marks the first,
    // which offers the same name from another provider.
    EXPECT_TRUE(rows[0]->SelectedCheck() && rows[2]->SelectedCheck()) << "both rows of the name";
    EXPECT_FALSE(rows[1]->SelectedCheck());
}

} // namespace EditorTemplatePanelTests
} // namespace Veltor::Common
