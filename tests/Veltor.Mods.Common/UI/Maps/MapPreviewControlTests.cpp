/*
 * Drives a map preview control through its draw, mouse, clone and tooltip calls and checks what
 * reaches recording fakes instead of a screen. A test builds a map entry from spawn and bounds
 * text, usually gives it a sprite of a chosen size, and hands it to the control through a
 * callback. Drawing then works out the scale, the target rectangle and the hovered spawn, so these
 * are read after a draw. The widget root is a shared singleton, which the fixture resets before
 * and after each test.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/UI/TooltipArgumentKeeper.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapPreviewControlTests {

// Markers of 8 x 6 (disabled 4 x 4), so their half sizes are (4, 3) and (2, 2).
constexpr const char* Images = "lobby:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        spawn-occupied: 0, 0, 8, 6\n"
                               "        spawn-free: 8, 0, 8, 6\n"
                               "        spawn-disabled: 16, 0, 4, 4\n";

// A cache entry whose map has the spawn points, playable bounds and grid
// type of remote details.
class PreviewEntry final : public MapCacheEntry {
public:
    // Both lists are comma-separated numbers: spawns are x,y pairs numbered from 1, so "2,2,4,2"
    // puts spawn 1 at (2, 2) and spawn 2 at (4, 2). An empty spawn string gives a map without
    // markers, which the scaling tests use to leave the preview as the single sprite.
    PreviewEntry(const std::string& spawns, const std::string& bounds, int32_t gridType)
        : MapCacheEntry("preview"), map_(nullptr, "preview", gridType, nullptr) {
        const TextNode details(SharedText(),
                               ParseTextString("Downloadable: true\nSpawnPoints: " + spawns + "\nBounds: " + bounds +
                                                   "\nGridType: " + std::to_string(gridType) + "\n",
                                               SharedText("details"), true));
        map_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &details, nullptr, nullptr);
    }
    // The pointer refers to a member, so it is valid just as long as this entry is.
    MapEntry* MapObject() noexcept override { return &map_; }

private:
    MapEntry map_;
};

class MapPreviewTest : public Veltor::Testing::RendererTest {
protected:
    // The base setup comes first because the renderer and the test images build on it. The glyph
    // advance of 6 fixes the letter width that the centring check relies on.
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        WidgetRoot::Instance().Reset();
        fonts.Add("Bold").Advance = 6;
        preview = std::make_shared<MapPreviewControl>();
        preview->Bounds = IntRect(0, 0, 100, 100);
    }
    // Undoes the setup with the base class last, so the widgets and the static image cache are
    // cleared before the base fixture is torn down.
    void TearDown() override {
        WidgetRoot::Instance().Reset();
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // A loaded preview of the size in pixels.
    static void LoadPreview(MapCacheEntry& entry, int32_t width, int32_t height) {
        entry.SetPreview(*UiTesting::MakeSprite(UiTesting::PlainSheet(), IntRect(0, 0, width, height)));
    }
    // The callback captures the entry by reference, so the entry must outlive every later draw.
    // Loops that create an entry per case call this again before drawing.
    void Show(MapCacheEntry& entry) {
        preview->GetMap = [&entry] { return &entry; };
    }
    // Empties the recorders first, so that the counts and indices a test checks belong to this one
    // pass.
    void Draw() {
        draws.sprites.clear();
        draws.shapes.clear();
        fonts.faces["Bold"]->draws.clear();
        preview->DrawPassA();
    }
    // The move goes to the widget root, not to the preview, which is never added to the tree. The
    // preview picks up the position at its next draw, so a test must draw before it reads
    // HoveredSpawn.
    void PointAt(Int2Pair point) {
        PointerInput move;
        move.Kind = PointerEventKind::Move;
        move.Position = point;
        WidgetRoot::Instance().HandleMouseInput(move);
    }
    static PointerInput Event(PointerEventKind kind) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = PointerButtons::Left;
        return input;
    }

    Veltor::Testing::TestGraphicsContent content;
    UiTesting::RecordingDrawTarget draws;
    UiTesting::FakeFonts fonts;
    std::shared_ptr<MapPreviewControl> preview;
};

TEST_F(MapPreviewTest, WithoutAMapOrALoadedPreviewNothingIsDrawnAndTheHoverStays) {
    // The entry below has a single spawn, so a 2 that survives shows that drawing stopped before
    // it looked for a hovered spawn.
    preview->HoveredSpawn = 2;
    Draw();
    PreviewEntry unloaded("1,1", "0,0,4,4", 0);
    Show(unloaded);
    Draw();
    EXPECT_TRUE(draws.sprites.empty());
    EXPECT_TRUE(draws.shapes.empty());
    EXPECT_EQ(preview->HoveredSpawn, 2);
    EXPECT_FALSE(preview->IsLoaded());
    // The callback still returns this entry, so giving it a sprite is enough for the next draw to
    // go through and overwrite the 2.
    LoadPreview(unloaded, 4, 4);
    Draw();
    EXPECT_TRUE(preview->IsLoaded());
    EXPECT_EQ(preview->HoveredSpawn, -1);
}

TEST_F(MapPreviewTest, ThePreviewIsScaledToFitAndCentredWithRemaindersHalvedTowardZero) {
    struct Case {
        IntRect bounds;
        Int2Pair sprite;
        float scale;
        IntRect rect;
    };
    // The scale is the smaller of the width and height ratios. In the last row these are 30/20 =
    // 1.5 and 30/40 = 0.75, so the preview becomes 15 x 30 and the horizontal remainder of 15
    // gives an offset of 7.
    const Case cases[] = {
        {{0, 0, 100, 81}, {100, 50}, 1.0f, {0, 15, 100, 50}},  // exactly as wide: vertical remainder 31 -> 15
        {{10, 20, 100, 75}, {50, 50}, 1.5f, {22, 20, 75, 75}}, // as high: horizontal remainder 25 -> 12
        {{0, 0, 30, 30}, {20, 40}, 0.75f, {7, 0, 15, 30}},     // shrunk
    };
    for (const Case& c : cases) {
        PreviewEntry entry("", "0,0,4,4", 0);
        LoadPreview(entry, c.sprite.X, c.sprite.Y);
        Show(entry);
        preview->Bounds = c.bounds;
        Draw();
        // Exact comparison works because 1, 1.5 and 0.75 have exact float values; the product
        // checked further down is compared with a tolerance.
        EXPECT_EQ(preview->PreviewScale, c.scale) << c.rect.X << " " << c.rect.Y;
        EXPECT_EQ(preview->PreviewRect, c.rect);
        ASSERT_EQ(draws.sprites.size(), 1u);
        EXPECT_EQ(draws.sprites[0].Position,
                  Float3Vector(static_cast<float>(c.rect.X), static_cast<float>(c.rect.Y), 0));
        EXPECT_FLOAT_EQ(draws.sprites[0].Scale.X * static_cast<float>(c.sprite.X), static_cast<float>(c.rect.Width));
    }
}

TEST_F(MapPreviewTest, MarkersShowFreeOccupiedAndDisabledSpawnsWithTheFirstSpawnsLetter) {
    // Spawn 3 shares spawn 1's cell; spawn 4 is occupied but disabled.
    PreviewEntry entry("2,2,4,2,2,2,6,2", "0,0,10,10", 0);
    LoadPreview(entry, 10, 10);
    Show(entry);
    preview->GetOccupants = [] {
        return MapPreviewControl::OccupantTable{{2, {.Colour = ArgbColor(0xFFFF0000u)}},
                                                {4, {.Colour = ArgbColor(0xFF0000FFu)}}};
    };
    const MapPreviewControl::SpawnSet disabled{4};
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // set. The set must outlive the draws that use it.
    preview->GetDisabledSpawns = [&disabled]() -> const MapPreviewControl::SpawnSet& { return disabled; };
    PointAt({21, 19});
    Draw();

    // The preview, then one image per spawn at its cell (scale 10) less the half size.
    ASSERT_EQ(draws.sprites.size(), 5u);
    const IntRect free(8, 0, 8, 6), occupied(0, 0, 8, 6), off(16, 0, 4, 4);
    const std::vector<std::pair<IntRect, Float3Vector>> markers = {
        {free, {16, 17, 0}}, {occupied, {36, 17, 0}}, {free, {16, 17, 0}}, {off, {58, 18, 0}}};
    // Sprite 0 is the preview, hence the offset of one. Spawn 2 at cell (4, 2) maps to (40, 20),
    // and taking off (4, 3) gives (36, 17); the disabled spawn 4 maps to (60, 20) and loses just
    // (2, 2).
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(draws.sprites[i + 1].Source, markers[i].first) << i;
        EXPECT_EQ(draws.sprites[i + 1].Position, markers[i].second) << i;
    }
    // Only the enabled occupied spawn is filled, inside its image's rim.
    ASSERT_EQ(draws.shapes.size(), 1u);
    EXPECT_EQ(draws.shapes[0].Kind, "fill");
    // The occupied image covers (36, 17) to (44, 23), and the fill stays one pixel inside it on
    // each side.
    EXPECT_EQ(draws.shapes[0].Corners[0], Float3Vector(37, 18, 0));
    EXPECT_EQ(draws.shapes[0].Corners[1], Float3Vector(43, 22, 0));
    EXPECT_EQ(draws.shapes[0].Colours[0], ArgbColor(0xFFFF0000u));

    std::vector<std::string> letters;
    for (const UiTesting::TextDraw& d : fonts.faces["Bold"]->draws) letters.push_back(d.Text);
    // Spawn 3 repeats the A of the spawn whose cell it shares, and the disabled spawn 4 gets no
    // letter.
    EXPECT_EQ(letters, (std::vector<std::string>{"A", "B", "A"}));
    // Centred on the cell: a 6 x 10 letter.
    EXPECT_EQ(fonts.faces["Bold"]->draws[0].X, 17);
    EXPECT_EQ(fonts.faces["Bold"]->draws[0].Y, 15);
    // Spawns 1 and 3 lie under the pointer: the number is the first one's.
    EXPECT_EQ(preview->HoveredSpawn, 1);
    PointAt({60, 20});
    Draw();
    EXPECT_EQ(preview->HoveredSpawn, 4);
    PointAt({90, 90});
    Draw();
    EXPECT_EQ(preview->HoveredSpawn, -1);
}

TEST_F(MapPreviewTest, DiamondGridsDoubleHorizontalDistancesAndShiftOddRows) {
    struct Case {
        int32_t grid;
        PackedCell cell;
        Int2Pair expected;
    };
    // Scale 2 over a map whose playable area starts at (1, 0) of the
    // storage coordinates.
    const Case cases[] = {
        {0, PackedCell(3, 1), {5, 2}},  // an odd row on a rectangular grid too
        {1, PackedCell(3, 1), {0, 8}},  // (u, v) = (1, 4)
        {1, PackedCell(3, 0), {1, 6}},  // (1, 3): an odd row
        {1, PackedCell(5, 1), {4, 12}}, // (2, 6)
    };
    for (const Case& c : cases) {
        PreviewEntry entry("", "1,0,8,8", c.grid);
        LoadPreview(entry, 50, 50);
        Show(entry);
        Draw();
        EXPECT_EQ(preview->SpawnScreenPosition(c.cell, c.grid), c.expected) << c.grid << " " << c.cell.ToString();
    }
}

TEST_F(MapPreviewTest, AZeroSizePreviewGivesDefinedPositions) {
    PreviewEntry entry("1,1", "0,0,4,4", 0);
    LoadPreview(entry, 0, 0);
    Show(entry);
    // Zero bounds over a zero-size sprite make the ratio 0/0, which is NaN; non-zero bounds would
    // give infinity instead.
    preview->Bounds = IntRect(5, 6, 0, 0);
    Draw();
    EXPECT_TRUE(std::isnan(preview->PreviewScale));
    EXPECT_EQ(preview->PreviewRect, IntRect(5, 6, 0, 0));
    // The scaled distance counts as 0, leaving the rectangle's corner (5, 6) plus the odd-row
    // pixel for row 3. The shift is therefore a fixed pixel and does not depend on the scale.
    EXPECT_EQ(preview->SpawnScreenPosition(PackedCell(3, 3), 0), Int2Pair(6, 6));
}

TEST_F(MapPreviewTest, OnlyPressesAreTakenAndNoneWhileInputIsIgnored) {
    int presses = 0;
    preview->OnMouseDown = [&presses](const PointerInput&) { ++presses; };
    struct Case {
        PointerEventKind kind;
        bool ignore;
        bool taken;
    };
    const Case cases[] = {{PointerEventKind::Down, false, true},  {PointerEventKind::Up, false, false},
                          {PointerEventKind::Move, false, false}, {PointerEventKind::Down, true, false},
                          {PointerEventKind::Up, true, false},    {PointerEventKind::Scroll, false, false}};
    for (const Case& c : cases) {
        preview->IgnoreMouseInput = c.ignore;
        EXPECT_EQ(preview->HandleMouse(Event(c.kind)), c.taken) << static_cast<int>(c.kind) << c.ignore;
    }
    // The count is taken after all the cases: one call means that neither the ignored press nor
    // the other event kinds reached the callback.
    EXPECT_EQ(presses, 1);
}

TEST_F(MapPreviewTest, ACloneKeepsTheMapAndOccupantsButNotTheDisabledSpawnsOrThePress) {
    PreviewEntry entry("2,2", "0,0,10,10", 0);
    LoadPreview(entry, 10, 10);
    Show(entry);
    preview->GetOccupants = [] { return MapPreviewControl::OccupantTable{{1, {.Colour = ArgbColor(0xFF00FF00u)}}}; };
    const MapPreviewControl::SpawnSet disabled{1};
    preview->GetDisabledSpawns = [&disabled]() -> const MapPreviewControl::SpawnSet& { return disabled; };
    int presses = 0;
    preview->OnMouseDown = [&presses](const PointerInput&) { ++presses; };
    // Set to the opposite of what the copy is expected to hold, so the check below can tell a
    // fresh value from a copied one.
    preview->ShowUnoccupiedSpawns = false;
    preview->IgnoreMouseInput = false;
    preview->TooltipHostWidgetId = "tips";

    auto copy = std::static_pointer_cast<MapPreviewControl>(preview->Clone());
    EXPECT_EQ(copy->GetMap(), &entry);
    EXPECT_EQ(copy->GetOccupants().size(), 1u);
    EXPECT_TRUE(copy->GetDisabledSpawns().empty());
    EXPECT_TRUE(copy->ShowUnoccupiedSpawns);
    EXPECT_EQ(copy->TooltipHostWidgetId, "tips");
    EXPECT_TRUE(copy->HandleMouse(Event(PointerEventKind::Down)));
    // The copy took the press, yet the source's counter did not move, so the handler was not
    // carried over.
    EXPECT_EQ(presses, 0);
    // The copy draws the occupied spawn the source showed as disabled.
    copy->Bounds = preview->Bounds;
    // Called directly because the fixture's Draw always draws the source. Nothing has been drawn
    // earlier in this test, so the recorders are still empty.
    copy->DrawPassA();
    ASSERT_EQ(draws.shapes.size(), 1u);
    EXPECT_EQ(draws.shapes[0].Colours[0], ArgbColor(0xFF00FF00u));
}

TEST_F(MapPreviewTest, TheTooltipGetsTheControlAndTheUnoccupiedFlag) {
    WidgetRoot& root = WidgetRoot::Instance();
    ManualMillisecondClock clock{5000};
    UiTesting::TooltipArgumentKeeper loader;
    root.SetClock(clock);
    root.SetLoader(&loader);
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tips";
    // The host has to be in the tree for the preview to find it by its id.
    root.Root().AddChild(host);

    preview->MouseEntered(); // no host id: no tooltip
    EXPECT_FALSE(host->TemplateId().has_value());
    preview->TooltipHostWidgetId = "tips";
    preview->ShowUnoccupiedSpawns = false;
    preview->MouseEntered();
    EXPECT_EQ(host->TemplateId(), preview->TooltipLayoutId);
    // The template is set as soon as the pointer enters, but showing is checked after the manual
    // clock has moved on, so the test does not wait in real time.
    clock.Advance(1000);
    ASSERT_TRUE(host->IsShowing());
    const std::any* control = loader.kept.Find(std::string(MapPreviewControl::PreviewArgument));
    ASSERT_NE(control, nullptr);
    // The cast needs the exact stored type, a weak pointer to the base widget; asking for one to
    // MapPreviewControl would throw.
    EXPECT_EQ(std::any_cast<std::weak_ptr<WidgetNode>>(*control).lock(), preview);
    const std::any* unoccupied = loader.kept.Find(std::string(MapPreviewControl::ShowUnoccupiedArgument));
    ASSERT_NE(unoccupied, nullptr);
    EXPECT_FALSE(std::any_cast<bool>(*unoccupied));
    preview->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());
}

} // namespace MapPreviewControlTests
} // namespace Veltor::Common
