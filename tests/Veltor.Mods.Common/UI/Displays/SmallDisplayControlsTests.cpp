/*
 * Checks several small widgets: a panel background, a named sprite, an outline box that reports
 * presses, and an area that shows a tooltip, together with a record of three integers. The fixture
 * supplies test images, a recorder for sprites and shapes, and an empty widget root for each test.
 * Drawing is checked by source region and position, pointer handling by return value, focus and
 * callbacks. The tooltip test needs a host in the widget tree and a manual clock, because the
 * tooltip appears only after a delay. Clones are tested beside the originals to show which
 * settings carry over.
 */
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/UI/IntTripleRecord.h"
#include "Veltor.Mods.Common/UI/Displays/NamedSpriteControl.h"
#include "Veltor.Mods.Common/UI/Displays/OutlineBoxControl.h"
#include "Veltor.Mods.Common/UI/Displays/PanelBackgroundControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipAreaControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "Veltor.Mods.Common/UI/TooltipArgumentKeeper.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace SmallDisplayControlsTests {

// The panel's corner pieces are 2 x 2, so its top left piece is the region (0, 10, 2, 2) looked
// for below. The star is 5 x 7, with unequal sides, so swapped axes would show.
constexpr const char* Images = "dialog:\n"
                               "    Image: ui.png\n"
                               "    PanelRegion: 0, 10, 2, 2, 2, 2, 2, 2\n"
                               "chrome:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        star: 0, 0, 5, 7\n";

class SmallDisplayTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        UiTesting::LoadTestChrome(content, Images);
        WidgetRoot::Instance().Reset();
    }
    void TearDown() override {
        // Widgets are dropped before the cached graphics, and those before the base fixture takes
        // down the renderer.
        WidgetRoot::Instance().Reset();
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // The fixed point (15, 15) lies inside the bounds of (10, 10, 20, 20) that the outline box is
    // given.
    static PointerInput Event(PointerEventKind kind, PointerButtons buttons = PointerButtons::Left) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = buttons;
        input.Position = {15, 15};
        return input;
    }
    Veltor::Testing::TestGraphicsContent content;
    UiTesting::RecordingDrawTarget draws;
};

TEST_F(SmallDisplayTest, APanelCoversItsBoundsAndAPassThroughOneNeverTakesThePointer) {
    auto panel = std::make_shared<PanelBackgroundControl>();
    panel->Bounds = IntRect(10, 10, 20, 20);
    panel->DrawPassA();
    ASSERT_FALSE(draws.sprites.empty());
    bool corner = false;
    // The test sets no panel name, so finding the corner piece of "dialog" also shows that this is
    // the default panel.
    for (const UiTesting::SpriteDraw& d : draws.sprites)
        corner |= d.Source == IntRect(0, 10, 2, 2) && d.Position == Float3Vector(10, 10, 0);
    EXPECT_TRUE(corner);

    struct Case {
        bool passThrough;
        Int2Pair point;
        bool hit;
    };
    // The panel spans x = 10 to 30, so 35 misses it. With PassThrough on, even points within the
    // bounds are not hit.
    const Case cases[] = {
        {false, {15, 15}, true}, {false, {35, 15}, false}, {true, {15, 15}, false}, {true, {10, 10}, false}};
    for (const Case& c : cases) {
        panel->PassThrough = c.passThrough;
        EXPECT_EQ(panel->HitTest(c.point), c.hit) << c.passThrough << " " << c.point.X;
    }
    // The loop's last case leaves PassThrough on, which is what lets the next check tell a copied
    // setting from the default.
    auto copy = std::static_pointer_cast<PanelBackgroundControl>(panel->Clone());
    EXPECT_TRUE(copy->PassThrough);
    EXPECT_EQ(copy->PanelName, panel->PanelName);
}

TEST_F(SmallDisplayTest, ANamedSpriteDrawsAtTheOriginOnlyWhenTheSourceHasIt) {
    NamedSpriteControl sprite;
    sprite.Bounds = IntRect(3, 4, 50, 50);
    // With no name, and then with an unknown one, the draw is skipped without an error.
    sprite.DrawPassA();
    sprite.ImageName = "missing";
    sprite.DrawPassA();
    EXPECT_TRUE(draws.sprites.empty());
    sprite.ImageName = "star";
    sprite.DrawPassA();
    ASSERT_EQ(draws.sprites.size(), 1u);
    // Without FillBounds the star keeps its 5 x 7 size, although the bounds are 50 x 50.
    EXPECT_EQ(draws.sprites[0].Source, IntRect(0, 0, 5, 7));
    EXPECT_EQ(draws.sprites[0].Position, Float3Vector(3, 4, 0));
    std::vector<std::string> asked;
    // A replaced source receives the image name and may answer null, in which case nothing is
    // drawn and the sprite count stays at 1.
    sprite.ImageSource = [&asked](std::string_view name) {
        asked.emplace_back(name);
        return std::shared_ptr<const SpriteFrame>();
    };
    sprite.DrawPassA();
    EXPECT_EQ(asked, (std::vector<std::string>{"star"}));
    EXPECT_EQ(draws.sprites.size(), 1u);
}

TEST_F(SmallDisplayTest, ANamedSpriteFillingItsBoundsIsStretchedOverThem) {
    NamedSpriteControl sprite;
    sprite.Bounds = IntRect(3, 4, 10, 21);
    sprite.ImageName = "star";
    sprite.FillBounds = true;
    sprite.DrawPassA();
    ASSERT_EQ(draws.sprites.size(), 1u);
    EXPECT_EQ(draws.sprites[0].Position, Float3Vector(3, 4, 0));
    // Each axis is scaled separately: 10 / 5 = 2 and 21 / 7 = 3.
    EXPECT_EQ(draws.sprites[0].Scale, Float3Vector(2, 3, 1));
}

TEST_F(SmallDisplayTest, TheOutlineBoxTakesThePressAnswersFalseAndHandsOnTheRelease) {
    auto box = std::make_shared<OutlineBoxControl>();
    box->Bounds = IntRect(10, 10, 20, 20);
    box->Colour = ArgbColor(0xFF112233u);
    box->DrawPassA();
    ASSERT_EQ(draws.shapes.size(), 1u);
    EXPECT_EQ(draws.shapes[0].Kind, "rect");
    // The outline starts half a pixel outside the bounds, at 9.5 instead of 10.
    EXPECT_EQ(draws.shapes[0].Corners[0], Float3Vector(9.5f, 9.5f, 0));
    EXPECT_EQ(draws.shapes[0].Colours[0], ArgbColor(0xFF112233u));
    // A replaced source takes precedence over the Colour field, which is still set.
    box->ColourSource = [] { return ArgbColor(0xFF00FF00u); };
    box->DrawPassA();
    EXPECT_EQ(draws.shapes[1].Colours[0], ArgbColor(0xFF00FF00u));

    std::vector<std::string> calls;
    box->PressStarted = [&calls](const PointerInput&) { calls.push_back("started"); };
    box->PressEnded = [&calls](const PointerInput&) { calls.push_back("ended"); };
    // A release counts only while the box has the pointer. Without a press before it, the box
    // answers false and the end callback does not run.
    EXPECT_FALSE(box->HandleMouse(Event(PointerEventKind::Up))) << "no press to end";
    EXPECT_FALSE(box->HandleMouse(Event(PointerEventKind::Down, PointerButtons::Right)));
    EXPECT_FALSE(box->HasMouseFocus());
    // The return value does not tell whether the press was taken: it is false here although the
    // box now holds the focus and has called PressStarted. Code that passes events on has to look
    // at HasMouseFocus.
    EXPECT_FALSE(box->HandleMouse(Event(PointerEventKind::Down)));
    EXPECT_TRUE(box->HasMouseFocus()) << "the press takes the pointer all the same";
    EXPECT_FALSE(box->HandleMouse(Event(PointerEventKind::Move)));
    // The matching release is the one event here answered with true. It gives up the focus and
    // calls PressEnded.
    EXPECT_TRUE(box->HandleMouse(Event(PointerEventKind::Up)));
    EXPECT_FALSE(box->HasMouseFocus());
    EXPECT_EQ(calls, (std::vector<std::string>{"started", "ended"}));

    // A copy keeps the colour source and the sound, not the callbacks.
    box->PressSoundName = "click";
    auto copy = std::static_pointer_cast<OutlineBoxControl>(box->Clone());
    EXPECT_EQ(copy->PressSoundName, "click");
    EXPECT_EQ(copy->ColourSource(), ArgbColor(0xFF00FF00u));
    copy->HandleMouse(Event(PointerEventKind::Down));
    copy->HandleMouse(Event(PointerEventKind::Up));
    // The press and release sent to the copy add nothing to the two calls already noted, so its
    // callbacks are empty.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SmallDisplayTest, TheTooltipAreaShowsItsValuesWhileThePointerIsOverIt) {
    WidgetRoot& root = WidgetRoot::Instance();
    ManualMillisecondClock clock{5000};
    UiTesting::TooltipArgumentKeeper loader;
    // The root is given this test's own clock and loader: one lets the test step over the tooltip
    // delay, the other keeps the arguments passed to the template.
    root.SetClock(clock);
    root.SetLoader(&loader);
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tips";
    root.Root().AddChild(host);

    auto area = std::make_shared<TooltipAreaControl>();
    // The values are read back below by exact type. The text is wrapped in std::string because a
    // bare literal in a std::any would be held as a const char pointer, and the cast to
    // std::string would throw.
    area->SetTooltipValues(std::string("a"), 2, 3.5);
    area->MouseEntered(); // no host id: inert
    EXPECT_FALSE(host->TemplateId().has_value());
    area->TooltipHostWidgetId = "tips";
    area->TooltipLayoutId = "area-tip";
    // Replaces the 3.5 given above, so the third argument changes from a double to an int, and the
    // later cast to int succeeds only if the new value was used.
    area->ThirdValue = 4;
    // Cloned after the ids and values are set; the checks that follow run on the copy, so each of
    // those settings has to carry over.
    auto copy = std::static_pointer_cast<TooltipAreaControl>(area->Clone());
    copy->MouseEntered();
    EXPECT_EQ(host->TemplateId(), "area-tip");
    clock.Advance(1000);
    ASSERT_TRUE(host->IsShowing());
    EXPECT_EQ(std::any_cast<std::string>(*loader.kept.Find(std::string(TooltipAreaControl::FirstArgument))), "a");
    EXPECT_EQ(std::any_cast<int>(*loader.kept.Find(std::string(TooltipAreaControl::SecondArgument))), 2);
    EXPECT_EQ(std::any_cast<int>(*loader.kept.Find(std::string(TooltipAreaControl::ThirdArgument))), 4);
    copy->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());

    // Having no host id leaves the area inert, but an id that matches no widget throws on
    // entering.
    auto lost = std::make_shared<TooltipAreaControl>();
    lost->TooltipHostWidgetId = "elsewhere";
    EXPECT_THROW(lost->MouseEntered(), NullReferenceError);
}

TEST(IntTripleRecordTest, KeepsItsThreeNumbersInOrder) {
    constexpr IntTripleRecord record(4, -5, 6);
    // Evaluated at compile time, so the record has to stay usable in constant expressions or this
    // test no longer builds.
    static_assert(record.First() == 4 && record.Second() == -5 && record.Third() == 6);
    EXPECT_EQ(record, IntTripleRecord(4, -5, 6));
    // The same three numbers in another order make a different record.
    EXPECT_NE(record, IntTripleRecord(4, 6, -5));
}

} // namespace SmallDisplayControlsTests
} // namespace Veltor::Common
