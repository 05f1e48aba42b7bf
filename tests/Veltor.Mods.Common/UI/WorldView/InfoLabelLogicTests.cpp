/*
 * Tests two pieces of logic that take over the text of a label: one shows the map cell under the
 * pointer, the other the description from a content manifest. For the cell label, the fixture
 * starts a small world, hands it to a renderer and creates the label before the logic is attached.
 * Pointer moves go through the widget root, where the logic picks up the position. The manifest
 * test needs no world and reads its content from memory.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderTarget.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Simulation/ViewSizeDefaults.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/TerrainSlopeOverlay.h"
#include "Veltor.Mods.Common/UI/WorldView/CellInfoLabelLogic.h"
#include "Veltor.Mods.Common/UI/MainMenu/ManifestTextLabelLogic.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {
namespace InfoLabelLogicTests {

using LayoutTesting::Child;

// A window of constant size without a buffer, so view positions map to the same cells in each run.
// Its centre is (512, 384).
struct FixedTarget final : WorldRenderTarget {
    Int2Pair WindowSize() const override { return {1024, 768}; }
    void ResizeWorldBuffer(Int2Pair) override {}
};

class CellInfoLabelTest : public ::testing::Test {
protected:
    void SetUp() override { WidgetRoot::Instance().Reset(); }
    // The renderer was given the world in Show, so resetting it ends the world as well. What the
    // rules helper still keeps is dropped before that.
    void TearDown() override {
        rules.kept.clear();
        renderer.reset();
        WidgetRoot::Instance().Reset();
    }
    // Must run before the logic is constructed, because it creates the world, the renderer and the
    // label that the logic is given or looks up.
    void Show(bool withOverlay) {
        // The overlay belongs to the rules of the world entity, so its config has to be added
        // before Start creates the world.
        if (withOverlay) rules.worldRuleConfigs.push_back(std::make_shared<TerrainSlopeOverlayConfig>());
        rules.Start();
        // Taken before the next line moves the ownership into the renderer. From then on this
        // pointer is just a view.
        world = &rules.World();
        renderer = std::make_unique<WorldRenderer>(std::move(rules.owned), target, viewSizes, graphics);
        label = Child<TextLabelControl>(*widget, CellInfoLabelLogic::LabelId);
        // A text of the label's own, so a test can tell whether the logic replaced the callback.
        label->TextSource = []() -> std::optional<std::string> { return "own"; };
    }
    // Moves the pointer for the whole widget root, just as a real move event would, without
    // addressing the label.
    static void PointAt(Int2Pair position) {
        PointerInput move;
        move.Kind = PointerEventKind::Move;
        move.Position = position;
        WidgetRoot::Instance().HandleMouseInput(move);
    }

    Testing::RulesWorld rules;
    // Not owned; valid from Show until the renderer is reset.
    SimulationWorld* world = nullptr;
    FixedTarget target;
    ViewSizeDefaults viewSizes;
    GraphicsSettings graphics;
    std::unique_ptr<WorldRenderer> renderer;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<TextLabelControl> label;
};

// Without the overlay in the world, the logic must leave both the text and the visibility of the
// label alone.
TEST_F(CellInfoLabelTest, WithoutTheOverlayTheLabelKeepsItsCallbacks) {
    Show(false);
    CellInfoLabelLogic logic(*widget, *world, *renderer);
    EXPECT_EQ(label->TextSource(), "own");
    EXPECT_TRUE(label->IsVisible());
}

TEST_F(CellInfoLabelTest, ShowsTheCellUnderThePointer) {
    Show(true);
    CellInfoLabelLogic logic(*widget, *world, *renderer);
    auto* overlay = world->WorldEntity()->GetOrDefault<TerrainSlopeOverlay>();
    ASSERT_NE(overlay, nullptr);
    // The label exists while the overlay is off but stays hidden, so its visibility follows the
    // overlay's state and not just its presence.
    EXPECT_FALSE(label->IsVisible()) << "the overlay starts off";
    // Switches the overlay on with its own command, without recreating the logic.
    overlay->HandleCommand(TerrainSlopeOverlay::CommandName, "");
    EXPECT_TRUE(label->IsVisible());

    // Find a pointer position over the map.
    GridMap& map = *world->Map();
    Int2Pair over{512, 384};
    PointAt(over);
    const PackedCell cell = renderer->Viewport().ViewToWorld(over);
    // The text is empty off the height layer, so the checks below need a position that is on it.
    ASSERT_TRUE(map.Heights().Contains(cell));
    const std::string before = *label->TextSource();
    EXPECT_EQ(before, CellInfoLabelLogic::CellText(*renderer));
    EXPECT_EQ(before.front(), '(');
    // The text has to name the centre of this very cell, not just have the right form.
    EXPECT_NE(before.find(map.CellCentre(cell).ToString()), std::string::npos) << before;

    // A height edited under the resting pointer shows once it moves.
    map.Heights().Set(cell, static_cast<uint8_t>(map.Heights()[cell] + 1));
    // The text is kept until the pointer moves, so an edit of the map alone does not refresh it.
    EXPECT_EQ(*label->TextSource(), before);
    PointAt({over.X + 1, over.Y});
    // The step of one pixel must stay within the cell; otherwise the new text could come from a
    // neighbour and not from the new height.
    ASSERT_EQ(renderer->Viewport().ViewToWorld({over.X + 1, over.Y}), cell);
    EXPECT_NE(*label->TextSource(), before);
    EXPECT_EQ(*label->TextSource(), CellInfoLabelLogic::CellText(*renderer));

    PointAt({-100000, -100000});
    // The callback still returns a value here, an empty text and not a missing one.
    EXPECT_EQ(*label->TextSource(), "") << "off the height layer";
}

// Content with a manifest and little else. Asking it for an object creator throws, so a test fails
// loudly if the logic begins to need one.
class ManifestOnly final : public LayoutContent {
public:
    // The given text is appended to a minimal manifest at the top level, so it has to start
    // without indentation and bring its own section name.
    explicit ManifestOnly(const std::string& metadata)
        : manifest_("test",
                    Veltor::Testing::Package(
                        "pkg", {{"manifest.yaml", "Packages: Default\nContextObject: Rules\n" + metadata}}),
                    "manifest.yaml") {}
    const ContentManifest& Manifest() const override { return manifest_; }
    const ReadOnlyFileSystem& FileSystem() const override { return files_; }
    ObjectCreator& Creator() override { throw InvalidOperationError("no creator"); }

private:
    ContentManifest manifest_;
    Veltor::Testing::MemoryFileSystem files_;
};

TEST(ManifestTextLabel, ShowsTheManifestsDescription) {
    TextLabelControl label;
    ManifestOnly content("Metadata:\n    Title: test-title\n    Description: Sample rules\n");
    ManifestTextLabelLogic logic(label, content);
    // The label's text comes from the Description entry, not from the Title next to it.
    EXPECT_EQ(label.TextSource(), "Sample rules");
    ContainerWidget notALabel;
    // A widget of the wrong type is rejected on construction and not silently left without a text.
    EXPECT_THROW(ManifestTextLabelLogic(notALabel, content), NullReferenceError);
}

} // namespace InfoLabelLogicTests
} // namespace Veltor::Common
