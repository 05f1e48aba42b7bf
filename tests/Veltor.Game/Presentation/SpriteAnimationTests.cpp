/*
 * Drives sprite animations through playback, sequence changes and drawing, using a small set of
 * sequences written as text in the fixture. Each tick runs down a frame-time countdown and lets
 * the current frame step move a counter, from which the shown frame follows; fetched frames ignore
 * the countdown. Rendering then turns the current sequence into draw items, the shadow ahead of
 * the sprite, and an offset wrapper adds an entity's position, a placement and a depth. Some
 * sequence has to be playing before the ticks and draws tested here.
 */
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Presentation/SpriteFrameSteps.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceLoader.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceSet.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "PresentationFixture.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SpriteAnimationTests {

using Testing::CountedLoader;

class SpriteAnimationTest : public ::testing::Test {
protected:
    SpriteAnimationTest() {
        content.sequenceLoader = &loader;
        // The loader, file list and text are all in place before the SequenceCache is built from
        // them.
        content.sequenceFiles = {"sequences.yaml"};
        content.files.Set("sequences.yaml", "tank:\n"
                                            "    four:\n        Length: 4\n"
                                            "    slow:\n        Length: 4\n        Tick: 100\n"
                                            "    two:\n        Length: 2\n"
                                            "    six:\n        Length: 6\n"
                                            "    instant:\n        Length: 3\n        Tick: 0\n"
                                            "    empty:\n        Length: 0\n"
                                            "    shadowed:\n        Length: 1\n        Shadow: 1\n"
                                            "        ZOffset: 5\n        ShadowZOffset: 3\n"
                                            "jeep:\n"
                                            "    two:\n        Length: 2\n"
                                            "    idle:\n        Length: 1\n");
        sequences = std::make_unique<SequenceCache>(content.Files(), content, nullptr, nullptr);
        map = GridMap::CreateBlank(mapContent, mapContent.tileSet, 8, 8);
    }

    SpriteAnimation Make() {
        // The pause lambda captures the fixture and not the flag's value, so a test can set paused
        // later and the next tick sees it.
        return SpriteAnimation(
            *map, *sequences, "tank", [] { return TurnAngle::Zero; }, [this] { return paused; });
    }

    // Members are destroyed in reverse order, so content and loader outlive the cache built on
    // them, and mapContent outlives the map.
    Testing::TestGraphicsContent content;
    CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    Testing::TestMapContent mapContent;
    std::unique_ptr<GridMap> map;
    bool paused = false;
};

std::vector<int32_t> Frames(SpriteAnimation& animation, int32_t ticks) {
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < ticks; ++i) {
        // Ticks before reading, so the list starts with the frame after the first tick; the
        // starting frame has to be checked separately.
        animation.Tick();
        shown.push_back(animation.CurrentFrame());
    }
    return shown;
}

TEST_F(SpriteAnimationTest, RepeatingFramesFollowTheFrameTime) {
    SpriteAnimation animation = Make();
    animation.PlayRepeating("four");
    EXPECT_EQ(Frames(animation, 5), (std::vector<int32_t>{1, 2, 3, 0, 1}));

    animation.PlayRepeating("slow");
    std::vector<int32_t> changes;
    int32_t last = animation.CurrentFrame();
    for (int32_t tick = 1; tick <= 13; ++tick) {
        animation.Tick();
        if (animation.CurrentFrame() != last) changes.push_back(tick);
        last = animation.CurrentFrame();
    }
    // These ticks fit a step of 40 against a frame time of 100: 3 * 40 = 120 passes 100, 5 * 40
    // reaches 200, 8 * 40 = 320 passes 300. The overshoot is carried into the next frame; were it
    // dropped, the changes would come at 3, 6, 9 and 12.
    EXPECT_EQ(changes, (std::vector<int32_t>{3, 5, 8, 10, 13}));

    paused = true;
    animation.Tick();
    EXPECT_EQ(animation.CurrentFrame(), last);
}

TEST_F(SpriteAnimationTest, AZeroFrameTimeStepsOncePerTick) {
    SpriteAnimation animation = Make();
    animation.PlayRepeating("instant");
    // With a frame time of 0, a loop that refills the countdown until it is positive would never
    // end, so a single step per tick is the rule to keep.
    EXPECT_EQ(Frames(animation, 4), (std::vector<int32_t>{1, 2, 0, 1}));
    // Even a tick in which no time passes makes that one step.
    animation.Tick(0);
    EXPECT_EQ(animation.CurrentFrame(), 2);
}

TEST_F(SpriteAnimationTest, PlayThenHoldsTheLastFrameAndCallsBackOnce) {
    SpriteAnimation animation = Make();
    int32_t calls = 0;
    animation.PlayBackwardsThen("four", [&] { calls += 1; });
    EXPECT_EQ(animation.CurrentFrame(), 3);
    // Backwards play starts at frame 3 and reaches 0 on the third tick. The callback belongs to
    // the next step, which would go past the end; after it frame 0 stays and later ticks must not
    // call again.
    EXPECT_EQ(Frames(animation, 6), (std::vector<int32_t>{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(calls, 1);

    // A callback that starts the next sequence, whose countdown then also
    // gets the frame time of the step it started in.
    animation.PlayThen("two", [&] { animation.PlayRepeating("four"); });
    // Tick 1 shows the last frame of "two". Tick 2 runs past it, and the callback starts "four" at
    // 0 with a countdown of two frame times. Tick 3 uses up one of them and still shows 0, and
    // tick 4 moves on to 1.
    EXPECT_EQ(Frames(animation, 5), (std::vector<int32_t>{1, 0, 0, 1, 2}));
}

TEST_F(SpriteAnimationTest, FetchedAndDirectedFrames) {
    SpriteAnimation animation = Make();
    int32_t index = 2;
    animation.PlayFetchIndex("six", [&] { return index; });
    // The index is fetched when play starts, not first at a tick.
    EXPECT_EQ(animation.CurrentFrame(), 2);
    index = 5;
    // A time of 1 is far too short to finish a frame, yet the new index shows, because the source
    // is asked on the tick whatever the countdown says.
    animation.Tick(1);
    EXPECT_EQ(animation.CurrentFrame(), 5);

    int32_t direction = -1;
    animation.PlayFetchDirection("four", [&] { return direction; });
    // Stepping back from frame 0 wraps to 3, the last of four.
    EXPECT_EQ(Frames(animation, 2), (std::vector<int32_t>{3, 2}));
    direction = 0;
    EXPECT_EQ(Frames(animation, 1), (std::vector<int32_t>{2}));
    direction = 3;
    // Only the sign of the direction counts. From frame 2 a value of 3 moves on by one to 3 and
    // then wraps to 0; adding the full 3 would give 5 % 4 = 1.
    EXPECT_EQ(Frames(animation, 2), (std::vector<int32_t>{3, 0}));
}

TEST_F(SpriteAnimationTest, ReplacingAndChangingSequences) {
    SpriteAnimation animation = Make();
    animation.PlayFetchIndex("six", [] { return 5; });
    EXPECT_TRUE(animation.ReplaceSequence("two"));
    // The frame is carried over modulo the new length: 5 % 2 = 1.
    EXPECT_EQ(animation.CurrentFrame(), 1);
    EXPECT_FALSE(animation.ReplaceSequence("fly"));
    // An existing sequence of length 0 leaves nothing to take the modulo by. This is an error,
    // unlike an unknown name, which just returns false.
    EXPECT_THROW(animation.ReplaceSequence("empty"), DivideByZeroError);

    // The image is already "tank", so nothing changes and the result is false.
    EXPECT_FALSE(animation.ChangeImage("tank", "idle"));
    EXPECT_EQ(animation.Image(), "tank");
    animation.PlayRepeating("two");
    EXPECT_TRUE(animation.ChangeImage("jeep", "idle"));
    // "jeep" has its own "two", so the name is kept and the fallback "idle" is not used.
    EXPECT_EQ(animation.CurrentSequence()->Name(), "two");
    animation.PlayRepeating("two");
    // "tank" has no "idle", but it does have the current "two", so the fallback is not needed here
    // either.
    animation.ChangeImage("tank", "idle");
    animation.PlayRepeating("six");
    EXPECT_TRUE(animation.ChangeImage("jeep", "idle"));
    // "jeep" has no "six", so here the fallback is taken.
    EXPECT_EQ(animation.CurrentSequence()->Name(), "idle");
    // Playing has no such fallback: a name the image lacks throws.
    EXPECT_THROW(animation.PlayRepeating("six"), InvalidOperationError);
}

TEST_F(SpriteAnimationTest, AShadowComesFirstMarkedAndDroppedToTheGround) {
    SpriteAnimation animation = Make();
    animation.PlayRepeating("four");
    std::vector<SpriteDrawItem> plain = animation.Render({100, 200, 0}, std::nullopt);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain[0].Marked());
    EXPECT_FLOAT_EQ(plain[0].Scale(), 2.0f);
    EXPECT_FLOAT_EQ(plain[0].Alpha(), 0.5f);
    EXPECT_EQ(plain[0].TintFlags(), SpriteDrawItem::IgnoreWorldTint);

    animation.PlayRepeating("shadowed");
    // This overload also takes an offset and a depth. The depth of 7 is added to the sequence's
    // own ZOffset for the sprite and to its ShadowZOffset for the shadow.
    std::vector<SpriteDrawItem> items = animation.Render({100, 200, 40}, Int3Offset(1, 2, 3), 7, std::nullopt);
    ASSERT_EQ(items.size(), 2u);
    const SpriteDrawItem& shadow = items[0];
    const SpriteDrawItem& sprite = items[1];
    EXPECT_TRUE(shadow.Marked());
    EXPECT_FALSE(sprite.Marked());
    EXPECT_EQ(sprite.ZOffset(), 7 + 5);
    EXPECT_EQ(sprite.Offset(), Int3Offset(1, 2, 3));
    // A rectangular map: the height above the terrain is z (40).
    EXPECT_EQ(shadow.Offset(), Int3Offset(1, 2, 3 - 40));
    // The height of 40 taken off the shadow's position comes back in its depth, giving 50 against
    // the sprite's 12.
    EXPECT_EQ(shadow.ZOffset(), 7 + 40 + 3);
    EXPECT_FLOAT_EQ(shadow.Alpha(), 1.0f);
}

// Stands where it is told.
class Spot final : public Object, public PositionSource {
public:
    PackedCell Location() const override { return PackedCell(at.X / 1024, at.Y / 1024, 0); }
    Int3Position CenterPosition() const override { return at; }
    static const TypeInfo& StaticType() {
        // A function-local static, so the description is built once, on the first call. It names
        // PositionSource so that the interface is part of the type's own description.
        static const TypeInfo& info = TypeInfo::Describe<Spot>("Spot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    Int3Position at;
};

TEST_F(SpriteAnimationTest, OffsetAnimationsPlaceTheAnimationByTheEntity) {
    Testing::DescriptorTable rules;
    rules.Add("world", {}).Add("editorworld", {}).Add("spot", {Testing::Makes<Spot>()});
    Testing::DescriptorMapContent worldContent(rules.Lookup(), "TileSize: 60,30\n");
    Testing::FakeRenderTarget target;
    ViewSizeDefaults viewport;
    GraphicsSettings graphics;
    WorldRenderer renderer(std::make_unique<SimulationWorld>(Testing::LoadTestMap(worldContent, 16, 16, "0,0,16,16"),
                                                             nullptr, WorldKind::Match),
                           target, viewport, graphics);
    TypeIndexedSet none;
    std::shared_ptr<SimEntity> entity = renderer.World().CreateEntity(true, "spot", none);
    // "spot" lists a single maker, so its component is at index 0. The position has to be set
    // before anything is drawn by the entity.
    TypeCast<Spot>(entity->Components()[0].get())->at = Int3Position(2048, 1024, 0);

    SpriteAnimation animation(*renderer.World().Map(), *sequences, "tank", [] { return TurnAngle::Zero; });
    animation.PlayRepeating("shadowed");
    // A 4 x 6 sprite at scale 2 around the screen point of the position.
    Float2Vector at = renderer.ScreenPosition(Int3Position(2048, 1024, 0) + Int3Offset(0, 1024, 0));
    // Twice 4 x 6 is 8 x 12, so the edges lie 4 and 6 away from the centre point. The test's casts
    // cut the point to whole pixels first.
    int32_t x = static_cast<int32_t>(at.X), y = static_cast<int32_t>(at.Y);
    EXPECT_EQ(animation.ScreenBounds(renderer, {2048, 1024, 0}, Int3Offset(0, 1024, 0)),
              IntRect::FromEdges(x - 4, y - 6, x + 4, y + 6));

    std::vector<Int3Position> asked;
    // The four arguments are the animation, the placement, a test for being hidden, and a depth
    // worked out from a position.
    OffsetAnimation placed(
        animation, [](Int3Position) { return Int3Offset(0, 1024, 0); }, [] { return false; },
        [&](Int3Position p) {
            asked.push_back(p);
            return 9;
        });
    std::vector<SpriteDrawItem> items = placed.Render(*entity, std::nullopt);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Position(), Int3Position(2048, 1024, 0));
    EXPECT_EQ(items[1].Offset(), Int3Offset(0, 1024, 0));
    EXPECT_EQ(items[1].ZOffset(), 9 + 5);
    // The depth function is asked once for both items, with the placed position: 1024 + 1024 =
    // 2048 in Y, not the entity's own.
    EXPECT_EQ(asked, (std::vector<Int3Position>{{2048, 2048, 0}}));
    EXPECT_EQ(placed.ScreenBounds(*entity, renderer), IntRect::FromEdges(x - 4, y - 6, x + 4, y + 6));
    // Visible is the inverse of the predicate, which returned false here; the one below returns
    // true and hides its animation.
    EXPECT_TRUE(placed.IsVisible());

    // On the screen, at scale 2 x 0.5: the 4 x 6 sprite centred on the point
    // moved by the offset's screen vector, its shadow on the point itself.
    RenderableList ui =
        animation.RenderUI(renderer, Int2Pair(100, 50), Int3Offset(0, 1024, 0), 1, std::nullopt, 0.5f, 0.25f);
    ASSERT_EQ(ui.size(), 2u);
    const auto* shadowUi = dynamic_cast<const ScreenSpriteRenderable*>(ui[0].get());
    const auto* spriteUi = dynamic_cast<const ScreenSpriteRenderable*>(ui[1].get());
    ASSERT_NE(shadowUi, nullptr);
    ASSERT_NE(spriteUi, nullptr);
    const Float3Vector v = renderer.ScreenVector(Int3Offset(0, 1024, 0));
    // At a final scale of 1 the sprite is 4 x 6, and the view position is its top left corner,
    // hence the 2 and 3 taken off the centre.
    EXPECT_EQ(spriteUi->ViewPosition(),
              Int2Pair(100 + static_cast<int32_t>(v.X) - 2, 50 + static_cast<int32_t>(v.Y) - 3));
    EXPECT_EQ(shadowUi->ViewPosition(), Int2Pair(98, 47));
    EXPECT_EQ(spriteUi->ZOffset(), 1 + 5);
    // Depth here is the given 1 plus the shadow's own 3, with no height term like the one in
    // Render.
    EXPECT_EQ(shadowUi->ZOffset(), 1 + 3);
    EXPECT_FLOAT_EQ(spriteUi->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(spriteUi->Rotation(), 0.25f);
    EXPECT_FLOAT_EQ(shadowUi->Alpha(), 1.0f);

    // A bare animation converts to the wrapper without placement or depth, so only the sequence's
    // 5 remains.
    OffsetAnimation plain = animation;
    EXPECT_EQ(plain.Render(*entity, std::nullopt)[1].ZOffset(), 5);
    OffsetAnimation constant(
        animation, nullptr, [] { return true; }, 4);
    // A plain number can stand in for the depth function, and a null placement is accepted.
    EXPECT_EQ(constant.Render(*entity, std::nullopt)[1].ZOffset(), 4 + 5);
    EXPECT_FALSE(constant.IsVisible());
}

class TableResolver final : public ValueResolver<std::string, int32_t> {
public:
    TableResolver(std::string key, int32_t result, int& asked)
        : key_(std::move(key)), result_(result), asked_(&asked) {}
    bool TryResolve(const std::string& value, int32_t number, int32_t& result) const override {
        // Counts the question before comparing, so misses are counted too. The counter is reached
        // through a pointer, which lets this const method change it; it has to outlive the
        // resolver.
        ++*asked_;
        if (value != key_) return false;
        result = result_ + number;
        return true;
    }

private:
    std::string key_;
    int32_t result_;
    int* asked_;
};

TEST(SpriteAnimationFirstResolved, StopsAtTheFirstSuccess) {
    int askedA = 0, askedB = 0, askedC = 0;
    TableResolver a("x", 10, askedA), b("y", 20, askedB), c("y", 30, askedC);
    std::vector<const ValueResolver<std::string, int32_t>*> list{&a, &b, &c};
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments. Here a misses, b gives 20 + 1 = 21, and c is not asked.
    EXPECT_EQ((SpriteAnimation::FirstResolved<std::string, int32_t>("y", 1, list)), 21);
    EXPECT_EQ(askedC, 0);
    EXPECT_EQ((SpriteAnimation::FirstResolved<std::string, int32_t>("z", 1, list)), std::nullopt);
    EXPECT_EQ((SpriteAnimation::FirstResolved<std::string, int32_t>("y", 1, {})), std::nullopt);
    // A null element counts once it is reached.
    list = {&b, nullptr};
    EXPECT_EQ((SpriteAnimation::FirstResolved<std::string, int32_t>("y", 0, list)), 20);
    // b does not know "x", so the search goes on to the null and throws; with "y" above it stopped
    // before reaching it.
    EXPECT_THROW((SpriteAnimation::FirstResolved<std::string, int32_t>("x", 0, list)), NullReferenceError);
}

TEST_F(SpriteAnimationTest, ShortConstructorsFaceZeroAndAccessorsStoreAsGiven) {
    SpriteAnimation plain(*map, *sequences, "tank");
    plain.PlayRepeating("four");
    EXPECT_EQ(Frames(plain, 3), (std::vector<int32_t>{1, 2, 3})); // never paused
    // Naming PauseCheck picks the constructor that takes a pause test and not a facing function.
    // This local also hides the fixture's flag of the same name.
    SpriteAnimation paused(*map, *sequences, "tank", SpriteAnimation::PauseCheck([] { return true; }));
    paused.PlayRepeating("four");
    EXPECT_EQ(Frames(paused, 2), (std::vector<int32_t>{0, 0}));

    plain.SetName("Jeep");
    // The name comes back with its capital, so it is neither normalised nor checked against the
    // known images.
    EXPECT_EQ(plain.Name(), "Jeep");
    plain.SetDrawItemFlag(true);
    EXPECT_TRUE(plain.IsMarked());
    auto jeep = sequences->GetSequence("jeep", "two");
    plain.SetCurrentSequence(jeep);
    EXPECT_EQ(plain.CurrentSequence(), jeep);
    plain.SetCurrentSequence(nullptr);
    // Having no sequence counts as length 0 and does not throw.
    EXPECT_EQ(plain.SequenceLength(), 0);
}

TEST_F(SpriteAnimationTest, TheThreeFrameSteps) {
    SpriteAnimation animation = Make();
    animation.PlayRepeating("four");
    animation.SetFrameCounter(3);
    int notified = 0;
    // The counter already stands on the last of four frames, so the next step is the one that ends
    // the sequence.
    animation.SetFrameStep(PlayOnceStep([&] { ++notified; }));
    animation.Tick();
    EXPECT_EQ(animation.FrameCounter(), 3);
    // The step is removed before its callback runs. Were it removed afterwards, a callback that
    // starts another sequence, as in the PlayThen test, would lose the step it had just set.
    EXPECT_FALSE(animation.HasFrameStep());
    EXPECT_EQ(notified, 1);
    animation.Tick();
    EXPECT_EQ(animation.FrameCounter(), 3);
    EXPECT_EQ(notified, 1);

    int32_t direction = -1;
    DirectedStep directed([&] { return direction; });
    animation.SetFrameCounter(0);
    // Called directly, a step acts on the counter at once, with no tick or countdown involved.
    directed(animation);
    EXPECT_EQ(animation.FrameCounter(), 3);
    direction = 1;
    directed(animation);
    // The same wrap applies going forwards: 3 + 1 returns to 0.
    EXPECT_EQ(animation.FrameCounter(), 0);

    FrameFromSourceStep fromSource([] { return 2; });
    fromSource(animation);
    EXPECT_EQ(animation.FrameCounter(), 2);
    // A missing function is refused on construction, not at the first step.
    EXPECT_THROW(DirectedStep(nullptr), ArgumentNullError);
}

} // namespace SpriteAnimationTests
} // namespace Veltor
