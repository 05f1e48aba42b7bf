/*
 * Checks the effect that makes an entity flash by drawing tinted copies of its own render items at
 * intervals. Flashes are handed to a small rules world, which ticks them, and the tests watch the
 * counter, the drawn copies and the moment of removal. A render source with three different kinds
 * of item shows which ones are copied. The world owns an added flash, so the raw pointers kept by
 * the tests may be read only while it is still in the world.
 */
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"

#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "TestSupport/Graphics/StillRenderable.h"
#include "TestSupport/Graphics/TintableLook.h"

#include "../Combat/CombatWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FlashEntityEffectTests {

using Testing::RulesWorld;

using Look = ::Veltor::Testing::TintableLook;

// Draws a body look (tint flags 1), an overlay look and an untintable outline.
class Looks : public Object, public RenderSource {
public:
    // Just the first item qualifies for a copy, so a flash over this source yields one renderable
    // out of three.
    RenderableList Renderables(const SimEntity&, const WorldDrawView&) const override {
        return {std::make_shared<const Look>(1.0f, Float3Vector{1, 1, 1}, 1, false),
                std::make_shared<const Look>(1.0f, Float3Vector{1, 1, 1}, 0, true),
                std::make_shared<const ::Veltor::Testing::StillRenderable>()};
    }
    // The description names RenderSource as an interface, which is how the type system links this
    // component to it.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Looks>("FlashTestLooks").Interface<RenderSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class FlashEntityEffectTest : public ::testing::Test {
protected:
    FlashEntityEffectTest() { w_.Start(); }
    // Each call makes a separate entity, so two flashes share a target only if the test passes the
    // same pointer twice.
    std::shared_ptr<const SimEntity> Unit() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Looks>());
        return w_.Unit(w_.viewer, Int3Position(2560, 2560, 0), std::move(parts))->shared_from_this();
    }
    const FlashEntityEffect* Add(std::unique_ptr<FlashEntityEffect> flash) {
        // Taken before the move, after which the unique pointer is empty.
        const FlashEntityEffect* kept = flash.get();
        w_.World().AddEffect(std::move(flash));
        return kept;
    }
    // Compares addresses without dereferencing the argument, so it can be asked about a flash that
    // has already been destroyed.
    bool InWorld(const WorldEffect* effect) {
        for (const auto& e : w_.World().Effects())
            if (e.get() == effect) return true;
        return false;
    }
    RulesWorld w_;
    ::Veltor::Testing::PlainDrawView view_;
};

TEST_F(FlashEntityEffectTest, DrawsOnEveryIntervalThenRemovesItself) {
    struct Case {
        int32_t delay;
        std::vector<int32_t> drawnAt; // counters with a flash
    };
    // Two flashes, 4 ticks apart, are drawn at counters 0 and 4. With a delay of 3 the list must
    // be the same: drawing during the wait would add further entries.
    const Case cases[] = {{0, {0, 4}}, {3, {0, 4}}};
    for (const Case& c : cases) {
        const FlashEntityEffect* flash = Add(std::make_unique<FlashEntityEffect>(Unit(), 2, 4, c.delay));
        std::vector<int32_t> drawn;
        while (InWorld(flash)) {
            // Sampled before the tick, so counter 0 is seen and the flash is not touched after the
            // tick that removes it.
            if (!flash->Renderables(view_).empty()) drawn.push_back(flash->Counter());
            w_.World().Tick();
        }
        EXPECT_EQ(drawn, c.drawnAt) << "delay " << c.delay;
    }
}

TEST_F(FlashEntityEffectTest, TheRemovalComesOnTheTickThatReachesCountTimesInterval) {
    const FlashEntityEffect* flash = Add(std::make_unique<FlashEntityEffect>(Unit(), 2, 4, 0));
    // Count 2 times interval 4 is 8, so seven ticks leave the flash one short of its end.
    for (int i = 0; i < 7; ++i) w_.World().Tick();
    EXPECT_EQ(flash->Counter(), 7);
    ASSERT_TRUE(InWorld(flash));
    w_.World().Tick();
    EXPECT_FALSE(InWorld(flash));
}

TEST_F(FlashEntityEffectTest, CopiesOnlyTintableBodyItemsInTheColourTint) {
    // Green is 0x80, and 128 / 255 = 0.5019608. The colour's own alpha byte does not set the
    // copy's alpha, which is the separate 0.25.
    FlashEntityEffect flash(Unit(), ArgbColor(0x80FF8000u), 1, 1, 0, 0.25f);
    EXPECT_EQ(flash.TintFlags(), 2);
    EXPECT_EQ(flash.Tint().X, 1.0f);
    EXPECT_EQ(flash.Tint().Y, 0.5019608f);
    EXPECT_EQ(flash.Tint().Z, 0.0f);
    const RenderableList copies = flash.Renderables(view_);
    ASSERT_EQ(copies.size(), 1u);
    const auto* look = dynamic_cast<const Look*>(copies[0].get());
    ASSERT_NE(look, nullptr);
    // The flash's flag is added to the one the item already has, so 1 and 2 combine to 3.
    EXPECT_EQ(look->TintFlags(), 1 | 2);
    EXPECT_EQ(look->Alpha(), 0.25f);
    EXPECT_EQ(look->Tint().Y, 0.5019608f);

    // The form with three plain tint values sets no alpha, so the copy keeps the 1.0 of its
    // original.
    FlashEntityEffect plain(Unit(), 1, 1, 0, 0.1f, 0.2f, 0.3f);
    EXPECT_EQ(plain.TintFlags(), 0);
    EXPECT_FALSE(plain.Alpha().has_value());
    const RenderableList plainCopies = plain.Renderables(view_);
    ASSERT_EQ(plainCopies.size(), 1u);
    EXPECT_EQ(dynamic_cast<const Look*>(plainCopies[0].get())->Alpha(), 1.0f);
}

TEST_F(FlashEntityEffectTest, ANewFlashReplacesTheEntitysOlderOneOnly) {
    auto unit = Unit();
    auto other = Unit();
    const FlashEntityEffect* first = Add(std::make_unique<FlashEntityEffect>(unit, 5, 2, 0));
    const FlashEntityEffect* elsewhere = Add(std::make_unique<FlashEntityEffect>(other, 5, 2, 0));
    // No tick runs in this test, so the older flash must go as part of adding the new one. The
    // flash on the other entity shows that the match is by target.
    const FlashEntityEffect* second = Add(std::make_unique<FlashEntityEffect>(unit, 5, 2, 0));
    EXPECT_FALSE(InWorld(first));
    EXPECT_TRUE(InWorld(elsewhere));
    EXPECT_TRUE(InWorld(second));
}

TEST_F(FlashEntityEffectTest, AnIntervalBelowOneIsRefused) {
    // The numbers are count, interval and delay; the constructor throws on its own, before a world
    // is involved.
    EXPECT_THROW(FlashEntityEffect(Unit(), 2, 0, 0), ArgumentOutOfRangeError);
}

} // namespace FlashEntityEffectTests
} // namespace Veltor::Common
