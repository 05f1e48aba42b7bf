/*
 * Drives a segment bar widget through its ticks and reads back its size, the image name of each
 * segment and its tooltip. The fixture puts the bar beside a sidebar under the shared interface
 * root and feeds it supply and demand through contributor entities. A tick measures the sidebar's
 * matching rows and lays out the segments; after a full RefreshInterval of ticks a refresh turns
 * the local participant's balance into looks. Tests therefore add amounts, tick, and then compare
 * a string of one letter per segment. The root is a singleton, so it is emptied around each test,
 * before the world goes.
 */
#include "Veltor.Mods.Yarv2/UI/Widgets/SegmentBarWidget.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Interface/StaticGraphicsCache.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Game/Graphics/RendererFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Graphics/TestFrames.h"
#include "Veltor.Mods.Common/Economy/SupplyFixture.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace SegmentBarWidgetTests {

// A region is x, y, width, height: narrow is 8 wide and wide is 20, one on either side of the
// default segment width of 12.
constexpr const char* Images = "bar:\n"
                               "    Image: ui.png\n"
                               "    Regions:\n"
                               "        narrow: 0, 0, 8, 3\n"
                               "        wide: 8, 0, 20, 3\n";

// A sidebar with two rows of 40 and 35 pixels and a row of another id,
// and the bar beside it, over the supply world with the first participant
// local.
class SegmentBarTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        Veltor::Testing::RendererTest::SetUp();
        MakeRenderer();
        // Images and texts are loaded before Build, because the bar measures its off image during
        // layout and formats its tooltip from the texts.
        Common::UiTesting::LoadTestChrome(content, Images);
        const std::vector<std::string> files = {"bar.ftl"};
        Localization::Shared().Initialize("en", files, texts);
        Build();
    }
    // A fresh world and tree.
    void Build(bool withLocal = true) {
        // The old tree and bar go before the old world, since the bar was constructed on that
        // world.
        root.Reset();
        bar.reset();
        supply.reset();
        supply = std::make_unique<Common::Testing::SupplyWorld>();
        if (withLocal) supply->World().SetLocalParticipant(supply->first);
        auto panel = std::make_shared<ContainerWidget>();
        auto sidebar = std::make_shared<ContainerWidget>();
        sidebar->Id = "sidebar";
        // 40 + 35 gives the 75 pixels the bar has to span. The header's 100 below would make it
        // 175 if child ids were not compared.
        for (int32_t height : {40, 35}) {
            auto row = std::make_shared<ContainerWidget>();
            row->Id = "row";
            row->Bounds = {0, 0, 30, height};
            sidebar->AddChild(row);
        }
        auto other = std::make_shared<ContainerWidget>();
        other->Id = "header";
        other->Bounds = {0, 0, 30, 100};
        sidebar->AddChild(other);
        panel->AddChild(sidebar);
        bar = std::make_shared<SegmentBarWidget>(supply->World());
        // Only the position 5, 6 outlives the first tick; the size is replaced by the measured
        // one.
        bar->Bounds = {5, 6, 1, 1};
        bar->SourceWidgetId = "sidebar";
        bar->SourceChildId = "row";
        bar->ImageCollection = "bar";
        // Of the five names, below and blink share their first letter, so a test has to know from
        // a segment's place which of the two a b stands for.
        bar->ImageOff = "off";
        bar->ImageNormal = "normal";
        bar->ImageBelowB = "below";
        bar->ImageAboveA = "above";
        bar->ImageBlink = "blink";
        panel->AddChild(bar);
        root.Root().AddChild(panel);
    }
    void TearDown() override {
        root.Reset();
        bar.reset();
        supply.reset();
        // Released while the renderer still exists, ahead of the base class's own teardown.
        StaticGraphicsCache::ReleaseAll();
        Veltor::Testing::RendererTest::TearDown();
    }
    // Supply a goes in as a positive contributor and demand b as a negative one. Calls add up:
    // (300, 200) and then (0, 200) leaves 300 against 400. A zero adds nothing.
    void Amounts(int32_t a, int32_t b) {
        if (a != 0) supply->Contributor(supply->first, a);
        if (b != 0) supply->Contributor(supply->first, -b);
    }
    // The refresh falls on the last tick of an interval, so a loose Tick between two calls would
    // shift the count.
    void Refreshes(int count) {
        for (int i = 0; i < count * bar->RefreshInterval; ++i) bar->Tick();
    }
    std::string Look(std::size_t index) const {
        // The cast is unchecked and relies on the bar having only PictureControl children.
        return static_cast<const Common::PictureControl&>(*bar->Children()[index]).ImageName;
    }
    // The looks from the bottom, one letter each (the first of the image
    // name).
    std::string Looks() const {
        std::string looks;
        for (std::size_t i = 0; i < bar->Children().size(); ++i) looks += Look(i).substr(0, 1);
        return looks;
    }

    Veltor::Testing::TestGraphicsContent content;
    Veltor::Testing::MemoryFileSystem texts{
        {"bar.ftl", "segment-bar-tooltip = { $demand } of { $supply }\nsegment-bar-unlimited = unlimited\n"}};
    WidgetRoot& root = WidgetRoot::Instance();
    std::unique_ptr<Common::Testing::SupplyWorld> supply;
    std::shared_ptr<SegmentBarWidget> bar;
};

TEST_F(SegmentBarTest, TheBarRunsAlongTheSourceRowsInSegmentsFromTheBottom) {
    bar->Tick();
    EXPECT_EQ(bar->BarHeight(), 75);
    EXPECT_EQ(bar->Bounds, IntRect(5, 6, 12, 75));
    // 75 / 3 gives 25 segments, stored from the bottom up: index 0 sits at 75 - 3 = 72 and index
    // 24 at 0, in the bar's own coordinates.
    ASSERT_EQ(bar->Children().size(), 25u);
    EXPECT_EQ(bar->Children()[0]->Bounds, IntRect(0, 72, 12, 3));
    EXPECT_EQ(bar->Children()[24]->Bounds, IntRect(0, 0, 12, 3));
    EXPECT_TRUE(bar->Children()[0]->IgnoreMouseOver);
    const WidgetNode* first = bar->Children()[0].get();
    bar->Tick();
    EXPECT_EQ(bar->Children()[0].get(), first);

    // A row growing gives more segments.
    root.Root().GetById("sidebar")->Children()[1]->Bounds.Height = 38;
    bar->Tick();
    EXPECT_EQ(bar->Children().size(), 26u);
    EXPECT_EQ(bar->Children()[0]->Bounds, IntRect(0, 75, 12, 3));
}

TEST_F(SegmentBarTest, TheOffImageSetsTheSegmentWidthWhenItIsWiderThanTheDefault) {
    const std::pair<const char*, int32_t> cases[] = {{"narrow", 12}, {"wide", 20}, {"missing", 12}};
    for (const auto& [image, width] : cases) {
        // The bar writes a widened width back into this field, so without the reset the 20 of one
        // case would be the minimum for the next.
        bar->SegmentWidth = 12;
        bar->ImageOff = image;
        bar->SegmentHeight = bar->SegmentHeight == 3 ? 5 : 3; // a new count rebuilds
        bar->Tick();
        EXPECT_EQ(bar->SegmentWidth, width) << image;
        EXPECT_EQ(bar->Bounds.Width, width) << image;
        EXPECT_EQ(bar->Children()[0]->Bounds.Width, width) << image;
    }
}

// A is the supply and B the demand, in the order Amounts takes them.
struct LooksCase {
    int32_t A;
    int32_t B;
    const char* Looks;
};

TEST_F(SegmentBarTest, TheFirstRefreshShowsDemandSupplyAndTheRestOff) {
    // b: the demand's segments, a: above the supply, n: between, o: off.
    const LooksCase cases[] = {
        {300, 200, "bbbbbbbbnnnnnoooooooooooo"},
        {200, 300, "bbbbbbbbbaaaaoooooooooooo"},
        // 40 segments' worth in 25: all scaled by 0.625, all on.
        {1000, 500, "bbbbbbbbbbbbnnnnnnnnnnnnn"},
        {0, 0, "ooooooooooooooooooooooooo"},
    };
    // At 25 per segment, 300 against 200 becomes 12 against 8: indices 0 to 7 show the demand and
    // 8 to 12 the rest of the supply, 13 lit in all. For 1000 against 500, 40 and 20 shrink to 25
    // and 12.5, which leaves 12 for the demand and 13 above it.
    for (const LooksCase& c : cases) {
        // A fresh bar for each case, because only the first refresh sets all segments at once.
        Build();
        Amounts(c.A, c.B);
        Refreshes(1);
        EXPECT_EQ(Looks(), c.Looks) << c.A << " against " << c.B;
        EXPECT_FALSE(bar->Dirty());
    }
}

TEST_F(SegmentBarTest, TheTopSegmentBlinksForTenRefreshesAfterAChangeWhileSteadyAndAlwaysWhenShort) {
    Amounts(300, 200);
    std::string top;
    for (int i = 0; i < 12; ++i) {
        Refreshes(1);
        // Index 12 is the top lit segment and lies above the demand's eight, so a b here can only
        // be the blink image.
        top += Look(12).substr(0, 1);
    }
    EXPECT_EQ(top, "nbnbnbnbnbnn");

    // Short of supply (300 against 400) the top blinks on and on, in the
    // short look between; the new looks come one per refresh first.
    Amounts(0, 200);
    // Demand 400 reaches index 16. Five segments go from normal to below and four from off to
    // above, which takes nine refreshes at one each, so twelve are enough.
    Refreshes(12);
    EXPECT_EQ(Looks().substr(0, 13), "bbbbbbbbbbbbb");
    top.clear();
    for (int i = 0; i < 24; ++i) {
        Refreshes(1);
        top += Look(16).substr(0, 1);
    }
    // The blink's phase is left open, so the check asks for both transitions and not for an exact
    // string.
    EXPECT_EQ(top.find_first_not_of("ab"), std::string::npos) << top;
    EXPECT_NE(top.find("ab"), std::string::npos) << top;
    EXPECT_NE(top.find("ba"), std::string::npos) << top;
}

TEST_F(SegmentBarTest, OutsideAChangeOfHeightOneSegmentChangesPerRefresh) {
    // With the blink drawn as normal, the top segment's blinking cannot pass for a change of
    // looks.
    bar->ImageBlink = bar->ImageNormal;
    Amounts(300, 200);
    Refreshes(1);
    // Supply 375 moves the top from index 12 to 15, hence the three expected strings.
    Amounts(75, 0);
    const char* expected[] = {"bbbbbbbbnnnnnnooooooooooo", "bbbbbbbbnnnnnnnoooooooooo", "bbbbbbbbnnnnnnnnooooooooo"};
    for (const char* looks : expected) {
        // Stopping one tick short pins the change to the interval's last tick.
        for (int i = 0; i < bar->RefreshInterval - 1; ++i) bar->Tick();
        const std::string before = Looks();
        bar->Tick();
        EXPECT_NE(Looks(), before);
        EXPECT_EQ(Looks(), looks);
    }
    Refreshes(1);
    EXPECT_EQ(Looks(), expected[2]);
}

TEST_F(SegmentBarTest, WithoutTheLocalParticipantsBalanceTheBarKeepsItsLooksAndHasNoTooltip) {
    // The world's viewer stays local: it has no entity, so no balance.
    Build(false);
    ASSERT_EQ(Common::SupplyBalanceComponent::Of(supply->World().LocalParticipant()), nullptr);
    // These amounts belong to a participant who is not local here, so they must not show.
    Amounts(300, 200);
    Refreshes(3);
    EXPECT_EQ(Looks(), "ooooooooooooooooooooooooo");
    EXPECT_TRUE(bar->Dirty());
    EXPECT_FALSE(bar->GetTooltipText().has_value());
}

TEST_F(SegmentBarTest, TheTooltipShowsDemandAndSupplyOrUnlimitedThroughTheHost) {
    Amounts(300, 200);
    // No tick comes before this: the text is taken from the balance and not from the segments.
    EXPECT_EQ(bar->GetTooltipText(), "200 of 300");
    supply->Developer(supply->first).SetUnlimitedSupply(true);
    // The supply is no number then; the demand stays until the balance ticks.
    EXPECT_EQ(bar->GetTooltipText(), "200 of unlimited");

    auto host = std::make_shared<Common::TooltipHostControl>();
    host->Id = "tooltips";
    root.Root().AddChild(host);
    bar->MouseEntered(); // no host id: nothing
    EXPECT_FALSE(host->TemplateId().has_value());
    bar->TooltipHostId = "tooltips";
    bar->MouseEntered();
    EXPECT_EQ(host->TemplateId(), std::string(SegmentBarWidget::DefaultTooltipTemplate));
    bar->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());
}

TEST_F(SegmentBarTest, DivisorsBelowOneFailTheLayoutNamingTheField) {
    const std::pair<int32_t SegmentBarWidget::*, const char*> fields[] = {
        {&SegmentBarWidget::SegmentHeight, "SegmentHeight"}, {&SegmentBarWidget::AmountPerSegment, "AmountPerSegment"}};
    for (const auto& [field, name] : fields) {
        for (int32_t value : {0, -3}) {
            SegmentBarWidget widget(supply->World());
            widget.*field = value;
            WidgetArgs args;
            try {
                // Initialize has to throw. Coming back from it records a failure but lets the loop
                // go on to the other values.
                widget.Initialize(args);
                ADD_FAILURE() << name << " " << value << " was taken";
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
        }
    }
    SegmentBarWidget fine(supply->World());
    WidgetArgs args;
    EXPECT_NO_THROW(fine.Initialize(args));
}

} // namespace SegmentBarWidgetTests
} // namespace Veltor::Yarv2
