/*
 * Tests a cache of interface images whose state is static and therefore shared by every test in
 * the process. Rebuild reads the collection definitions, and a request then picks the image file
 * for the current scale, loads its sheet and cuts sprites or nine-piece panels from it. The
 * fixture sets the scale and rebuilds before each test and releases everything afterwards.
 * Changing the scale discards the cut sprites, while the sheets are kept for reuse.
 */
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"

#include "Veltor.Game/DataTree/TextNode.h"

#include "Veltor.Game/Graphics/Interface/ImageCollection.h"
#include "Veltor.Game/Graphics/Png/PngWriter.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"
#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace StaticGraphicsCacheTests {

// The pixels are all alike because only the edge length matters: 64, 128 or 192 tells the tests
// which file was chosen.
std::string PngOfSize(int32_t edge) {
    RawImage image(std::vector<uint8_t>(static_cast<std::size_t>(edge) * edge * 4, 0x80), RawImageFormat::Bgra32, edge,
                   edge);
    std::vector<uint8_t> bytes = Png::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// A PanelRegion holds the corner's x and y, then the left and top borders, the centre's width and
// height, and the right and bottom borders. PanelSides is a set of bits; without it all nine
// pieces are made. The entries cover each way a panel can be given, malformed or left out.
constexpr const char* Definitions = "buttons:\n"
                                    "    Image: ui.png\n"
                                    "    Image2x: ui2x.png\n"
                                    "    Regions:\n"
                                    "        ok: 10, 20, 4, 5\n"
                                    "dialog:\n"
                                    "    Image: ui.png\n"
                                    "    Image3x: ui3x.png\n"
                                    "    PanelRegion: 0, 0, 3, 4, 10, 10, 5, 6\n"
                                    "nocentre:\n"
                                    "    Image: ui.png\n"
                                    "    PanelRegion: 0, 0, 3, 4, 10, 10, 5, 6\n"
                                    "    PanelSides: 15\n"
                                    "corner:\n"
                                    "    Image: ui.png\n"
                                    "    PanelRegion: 0, 0, 3, 4, 10, 10, 5, 6\n"
                                    "    PanelSides: 3\n"
                                    "broken:\n"
                                    "    Image: ui.png\n"
                                    "    PanelRegion: 1, 2, 3\n"
                                    "empty:\n"
                                    "    Image: ui.png\n"
                                    "pieces:\n"
                                    "    Image: ui.png\n"
                                    "    Regions:\n"
                                    "        corner-tl: 0, 0, 2, 2\n"
                                    "^template:\n"
                                    "    Image: ui.png\n";

class StaticGraphicsCacheTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        Testing::RendererTest::SetUp();
        content.files.Set("ui.png", PngOfSize(64));
        content.files.Set("ui2x.png", PngOfSize(128));
        content.files.Set("ui3x.png", PngOfSize(192));
        content.files.Set("chrome.yaml", Definitions);
        content.imageFiles = {"chrome.yaml"};
        // The scale is static, so it is set back explicitly before the definitions are read. The
        // files must be in place by then too.
        StaticGraphicsCache::SetScale(1.0f);
        StaticGraphicsCache::Rebuild(content);
    }
    // The cache is emptied before the base fixture takes down what the sheets may rely on, and the
    // scale goes back to 1 for whatever test runs next.
    void TearDown() override {
        StaticGraphicsCache::ReleaseAll();
        StaticGraphicsCache::SetScale(1.0f);
        Testing::RendererTest::TearDown();
    }

    // The answer depends on the current scale, so callers set that first. The collection must
    // exist.
    static Int2Pair SheetSizeOf(std::string_view collection) {
        return StaticGraphicsCache::SheetFor(*StaticGraphicsCache::AllCollections().Get(std::string(collection)))
            .first->Size();
    }

    Testing::TestGraphicsContent content;
};

TEST_F(StaticGraphicsCacheTest, TheScalePicksTheDensityFile) {
    EXPECT_FALSE(StaticGraphicsCache::AllCollections().Contains("^template"));
    // Eight entries are defined, and the one whose name starts with a caret is not listed.
    EXPECT_EQ(StaticGraphicsCache::AllCollections().Count(), 7u);
    StaticGraphicsCache::SetScale(2.5f);
    // There is no 3x file for buttons, so the 2x one serves scale 2.5.
    EXPECT_EQ(SheetSizeOf("buttons"), Int2Pair(128, 128));
    EXPECT_EQ(SheetSizeOf("dialog"), Int2Pair(192, 192));
    std::shared_ptr<const SpriteFrame> ok = StaticGraphicsCache::GetImage("buttons", "ok");
    // The region 10, 20, 4, 5 is in scale 1 pixels and is doubled for the 2x file. The drawn size
    // is halved again, so 8 pixels still show as 4 units.
    EXPECT_EQ(ok->Bounds(), IntRect(20, 40, 8, 10));
    EXPECT_FLOAT_EQ(ok->Size().X, 4.0f);
    EXPECT_EQ(ok->Channel(), SpriteFrame::FullColourChannel);

    StaticGraphicsCache::SetScale(2.0f);
    // Dialog has a 3x file but no 2x one, and falls back to the plain image instead of moving up.
    EXPECT_EQ(SheetSizeOf("dialog"), Int2Pair(64, 64));
    EXPECT_EQ(SheetSizeOf("buttons"), Int2Pair(128, 128));
    StaticGraphicsCache::SetScale(1.0f);
    EXPECT_EQ(SheetSizeOf("buttons"), Int2Pair(64, 64));
    EXPECT_EQ(StaticGraphicsCache::GetImage("buttons", "ok")->Bounds(), IntRect(10, 20, 4, 5));
}

TEST_F(StaticGraphicsCacheTest, AScaleChangeDropsTheSpritesButKeepsTheSheets) {
    std::shared_ptr<const SpriteFrame> first = StaticGraphicsCache::GetImage("buttons", "ok");
    EXPECT_EQ(StaticGraphicsCache::GetImage("buttons", "ok"), first);
    // Setting the scale it already has is no change, so the cached sprite survives.
    StaticGraphicsCache::SetScale(1.0f);
    EXPECT_EQ(StaticGraphicsCache::GetImage("buttons", "ok"), first);
    // The renderer passes its window scale on to the static cache.
    MakeRenderer().ApplyWindowScale(3.0f);
    EXPECT_FLOAT_EQ(StaticGraphicsCache::Scale(), 3.0f);
    StaticGraphicsCache::SetScale(1.0f);
    std::shared_ptr<const SpriteFrame> again = StaticGraphicsCache::GetImage("buttons", "ok");
    // The test still holds the old sprite, so a new one can't reuse its address. This holds even
    // though the scale is back at 1.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->GetSheet(), first->GetSheet());

    EXPECT_EQ(StaticGraphicsCache::TryGetImage("buttons", "cancel"), nullptr);
    EXPECT_EQ(StaticGraphicsCache::TryGetImage("", "ok"), nullptr);
    EXPECT_EQ(StaticGraphicsCache::TryGetImage("menus", "ok"), nullptr);
    try {
        StaticGraphicsCache::GetImage("buttons", "cancel");
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("'buttons'"), std::string::npos);
        EXPECT_NE(message.find("'cancel'"), std::string::npos);
    }
}

TEST_F(StaticGraphicsCacheTest, PanelsAreCutIntoNinePiecesOfTheirSides) {
    auto dialog = StaticGraphicsCache::GetPanelImages("dialog");
    ASSERT_EQ(dialog->size(), 9u);
    // Pieces run row by row from the top left. Columns are 3, 10 and 5 wide, starting at 0, 3 and
    // 13; rows are 4, 10 and 6 high, starting at 0, 4 and 14.
    const IntRect expected[9] = {{0, 0, 3, 4},   {3, 0, 10, 4}, {13, 0, 5, 4},  {0, 4, 3, 10}, {3, 4, 10, 10},
                                 {13, 4, 5, 10}, {0, 14, 3, 6}, {3, 14, 10, 6}, {13, 14, 5, 6}};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ((*dialog)[i]->Bounds(), expected[i]) << i;
    EXPECT_EQ(StaticGraphicsCache::GetPanelImages("dialog"), dialog);

    auto noCentre = StaticGraphicsCache::GetPanelImages("nocentre");
    // Sides 15 leaves out the centre. Its slot stays as null, so the other pieces keep their
    // indices.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ((*noCentre)[i] == nullptr, i == 4) << i;
    // Sides 3 gives the top left corner, the top and the left. The other corners touch a side that
    // isn't set, and a corner needs both of its sides.
    auto corner = StaticGraphicsCache::GetPanelImages("corner");
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ((*corner)[i] != nullptr, i == 0 || i == 1 || i == 3) << i;

    auto pieces = StaticGraphicsCache::GetPanelImages("pieces");
    ASSERT_EQ(pieces->size(), 9u);
    // Pieces may also be named one by one as regions; corner-tl fills slot 0 and unnamed slots
    // stay null.
    EXPECT_EQ((*pieces)[0]->Bounds(), IntRect(0, 0, 2, 2));
    EXPECT_EQ((*pieces)[1], nullptr);
    // A known collection with no panel data gives an empty list, not null.
    EXPECT_TRUE(StaticGraphicsCache::GetPanelImages("empty")->empty());

    Testing::CapturedLog log;
    // Three numbers can't describe a panel, so the result is null and the log names the
    // collection.
    EXPECT_EQ(StaticGraphicsCache::TryGetPanelImages("broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("'broken'"), std::string::npos);
    EXPECT_EQ(StaticGraphicsCache::TryGetPanelImages("menus"), nullptr);
    EXPECT_EQ(StaticGraphicsCache::TryGetPanelImages(""), nullptr);
    EXPECT_THROW(StaticGraphicsCache::GetPanelImages("menus"), InvalidOperationError);
}

TEST_F(StaticGraphicsCacheTest, MinimumPanelSizesAddTheBorders) {
    // The left and right borders make 3 + 5 = 8, the top and bottom 4 + 6 = 10; the centre adds
    // nothing.
    EXPECT_EQ(StaticGraphicsCache::MinimumPanelSize("dialog"), Int2Pair(8, 10));
    Testing::CapturedLog log;
    EXPECT_EQ(StaticGraphicsCache::MinimumPanelSize(""), Int2Pair(0, 0));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(StaticGraphicsCache::MinimumPanelSize("menus"), Int2Pair(0, 0));
    EXPECT_EQ(StaticGraphicsCache::MinimumPanelSize("broken"), Int2Pair(0, 0));
    EXPECT_EQ(StaticGraphicsCache::MinimumPanelSize("buttons"), Int2Pair(0, 0));
    // One line each for the unknown, the malformed and the panel-less collection. The empty name
    // counts as no panel and stays quiet.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(StaticGraphicsCache::Covers(15, 1 | 2));
    EXPECT_FALSE(StaticGraphicsCache::Covers(15, 16));
}

TEST_F(StaticGraphicsCacheTest, RebuildTakesTheRenderersScaleAndRefusesARepeatedName) {
    MakeRenderer();
    // Changed after the renderer exists, so the 2.0 can reach the cache only through the Rebuild
    // below.
    Window().scale = 2.0f;
    StaticGraphicsCache::Rebuild(content);
    EXPECT_FLOAT_EQ(StaticGraphicsCache::Scale(), 2.0f);
    EXPECT_GE(content.progress, 7);
    EXPECT_EQ(SheetSizeOf("buttons"), Int2Pair(128, 128));
    // Rebuild has already loaded buttons, so a second definition of that name is refused.
    EXPECT_THROW(StaticGraphicsCache::LoadCollection("buttons", TextNode()), ContentError);
    content.files.Set("chrome.yaml", "menus:\n    Image: missing.png\n    Regions:\n        a: 0, 0, 1, 1\n");
    StaticGraphicsCache::Rebuild(content);
    // Rebuild itself accepts the absent image, since the file is opened on first use. Null is for
    // unknown names; a file that can't be found still throws, even from the Try form.
    EXPECT_THROW(StaticGraphicsCache::TryGetImage("menus", "a"), FileNotFoundError);
}

} // namespace StaticGraphicsCacheTests
} // namespace Veltor
