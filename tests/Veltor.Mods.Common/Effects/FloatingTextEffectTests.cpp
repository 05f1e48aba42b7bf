/*
 * Checks the text that rises from a point in the world and disappears after a set number of ticks.
 * Effects are added to a shown world and ticked, and the tests inspect the overlay item they would
 * draw. A face that draws nothing takes the place of a font, so no font needs to be loaded.
 * Position and lifetime are followed separately from visibility, because a hidden text goes on
 * rising and ageing.
 */
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

#include "Veltor.Mods.Common/DrawItems/FixedTextColours.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"

#include "ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace Veltor::Common {
namespace FloatingTextEffectTests {

// Being present is its whole job: it lets the effect produce its text item.
class NoDrawFace final : public TextFace {
public:
    Int2Pair Measure(std::string_view) const override { return {}; }
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }
};

class FloatingTextEffectTest : public ::testing::Test {
protected:
    // The world owns the effect, so the pointer returned is good until the tick that removes it.
    FloatingTextEffect* Add(Int3Position at, int32_t duration, std::string text = "+$5") {
        return shown.Add(std::make_unique<FloatingTextEffect>(at, ArgbColor(0xFF00FF00u), std::move(text), duration,
                                                              face, FixedTextColours::Default()));
    }

    // Null means that nothing was drawn, or that the item is of another type.
    const WorldTextItem* Drawn(FloatingTextEffect& effect) {
        RenderableList items = effect.OverlayRenderables(shown.Renderer());
        if (items.empty()) return nullptr;
        EXPECT_EQ(items.size(), 1u);
        // Holding the item here keeps the returned pointer valid until the next call that draws
        // something.
        last = items.front();
        return dynamic_cast<const WorldTextItem*>(last.get());
    }

    Veltor::Testing::ShownEffectWorld shown;
    NoDrawFace face;
    RenderablePtr last;
};

// Zero takes the plus sign. The smallest 32-bit value matters because its magnitude, 2147483648,
// does not fit in the same type, so simply negating it would overflow.
TEST(FormatSignedAmountTest, GivesTheSignTheMarkAndTheDigits) {
    struct Case {
        int32_t Amount;
        const char* Text;
    };
    for (Case c : {Case{0, "+$0"}, Case{-5, "-$5"}, Case{1234, "+$1234"},
                   Case{std::numeric_limits<int32_t>::max(), "+$2147483647"},
                   Case{std::numeric_limits<int32_t>::min(), "-$2147483648"}})
        EXPECT_EQ(FormatSignedAmount(c.Amount), c.Text) << c.Amount;
}

TEST_F(FloatingTextEffectTest, RisesEveryTickAndLeavesAtTheEndOfItsLastTick) {
    FloatingTextEffect* text = Add({2048, 2048, 0}, 30);
    // Starts at a height the text never has, so the final check fails if nothing was drawn at all.
    int32_t lastDrawnZ = -1;
    for (int32_t tick = 1; tick <= 30; ++tick) {
        ASSERT_TRUE(shown.InWorld(text)) << "tick " << tick;
        // Drawn before the tick, so pass 30 sees the result of 29 rises of 86, a height of 2494.
        if (const WorldTextItem* item = Drawn(*text)) {
            EXPECT_EQ(item->Text(), "+$5");
            lastDrawnZ = item->Position().Z;
        }
        shown.World().Tick();
    }
    EXPECT_FALSE(shown.InWorld(text)) << "the 30th tick queued the removal";
    EXPECT_EQ(lastDrawnZ, 29 * 86);
}

TEST_F(FloatingTextEffectTest, ADurationOfOneOrLessEndsOnTheFirstTick) {
    // Zero and negative durations behave like 1: the effect gets one tick and does not live on
    // forever.
    for (int32_t duration : {1, 0, -3}) {
        FloatingTextEffect* text = Add({}, duration);
        shown.World().Tick();
        EXPECT_FALSE(shown.InWorld(text)) << "duration " << duration;
    }
}

TEST_F(FloatingTextEffectTest, FogOrShroudHideTheTextButItStillRisesAndExpires) {
    FloatingTextEffect* text = Add({2048, 2048, 0}, 3);
    EXPECT_NE(Drawn(*text), nullptr) << "nobody's view is shown: everything is seen";
    std::vector<ParticipantObject*> players = shown.Participants({{"Multi0", 1}});

    // From here on a player's view applies, so the text drawn a moment ago has to vanish without a
    // tick in between.
    VisibilityLayer& visibility = shown.ViewThroughFog(*players[0], false);
    EXPECT_EQ(Drawn(*text), nullptr) << "shrouded and fogged";
    visibility.ExploreAll();
    EXPECT_EQ(Drawn(*text), nullptr) << "explored but fogged";

    shown.World().Tick();
    shown.World().Tick();
    // Read before the third tick, which ends the duration of 3 and destroys the effect. Two rises
    // happened while it was hidden.
    EXPECT_EQ(text->Position().Z, 2 * 86);
    shown.World().Tick();
    EXPECT_FALSE(shown.InWorld(text));
}

TEST_F(FloatingTextEffectTest, TheAmountFormHasTheFormattedTextAndWithoutAFontNothingIsDrawn) {
    // This form takes an amount and no face. The effect is never added to the world, so its text
    // and drawing are checked as constructed.
    auto amount = std::make_unique<FloatingTextEffect>(Int3Position{1024, 1024, 0}, ArgbColor(0xFFFF0000u), -25, 30);
    EXPECT_EQ(amount->Text(), "-$25");
    EXPECT_TRUE(amount->Renderables(shown.Renderer()).empty()) << "nothing in the world layer";
    // No batch renderer holds a font of that name here.
    EXPECT_TRUE(amount->OverlayRenderables(shown.Renderer()).empty());
}

} // namespace FloatingTextEffectTests
} // namespace Veltor::Common
