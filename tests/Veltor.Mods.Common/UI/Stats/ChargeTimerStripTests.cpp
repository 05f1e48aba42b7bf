/*
 * Checks the strip of charge timers against a small world in which one timer charges, one has no
 * charge time and one is blocked. StripTimers builds that world in its constructor, the fixture
 * puts a strip over it, and the tests read the collected icons, the recorded sprites and the timer
 * texts. The strip asks for its participant through a function reading shown, so a test changes
 * the viewer by assigning that field and drawing again.
 */
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Stats/ChargeTimerStrip.h"

#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"
#include "IconStripFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace ChargeTimerStripTests {

// The viewer's three timers in the order they were made: "caster"'s own
// (one tick of charge), "early" (none) and "locked", which waits for a
// radar and so is blocked.
struct StripTimers : ChargeWorld {
    // The order matters: parts, settings and the "twin" descriptor have to be in place before
    // Start, and Caster before Make, since the order of making is the order of the cells. The
    // closing Tick already runs the world once, so tests that want the caster's one tick of charge
    // restart its timer first.
    explicit StripTimers(OfferedSequences& sequences) {
        w.worldParts.push_back([&sequences] { return sequences.Part(); });
        ability->ChargeTicks = 1;
        early->CommandName = "early";
        early->ChargeTicks = 0;
        locked->CommandName = "locked";
        locked->ChargeTicks = 4;
        locked->Prerequisites = {"radar"};
        for (PlainAbilityConfig* config : {ability.get(), early.get(), locked.get()}) config->SymbolSequence = "charge";
        early->EvaluateDefaultConditions();
        locked->EvaluateDefaultConditions();
        w.AddDescriptor("twin", {early, locked});
        Start();
        Caster();
        Make("twin", w.viewer);
        Tick();
    }
    std::shared_ptr<PlainAbilityConfig> early = std::make_shared<PlainAbilityConfig>();
    std::shared_ptr<PlainAbilityConfig> locked = std::make_shared<PlainAbilityConfig>();
};

class ChargeTimerStripTest : public IconStripTest {
protected:
    void SetUp() override {
        IconStripTest::SetUp();
        strip = std::make_shared<ChargeTimerStrip>(t.World(), *renderer);
        strip->Participant = [this] { return shown; };
    }
    // The strip was built on *renderer, so it goes before the base fixture releases the renderer.
    void TearDown() override {
        strip.reset();
        IconStripTest::TearDown();
    }

    // Takes the sequences of the base fixture, which exist by now, and has to precede shown, whose
    // initialiser reads t.w.viewer.
    StripTimers t{sequences};
    ParticipantObject* shown = t.w.viewer;
    std::shared_ptr<ChargeTimerStrip> strip;
};

TEST_F(ChargeTimerStripTest, EveryTimerWithASourceGetsACellAndTheStripIsExactlyAsWideAsTheCells) {
    ChargeTimer& caster = *t.Timer();
    caster.Restart();
    strip->Bounds = IntRect(10, 20, 0, 24);
    strip->DrawPassA();
    ASSERT_EQ(strip->Icons().size(), 3u);
    EXPECT_EQ(strip->Icons()[0].Timer, &caster);
    EXPECT_EQ(strip->Icons()[1].Timer, t.manager->TimerFor("early"));
    EXPECT_EQ(strip->Icons()[2].Timer, t.manager->TimerFor("locked"));
    // Cells follow each other every 33 pixels: the third starts at 10 + 2 * 33 = 76, and three of
    // them make the width of 99.
    EXPECT_EQ(strip->Icons()[2].Position, Int2Pair(76, 20));
    EXPECT_EQ(strip->Bounds.Width, 99) << "no minimum, and no frame to fit";

    EXPECT_EQ(FramesOfWidth(3).size(), 3u) << "each ability's symbol";
    const std::vector<int32_t> clocks = FramesOfWidth(4);
    ASSERT_EQ(clocks.size(), 3u);
    EXPECT_EQ(clocks[0], 0) << "just restarted";
    EXPECT_EQ(clocks[1], 7) << "no charge time: the last frame";
    const std::vector<std::string> texts = Texts("tiny-bold");
    EXPECT_EQ(texts, (std::vector<std::string>{FormatTicksAsClock(1, t.World().Timestep()), strip->ReadyText,
                                               strip->HoldText}));
    const auto& hold = fonts.faces.at("tiny-bold")->draws[2];
    // The fake font is one pixel a letter, so half the letter count is half the text's width,
    // taken from the middle of the cell at 76 + 16. The Y is half the strip's height of 24 below
    // its top.
    EXPECT_EQ(hold.X, 76 + 16 - static_cast<int32_t>(strip->HoldText.size()) / 2);
    EXPECT_EQ(hold.Y, 20 + 12);

    shown = nullptr;
    strip->DrawPassA();
    EXPECT_TRUE(strip->Icons().empty());
    EXPECT_EQ(strip->Bounds.Width, 99) << "nothing changes without a participant";
}

TEST_F(ChargeTimerStripTest, TheTimerTextIsHoldReadyOrTheRemainingWholeTicksRoundedUp) {
    ChargeTimer& timer = *t.Timer();
    // The text counts the remaining ticks times the step, divided by 1000 and rounded up. One tick
    // at 40 or at 1000 gives 1, at 1001 it gives 2.
    const int32_t step = 40;
    timer.Restart();
    timer.SetActive(true);
    EXPECT_EQ(strip->TimerText(timer, step), FormatClockText(1)) << "100: one tick left";
    EXPECT_EQ(strip->TimerText(timer, 1000), FormatClockText(1));
    EXPECT_EQ(strip->TimerText(timer, 1001), FormatClockText(2));
    timer.SetActive(false);
    EXPECT_EQ(strip->TimerText(timer, step), FormatClockText(1)) << "not ready while inactive";
    timer.SetActive(true);
    t.Tick();
    ASSERT_EQ(timer.Remaining(), 0);
    EXPECT_EQ(strip->TimerText(timer, step), strip->ReadyText);
    EXPECT_EQ(strip->TimerText(*t.manager->TimerFor("locked"), step), strip->HoldText);
}

} // namespace ChargeTimerStripTests
} // namespace Veltor::Common::Testing
