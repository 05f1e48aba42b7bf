// The item catalog: which types it lists and in which order, the details
// of a chosen entry (preview, portrait, production block, requirements and
// description), the production time and the portrait sheet's release.

#include "Veltor.Mods.Common/UI/Browsers/ItemCatalogPanel.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Markers/NamedValueMarker.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/CatalogEntryConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include "Veltor.Mods.Common/UI/ManifestLayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace ItemCatalogPanelTests {

using LayoutTesting::Child;

// A configuration that makes a type previewable.
class CatalogPreviewConfig final : public ComponentConfig, public PreviewSpriteSource {
public:
    // An empty sequence. The lone co_return makes the function a coroutine, so it returns a valid
    // generator that yields nothing.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues&, std::string,
                                                     std::shared_ptr<const FacingFunction>,
                                                     std::shared_ptr<PaletteReference>) const override {
        co_return;
    }
    // Makes no component: the catalog needs only the configuration to be present on the type.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        // Names the sprite source as an interface, so that the type description covers both bases.
        // The ghost type has no such configuration and is left out of the list.
        static const TypeInfo& info = TypeInfo::Describe<CatalogPreviewConfig>("CatalogPreviewConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<PreviewSpriteSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Stands in for the preview widget and keeps what the panel hands it, so that tests can look at
// the type, the owner and the scale without drawing anything.
class RecordingPreview final : public WidgetNode, public EntityPreviewWidget {
public:
    void SetPreview(const EntityDescriptor& descriptor, const TypeIndexedSet& values) override {
        // Keeps the address and not a copy, so a test can check that it is the very descriptor
        // held by the world.
        Shown = &descriptor;
        const OwnerInit* owner = values.GetOrDefault<OwnerInit>();
        // A missing owner is recorded as an empty string, which also clears the one from an
        // earlier preview.
        Owner = owner != nullptr ? owner->InternalName : "";
    }
    void SetScaleSource(std::function<float()> scale) override { Scale = std::move(scale); }
    static const TypeInfo& StaticType() {
        // Registered under a longer name than the class has.
        static const TypeInfo& info = TypeInfo::Describe<RecordingPreview>("CatalogRecordingPreview")
                                          .Base<WidgetNode>()
                                          .Interface<EntityPreviewWidget>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    const EntityDescriptor* Shown = nullptr;
    std::string Owner;
    std::function<float()> Scale;
};

using CatalogContent = Testing::ManifestLayoutContent;

// A PNG of one colour.
std::string CatalogPng(int32_t width, int32_t height, uint8_t red) {
    std::vector<uint8_t> pixels;
    // Four bytes a pixel, opaque. The red value serves as the picture's mark, which PortraitRed()
    // later reads to tell which file was loaded.
    for (int32_t i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {red, 0, 0, 255});
    const std::vector<uint8_t> png = RawImage(std::move(pixels), RawImageFormat::Rgba32, width, height).EncodePng();
    return std::string(png.begin(), png.end());
}

// The PNG with its header claiming another size (its CRC made good), so
// that only the decode limits stop it.
std::string CatalogResized(std::string png, uint32_t width, uint32_t height) {
    // Writes the four bytes with the highest first, as PNG stores its numbers: 60000 becomes 00 00
    // EA 60.
    const auto put = [&png](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    // The 8-byte signature, the chunk length and the chunk type take 16 bytes, so the width is at
    // 16 and the height at 20.
    put(16, width);
    put(20, height);
    uint32_t crc = 0xFFFFFFFFu;
    // The checksum covers the chunk type and its 13 data bytes, 12 to 28, but not the length
    // before them. It has to run after both sizes are written.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<uint8_t>(png[i]);
        // One CRC-32 step for each bit: 0 - (crc & 1) is all ones when the low bit is set and zero
        // otherwise, so the polynomial is applied only when needed.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // CRC-32 is stored inverted, directly after the data at byte 29.
    put(29, ~crc);
    return png;
}

std::shared_ptr<CatalogEntryConfig> Entry(const std::string& category, int32_t order) {
    auto entry = std::make_shared<CatalogEntryConfig>();
    entry->Category = category;
    entry->Order = order;
    return entry;
}

std::shared_ptr<ViewerNameComponentConfig> Named(const std::string& key) {
    auto name = std::make_shared<ViewerNameComponentConfig>();
    name->Name = key;
    return name;
}

// Two vehicle types (orders 5 and 1) and an infantry type listed, a
// catalogued type without preview, one hidden by its marker value; the
// "vehicle" queue takes 100 % and the "infantry" one 50 %. Every
// character is one unit wide, lines 10 high.
class ItemCatalogTest : public ::testing::Test {
protected:
    // Sets up the types, then the portraits, then the widget tree, but no panel. The types have to
    // be added before q.Start(), and everything must be in place before a test calls Make().
    ItemCatalogTest() {
        texts.Set("catalog.ftl", "tank-name = Tank\njeep-name = Jeep\nbarracks-name = Barracks\n"
                                 "tank-desc = Heavy armour\nrifle-desc = Rifles\n"
                                 "catalog-requires = Needs { $prerequisites }\n");
        const std::vector<std::string> translations = {"catalog.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        auto tankEntry = Entry("Vehicles", 5);
        tankEntry->Description = "tank-desc";
        tankEntry->PreviewOwner = "Multi2";
        tankEntry->Scale = 2.0f;
        // The two numbers are the cost and the production time. With -1 the time comes from the
        // cost instead: 1200 at the 50 % set below gives 600 ticks.
        auto tank = q.Type("tank", 1200, -1, {preview, tankEntry, Named("tank-name"), Contribution(-20)});
        tank->BuildDurationPercent = 50;
        // Only Barracks reaches the requirements line; the names starting with ~ or ! are left
        // out. It is written with a capital to show that the lookup of its shown name ignores
        // case.
        tank->Prerequisites = {"Barracks", "~hidden", "!gone"};
        auto jeepEntry = Entry("Vehicles", 1);
        // Hides the whole production block for the jeep, while its time can still be computed.
        jeepEntry->HideProduction = true;
        q.Type("jeep", 300, 10, {preview, jeepEntry, Named("jeep-name")});
        auto rifleEntry = Entry("Infantry", 0);
        rifleEntry->Description = "rifle-desc";
        // Names the queue whose percentage applies in the details: 200 ticks at 50 % give 100.
        rifleEntry->ProductionQueue = "infantry";
        // Has no name component, so its row must fall back on the template's text.
        q.Type("rifle", 100, 200, {preview, rifleEntry});
        q.Type("ghost", 10, 10, {Entry("Vehicles", 0)});
        // Has neither preview nor entry, so it is never listed; it is there for its time, which
        // overflows 32 bits if multiplied by a percentage first.
        q.Type("epic", 10, 2000000000);
        auto marker = std::make_shared<NamedValueMarkerConfig>();
        marker->Value = "template";
        q.Type("mould", 10, 10, {preview, marker, Entry("Vehicles", 0)});
        // Only lends its shown name to the tank's requirement. It cannot be produced, so its
        // production time is 0.
        q.w.AddDescriptor("barracks", {Named("barracks-name")});
        auto infantry = std::make_shared<ProductionQueueConfig>();
        infantry->QueueKind = "infantry";
        infantry->QueueTimePercent = 50;
        q.w.AddDescriptor("camp", {infantry});
        q.Start();
        // Must agree with the 40 the tests pass to FormatTicksAsClock, or the expected times would
        // differ.
        q.w.World().SetTimestep(40);

        // The default picture sets the size the others must have, 8 x 8. The rifle has no file of
        // its own here and so shows this one, marked by red 10.
        texts.Set("portraits/default.png", CatalogPng(8, 8, 10));
        texts.Set("tank-portrait.png", CatalogPng(8, 8, 200));
        // Deliberately half as wide as the default, so that the size check refuses it.
        texts.Set("jeep-portrait.png", CatalogPng(4, 8, 90));

        // From here on the panel's widgets are built with the identifiers it looks them up by.
        // Tests change an identifier to make one of them go missing.
        list = Child<ScrollAreaControl>(*widget, ItemCatalogPanel::ItemListId);
        auto header = Child<ListRowControl>(*list, ItemCatalogPanel::HeaderTemplateId);
        Child<TextLabelControl>(*header, "LABEL");
        auto entry = Child<ListRowControl>(*list, ItemCatalogPanel::EntryTemplateId);
        // Wide enough for the names used here at one unit a character.
        auto entryLabel = Child<HintLabelControl>(*entry, "LABEL", IntRect{0, 0, 100, 10});
        entryLabel->FontName = "F";
        entryLabel->TextSource = []() -> std::optional<std::string> { return "unnamed"; };
        Child<ContainerWidget>(*widget, ItemCatalogPanel::PreviewFrameId);
        previewWidget = Child<RecordingPreview>(*widget, ItemCatalogPanel::PreviewId);
        portrait = Child<PictureControl>(*widget, ItemCatalogPanel::PortraitId);
        details = Child<ScrollAreaControl>(*widget, ItemCatalogPanel::DetailsId);
        // Ten characters wide, so the tank's description has to wrap.
        description = Child<TextLabelControl>(*details, ItemCatalogPanel::DescriptionId, IntRect{0, 0, 10, 10});
        description->FontName = "F";
        production = Child<ContainerWidget>(*details, ItemCatalogPanel::ProductionId);
        cost = Child<TextLabelControl>(*production, ItemCatalogPanel::CostId);
        time = Child<TextLabelControl>(*production, ItemCatalogPanel::TimeId);
        sumIcon = Child<ContainerWidget>(*production, ItemCatalogPanel::SumIconId);
        sum = Child<TextLabelControl>(*production, ItemCatalogPanel::SumId);
        Child<ClickableControl>(*widget, ItemCatalogPanel::CloseId);
    }
    static std::shared_ptr<SupplyContributionComponentConfig> Contribution(int32_t amount) {
        auto part = std::make_shared<SupplyContributionComponentConfig>();
        part->Amount = amount;
        return part;
    }
    // Kept out of the constructor so that a test can first change files or identifiers. If the
    // panel's constructor throws, the panel member keeps its former value.
    void Make() {
        panel = std::make_unique<ItemCatalogPanel>(*widget, q.w.World(), content(), [this] { ++exits; });
    }
    CatalogContent& content() { return catalogContent; }
    const EntityDescriptor& Type(const std::string& name) {
        // The name must be one of the types added above, because the lookup result is dereferenced
        // unchecked.
        return *q.w.World().EntityDescriptors()->TryGetValue(name);
    }
    // A label without a source and a source without a value both read as an empty string.
    static std::string Text(TextLabelControl& label) { return label.TextSource ? label.TextSource().value_or("") : ""; }
    // Each row's label: the headers' and the entries'.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : list->Children()) {
            auto* label = row->GetById<TextLabelControl>("LABEL");
            // A question mark stands for a row without a label or without a text source, so that
            // it shows up in a comparison instead of crashing.
            rows.push_back(label != nullptr && label->TextSource ? label->TextSource().value_or("") : "?");
        }
        return rows;
    }
    uint8_t PortraitRed() const {
        const std::shared_ptr<Sheet>& sheet = panel->PortraitSprite()->GetSheet();
        // The first byte is the red of the first pixel, and a picture here has a single colour.
        // Needs a panel that has a portrait sprite.
        return sheet->AsImage().Data()[0];
    }

    // Comes before texts, which is a reference into it.
    CatalogContent catalogContent;
    ::Veltor::Testing::MemoryFileSystem& texts = catalogContent.files;
    std::shared_ptr<CatalogPreviewConfig> preview = std::make_shared<CatalogPreviewConfig>();
    QueueWorld q;
    // Has to be declared before face, which is a reference returned by its Add.
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("F");
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> list, details;
    std::shared_ptr<RecordingPreview> previewWidget;
    std::shared_ptr<PictureControl> portrait;
    std::shared_ptr<TextLabelControl> description, cost, time, sum;
    std::shared_ptr<ContainerWidget> production, sumIcon;
    // Declared after the widgets and the world, so it is destroyed before them; it was built with
    // references to both.
    std::unique_ptr<ItemCatalogPanel> panel;
    int exits = 0;
};

TEST_F(ItemCatalogTest, ListsTheCataloguedTypesByCategoryTextAndOrderAndSelectsTheFirst) {
    Make();
    std::vector<std::string> listed;
    // Entries() keeps the order in which the types were added, while the rows read below are
    // sorted by category and order.
    for (const ItemCatalogPanel::Entry& e : panel->Entries()) listed.push_back(e.first->Name());
    EXPECT_EQ(listed, (std::vector<std::string>{"tank", "jeep", "rifle"})) << "no preview, or a marker value: left out";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Infantry", "unnamed", "Vehicles", "Jeep", "Tank"}))
        << "the rifle has no shown name: its row keeps the template's text";
    EXPECT_EQ(panel->SelectedItem(), &Type("rifle"));
    EXPECT_TRUE(widget->GetByIdOrFail(ItemCatalogPanel::PreviewFrameId).IsShown());
    // Row 3 follows the headers Infantry and Vehicles and the rifle's row; the jeep comes before
    // the tank because 1 is less than 5.
    auto* jeepRow = static_cast<ListRowControl*>(list->Children()[3].get());
    EXPECT_FALSE(jeepRow->SelectedCheck());
    // Clicking the row has to change the panel's selection, and the row's own check has to follow
    // it.
    jeepRow->Activated();
    EXPECT_EQ(panel->SelectedItem(), &Type("jeep"));
    EXPECT_TRUE(jeepRow->SelectedCheck());
    EXPECT_FALSE(static_cast<ListRowControl*>(list->Children()[0].get())->SelectedCheck()) << "a header never is";
}

TEST_F(ItemCatalogTest, AnEntrysDetailsShowItsPreviewTimeCostSumRequirementsAndDescription) {
    Make();
    // The panel starts on the rifle, so the tank must be chosen first.
    panel->SelectItem(Type("tank"));
    EXPECT_EQ(previewWidget->Shown, &Type("tank"));
    EXPECT_EQ(previewWidget->Owner, "Multi2") << "the entry's preview owner";
    ASSERT_TRUE(previewWidget->Scale);
    EXPECT_EQ(previewWidget->Scale(), 2.0f);
    EXPECT_TRUE(production->IsShown());
    EXPECT_EQ(Text(*time), FormatTicksAsClock(600, 40)) << "cost 1200 at 100 % and 50 %";
    EXPECT_EQ(Text(*cost), "1200");
    EXPECT_EQ(Text(*sum), "-20");
    EXPECT_TRUE(sum->IsShown());
    const std::string needs = LocalizeText("catalog-requires", {"prerequisites", "Barracks"});
    // "Heavy armour" is 12 characters and breaks in two, while the requirements line is expected
    // in one piece.
    EXPECT_EQ(Text(*description), needs + "\n\nHeavy\narmour") << "wrapped to the label's width of 10";
    // Four lines of 10: the requirements, the blank line and the two halves of the description.
    // The label grows to fit its text.
    EXPECT_EQ(description->Bounds.Height, 40);

    panel->SelectItem(Type("rifle"));
    EXPECT_EQ(Text(*time), FormatTicksAsClock(100, 40)) << "the entry's queue type at 50 %";
    // The rifle contributes nothing to the sum, so both the number and its icon are hidden,
    // although the tank showed them just before.
    EXPECT_FALSE(sum->IsShown()) << "a sum of 0";
    EXPECT_FALSE(sumIcon->IsShown());
    EXPECT_EQ(Text(*description), "Rifles") << "no requirements line";

    panel->SelectItem(Type("jeep"));
    EXPECT_FALSE(production->IsShown()) << "hidden by the entry";
}

// The tank's 600 ticks are halved by the infantry queue. A queue kind that no type provides, such
// as navy, counts as 100 %. The jeep keeps its own 10 ticks, whatever its cost.
TEST_F(ItemCatalogTest, TheProductionTimeFollowsTheMatchingQueueOrAHundredPercent) {
    const ReadOnlyLookup& rules = *q.w.World().EntityDescriptors();
    struct Case {
        const char* Name;
        std::optional<std::string> Queue;
        int32_t Ticks;
    };
    // The epic type's 2000000000 ticks fit in 32 bits, but times 100 they would not, so the
    // percentage has to be worked out in a wider type.
    for (const Case& c : {Case{"tank", std::nullopt, 600}, Case{"tank", "infantry", 300}, Case{"tank", "navy", 600},
                          Case{"jeep", std::nullopt, 10}, Case{"barracks", std::nullopt, 0},
                          Case{"epic", std::nullopt, 2000000000}}) // no wrap-around on the way
        EXPECT_EQ(ItemCatalogPanel::ProductionTime(rules, Type(c.Name), c.Queue), c.Ticks)
            << c.Name << " " << c.Queue.value_or("-");
    EXPECT_EQ(ItemCatalogPanel::DisplayName(rules, "BARRACKS"), "Barracks");
    // No type has this name, so it comes back unchanged.
    EXPECT_EQ(ItemCatalogPanel::DisplayName(rules, "~hidden"), "~hidden");
}

TEST_F(ItemCatalogTest, APortraitOfAnotherSizeOrBeyondTheLimitsIsLoggedAndTheDefaultShown) {
    ::Veltor::Testing::CapturedLog log;
    // Set before Make(), because the rifle is the first entry and its portrait is loaded when the
    // panel opens.
    texts.Set("rifle-portrait.png", CatalogResized(CatalogPng(8, 8, 50), 60000, 60000));
    Make();
    EXPECT_EQ(PortraitRed(), 10) << "the rifle's portrait claims 60000 x 60000";
    ASSERT_EQ(log.Lines().size(), 1u);
    // Take() also empties the log, so each later check sees only the lines written since.
    EXPECT_TRUE(log.Take()[0].starts_with("catalog: rifle: the portrait rifle-portrait.png cannot be read"));
    panel->SelectItem(Type("tank"));
    EXPECT_EQ(PortraitRed(), 200);
    EXPECT_TRUE(log.Take().empty());
    panel->SelectItem(Type("jeep"));
    // The tank's picture was shown last, so 10 means that the default was put back and the old
    // portrait did not stay.
    EXPECT_EQ(PortraitRed(), 10) << "4 x 8 against the default's 8 x 8";
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"catalog: jeep: the portrait is not of the default portrait's size.",
                                        "catalog: Expected 8 x 8, found 4 x 8."}));
    // Replaces the file and chooses the tank again: the new red value shows that the portrait is
    // read anew on selection and not kept from the first time.
    texts.Set("tank-portrait.png", CatalogPng(8, 8, 120));
    panel->SelectItem(Type("tank"));
    EXPECT_EQ(PortraitRed(), 120);
    ASSERT_TRUE(portrait->SpriteSource);
    // The picture asks the panel for its current sprite, so it follows a change of selection.
    EXPECT_EQ(portrait->SpriteSource(), panel->PortraitSprite());
}

TEST_F(ItemCatalogTest, DisposingReleasesThePortraitSheet) {
    Make();
    // A weak pointer, so that the test itself does not keep the sheet alive.
    const std::weak_ptr<Sheet> sheet = panel->PortraitSprite()->GetSheet();
    static_cast<WidgetLogic&>(*panel).Dispose();
    EXPECT_TRUE(sheet.expired()) << "released";
    // The picture can still ask for its sprite after disposal and must get null instead of one
    // from the released sheet.
    EXPECT_EQ(portrait->SpriteSource(), nullptr);
}

TEST_F(ItemCatalogTest, BadInputFailsWithAClearError) {
    texts.Set("portraits/default.png", "not a png");
    // The default portrait is needed as soon as the panel is built, so a broken file fails there
    // and no panel is made.
    EXPECT_THROW(Make(), FormatError);
    // With its identifier changed, the portrait picture is not found. The broken default file is
    // still there, so the success of the next Make() also shows that it is not read then.
    portrait->Id = "elsewhere";
    Make();
    EXPECT_EQ(panel->PortraitSprite(), nullptr) << "no portrait picture: no portraits";
    panel.reset();
    // The portrait may be missing, but the cost label may not once its production block exists.
    cost->Id = "elsewhere";
    EXPECT_THROW(Make(), InvalidOperationError) << "a production block without its cost label";
}

} // namespace ItemCatalogPanelTests
} // namespace Veltor::Common::Testing
