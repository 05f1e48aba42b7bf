/*
 * Checks which unit types the count strip shows, in which order, and where it draws their pictures
 * and numbers. CountWorld declares queues and types and starts the world, the fixture sets a strip
 * into the shared frame, and the test writes the Fielded counts straight into the viewer's
 * statistics before drawing. As the strip reads its participant through shown, the same strip can
 * then be pointed at a participant without statistics.
 */
#include "Veltor.Mods.Common/Participants/ForceTypeRecord.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Stats/EntityCountStrip.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "IconStripFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace EntityCountStripTests {

// The viewer keeps statistics. "yard" builds vehicles (palette order 0),
// "barracks" infantry (1); "icon" is a vehicle, "alpha" (palette order 2)
// and "bravo" (1) are infantry, all with pictures; "gamma" has none.
struct CountWorld {
    // Queues and types have to be declared before Start, and the statistics can be looked up only
    // after it. The part is added for the viewer alone, which leaves the ally without any.
    explicit CountWorld(OfferedSequences& sequences) {
        w.worldParts.push_back([&sequences] { return sequences.Part(); });
        w.viewerParts.push_back([] { return std::make_unique<ParticipantStatistics>(); });
        Queue("yard", "vehicle", 0);
        Queue("barracks", "infantry", 1);
        Kind("icon", "vehicle", 0, "charge");
        Kind("alpha", "infantry", 2, "icon");
        Kind("bravo", "infantry", 1, "icon");
        Kind("gamma", "infantry", 0, "icon");
        Kind("clock", "vehicle", 0, "idle");
        w.Start();
        statistics = ParticipantStatistics::Of(w.viewer);
    }
    void Queue(const std::string& name, const std::string& kind, int32_t order) {
        auto queue = std::make_shared<ProductionQueueConfig>();
        queue->QueueKind = kind;
        queue->PaletteOrder = order;
        w.AddDescriptor(name, {queue});
    }
    // The name also selects the image in IconStripImages, and the sequence has to exist in it:
    // "gamma" asks for "icon", but its image offers only "other", so it has no picture.
    void Kind(const std::string& name, const std::string& queue, int32_t order, const std::string& sequence) {
        auto producible = std::make_shared<ProducibleConfig>();
        producible->QueueTypes = {queue};
        producible->PaletteOrder = order;
        producible->IconSequence = sequence;
        w.AddDescriptor(name, {producible});
    }
    RulesWorld w;
    ParticipantStatistics* statistics = nullptr;
};

class EntityCountStripTest : public IconStripTest {
protected:
    void SetUp() override {
        IconStripTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the test can use the
        // pointer without asking again.
        ASSERT_NE(t.statistics, nullptr);
        strip = std::make_shared<EntityCountStrip>(t.w.World(), *renderer);
        strip->Participant = [this] { return shown; };
        Frame(strip);
    }
    void TearDown() override {
        strip.reset();
        IconStripTest::TearDown();
    }

    CountWorld t{sequences};
    ParticipantObject* shown = t.w.viewer;
    std::shared_ptr<EntityCountStrip> strip;
};

// Sorted by queue order, then own order: "icon" (0, 0), "bravo" (1, 1), "alpha" (1, 2). "gamma"
// would come before "bravo" but has no picture, and "clock" has one but a count of 0.
TEST_F(EntityCountStripTest, FieldedTypesWithPicturesLineUpByQueueOrderThenTheirOwnWithTheirCounts) {
    t.statistics->ForceType("alpha").Fielded = 2;
    t.statistics->ForceType("bravo").Fielded = 15;
    t.statistics->ForceType("gamma").Fielded = 3; // no picture
    t.statistics->ForceType("clock").Fielded = 0;
    t.statistics->ForceType("icon").Fielded = 1;
    strip->DrawPassA();
    std::vector<std::string> kinds;
    for (const EntityCountStripIcon& icon : strip->Icons()) kinds.push_back(icon.Record->Descriptor()->Name());
    EXPECT_EQ(kinds, (std::vector<std::string>{"icon", "bravo", "alpha"}));
    // Three cells at 33 pixels would need only 99, so 240 is a lower limit on the width. The
    // parent ends up 10 wider than the strip.
    EXPECT_EQ(strip->Bounds.Width, 240);
    EXPECT_EQ(parent->Bounds.Width, 250) << "the frame follows";

    EXPECT_EQ(FramesOfWidth(3).size(), 1u);
    EXPECT_EQ(FramesOfWidth(6).size(), 1u);
    EXPECT_EQ(FramesOfWidth(5).size(), 1u);
    EXPECT_EQ(draws.sprites[0].Scale.X, 0.5f);
    const auto& texts = fonts.faces.at("tiny-bold")->draws;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].Text, "15");
    // The second cell starts at 10 + 33 = 43 and is 32 wide. "15" takes two pixels in the fake
    // font, so it starts at 73.
    EXPECT_EQ(texts[1].X, 43 + 32 - 2) << "ending at the cell's right edge";
    EXPECT_EQ(texts[1].Y, 20 - 10) << "above the cell by the font's height";

    shown = t.w.ally;
    strip->DrawPassA();
    EXPECT_TRUE(strip->Icons().empty()) << "a participant without statistics";
    EXPECT_EQ(strip->StatisticsOf(*t.w.viewer), t.statistics);
    const std::shared_ptr<WidgetNode> copy = strip->Clone();
    auto* clone = TypeCast<EntityCountStrip>(copy.get());
    ASSERT_NE(clone, nullptr);
    // Set after cloning, yet the clone sees it: it took over the function that reads shown, not
    // the participant of that moment.
    shown = t.w.viewer;
    ASSERT_TRUE(clone->Collect());
    EXPECT_EQ(clone->Icons().size(), 3u);
}

} // namespace EntityCountStripTests
} // namespace Veltor::Common::Testing
