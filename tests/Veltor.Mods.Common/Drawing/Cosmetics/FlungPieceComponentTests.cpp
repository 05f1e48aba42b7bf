/*
 * Throws a sprite piece off a small test entity and checks its start, its arc, its turning and the
 * random draws behind it. ThrowWorld holds the configs and builds a world with two kinds: one
 * feeds the piece a seeded generator, the other goes through the config's own Create. A test
 * changes the configs or the seed first, then calls Throw, since the component is built from them
 * at that moment. Most tests then read the component's fields, and some overwrite them to get a
 * flight with known numbers. The spin draw and the range checks are tested without a world.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/FlungPieceComponent.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Geometry/ConfigFacingInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Veltor::Common {
namespace FlungPieceComponentTests {

using Veltor::Testing::BodyTestSequences;
using Veltor::Testing::BodyTestSpot;
using Veltor::Testing::Makes;

// "thrower": a spot, a sprite body of the image "tank" (its "make"
// sequence is the piece), a model frame of four facings and the piece,
// thrown with draws from a generator of the given seed.
struct ThrowWorld {
    // The factories only capture this and read the members when an entity is created, so the
    // assignments in the body below still reach them.
    ThrowWorld()
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<BodyTestSequences>(shown.sequences);
                        }});
              rules.Add("thrower", {Makes<BodyTestSpot>(), [this](EntityInitContext& c) { return sprites->Create(c); },
                                    [this](EntityInitContext& c) { return frame->Create(c); },
                                    [this](EntityInitContext& c) -> std::unique_ptr<Object> {
                                        // A new generator for each entity makes the throw depend
                                        // on the seed alone, not on how many pieces were thrown
                                        // before.
                                        MtRandom random(seed);
                                        return std::make_unique<FlungPieceComponent>(c, *piece, random);
                                    }});
              // Differs from "thrower" only in the last part: the config creates the piece itself,
              // so it also picks the generator.
              rules.Add("real", {Makes<BodyTestSpot>(), [this](EntityInitContext& c) { return sprites->Create(c); },
                                 [this](EntityInitContext& c) { return frame->Create(c); },
                                 [this](EntityInitContext& c) { return piece->Create(c); }});
          }) {
        shown.graphics.files.Set("sequences.yaml", "tank:\n    idle:\n        Length: 4\n"
                                                   "    make:\n        Length: 3\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
        sprites->Image = "tank";
        frame->FacingCount = 4;
        piece->Sequence = "make";
    }

    // The entity is kept in the list, so the returned reference stays valid while the ThrowWorld
    // lives, even after further throws.
    SimEntity& Throw(const TypeIndexedSet& values = TypeIndexedSet{}, const char* kind = "thrower") {
        entities.push_back(shown.World().CreateEntity(true, kind, values));
        return *entities.back();
    }
    FlungPieceComponent& Piece(const SimEntity& e) { return e.Get<FlungPieceComponent>(); }

    std::shared_ptr<SpriteBodyConfig> sprites = std::make_shared<SpriteBodyConfig>();
    std::shared_ptr<ModelFrameConfig> frame = std::make_shared<ModelFrameConfig>();
    std::shared_ptr<FlungPieceComponentConfig> piece = std::make_shared<FlungPieceComponentConfig>();
    int32_t seed = 1;
    Veltor::Testing::ShownEffectWorld shown;
    // Declared after the world, so these references are released before the world is destroyed.
    std::vector<std::shared_ptr<SimEntity>> entities;
};

// Runs forty seeds because the drawn values are only known as ranges; the seed is printed with a
// failure so that the throw can be repeated.
TEST(FlungPieceComponent, TheDefaultsFlyAShortArcOfAFewTicks) {
    ThrowWorld w;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        w.seed = seed;
        const FlungPieceComponent& p = w.Piece(w.Throw());
        const int32_t distance = (p.End - p.Start).Length();
        EXPECT_GE(distance, 255) << seed; // the rotation may round the length down by one
        EXPECT_LT(distance, 768) << seed;
        EXPECT_GE(p.Steps, 3) << seed;
        EXPECT_LE(p.Steps, 10) << seed;
        EXPECT_GE(p.Pitch.Angle(), TurnAngle::FromDegrees(30).Angle()) << seed;
        EXPECT_LT(p.Pitch.Angle(), TurnAngle::FromDegrees(60).Angle()) << seed;
        EXPECT_LE(p.Spin.Angle(), 60) << seed;
        // Before the first tick the piece lies exactly at its start.
        EXPECT_EQ(p.CurrentOffset(), p.Start) << seed;
    }
}

// The first tick shows step 0 of the arc, which is the start itself, so five ticks end at step 4
// of 5 and the end point is not reached. The turning is added up tick by tick.
TEST(FlungPieceComponent, ThePieceFollowsTheArcAndRestsOneStepShortOfItsEnd) {
    ThrowWorld w;
    SimEntity& e = w.Throw();
    FlungPieceComponent& p = w.Piece(e);
    // A known spin: the turns lose a tenth each tick, truncated.
    p.Rotation = TurnAngle::Zero;
    p.Spin = TurnAngle(60);
    p.SpinSign = 1;
    p.Steps = 5;
    // Each turn is nine tenths of the one before, cut to a whole number: 60, 54, then 48.6 gives
    // 48, 43.2 gives 43 and 38.7 gives 38. The sum after five ticks is 243.
    const int32_t turns[] = {60, 54, 48, 43, 38};
    int32_t rotation = 0;
    for (int32_t step = 0; step < 5; ++step) {
        p.Tick(e);
        rotation += turns[step];
        EXPECT_EQ(p.CurrentOffset(), Int3Offset::LerpQuadratic(p.Start, p.End, p.Pitch, step, 5)) << step;
        EXPECT_EQ(p.CurrentRotation().Angle(), rotation) << step;
    }
    // Three ticks beyond the flight must change neither the rotation nor the offset.
    for (int i = 0; i < 3; ++i) p.Tick(e);
    EXPECT_EQ(p.CurrentRotation().Angle(), rotation) << "the turning stops with the flight";
    EXPECT_EQ(p.CurrentOffset(), Int3Offset::LerpQuadratic(p.Start, p.End, p.Pitch, 4, 5));
    // Guards the check above: the resting point has to differ from the end, or stopping one step
    // short would prove nothing.
    EXPECT_NE(p.CurrentOffset(), p.End);
}

// With a distance this small the flight has no whole step, so ticks must leave the piece at its
// start with its first rotation.
TEST(FlungPieceComponent, AFlightShorterThanOneTickNeverMovesNorTurns) {
    ThrowWorld w;
    w.piece->MinDistance = 10;
    w.piece->MaxDistance = 70;
    w.piece->Offset = Int3Offset(100, 0, 0);
    TypeIndexedSet values;
    // The only facing given is 500, so this is the rotation the piece starts with and must keep.
    values.Add(std::make_shared<FacingInit>(TurnAngle(500)));
    SimEntity& e = w.Throw(values);
    FlungPieceComponent& p = w.Piece(e);
    // Everything below relies on a flight of no steps, so the test stops here if the distances
    // give another number.
    ASSERT_EQ(p.Steps, 0);
    // Set by hand to something other than zero, since a drawn spin of zero would hide an unwanted
    // turn.
    p.Spin = TurnAngle(60);
    for (int i = 0; i < 4; ++i) p.Tick(e);
    EXPECT_EQ(p.CurrentOffset(), p.Start);
    EXPECT_EQ(p.CurrentRotation().Angle(), 500);
    EXPECT_EQ(p.Step, 0);
}

// The first turn is spin times draw over 1024, cut toward zero, and its size and sign are kept
// apart. For 100 and -700 the product is -68.4, which gives 68 and -1. For 60 and -10 it is -0.6,
// which becomes 0, and a turn of zero has the sign 1 although the draw was negative.
TEST(FlungPieceComponent, TheSpinDrawGivesTheFirstTurnAndItsSign) {
    struct Case {
        int32_t Spin, Draw, Expected, Sign;
    };
    for (const Case& c : {Case{60, 1024, 60, 1}, Case{60, -1024, 60, -1}, Case{60, 0, 0, 1}, Case{60, -10, 0, 1},
                          Case{100, 512, 50, 1}, Case{100, -700, 68, -1}}) {
        const FlungPieceComponent::SpinStart s = FlungPieceComponent::SpinFromDraw(TurnAngle(c.Spin), c.Draw);
        EXPECT_EQ(s.Spin.Angle(), c.Expected) << c.Spin << " x " << c.Draw;
        EXPECT_EQ(s.Sign, c.Sign) << c.Spin << " x " << c.Draw;
    }
}

// The start point uses the facing snapped to the model frame, while the rotation uses the exact
// facing plus the value for this component: 900 + 200 = 1100, which wraps at 1024 to 76.
TEST(FlungPieceComponent, StartsFromTheQuantisedFacingAndTurnsByTheCreationValues) {
    ThrowWorld w;
    w.piece->Offset = Int3Offset(300, 0, 0);
    TypeIndexedSet values;
    values.Add(std::make_shared<FacingInit>(TurnAngle(900)));
    // Built with the piece's config, which ties the value to that component rather than to the
    // entity as a whole.
    values.Add(std::make_shared<ConfigFacingInit>(*w.piece, TurnAngle(200)));
    SimEntity& e = w.Throw(values);
    const FlungPieceComponent& p = w.Piece(e);
    EXPECT_EQ(p.CurrentRotation().Angle(), 76);
    // Four facings snap 900 to 1024, a full turn.
    EXPECT_EQ(p.Start, Int3Offset(300, 0, 0).Rotate(IntRotation::FromYaw(TurnAngle::Zero)));

    const SpriteBody& body = e.Get<SpriteBody>();
    // The piece is the one animation in the sprite body's list, so index 0 below is the piece.
    ASSERT_EQ(body.Animations().size(), 1u);
    ASSERT_NE(p.Animation(), nullptr);
    EXPECT_EQ(p.Animation()->CurrentSequence(), p.Animation()->GetSequence("make"));
    // The placed animation gets its offset from a function, which has to agree with the
    // component's current offset.
    EXPECT_EQ(body.Animations()[0].Placed->Offset()(e.CenterPosition()), p.CurrentOffset());
}

// A draw from the world's shared generator would shift the values that later users of it get, so
// its count must stay the same through creation and flight.
TEST(FlungPieceComponent, TheSharedGeneratorIsNeverTouched) {
    ThrowWorld w;
    const int32_t before = w.shown.World().SharedRandom().TotalCount();
    // This generator belongs to the whole process and other tests may have used it, so only the
    // change of its count means anything.
    const int32_t cosmetic = ProcessRandom().TotalCount();
    SimEntity& e = w.Throw(TypeIndexedSet{}, "real");
    // Twelve ticks are more than the ten steps that the first test allows a default flight, so the
    // flight and the rest after it are both covered.
    for (int i = 0; i < 12; ++i) w.shown.World().Tick();
    EXPECT_NE(ProcessRandom().TotalCount(), cosmetic);
    EXPECT_EQ(w.shown.World().SharedRandom().TotalCount(), before);
    EXPECT_GT(w.Piece(e).Step, 0) << "the world ticks the piece";
}

// Validate rejects a speed of zero or less and a maximum below its minimum, but accepts equal
// limits. The two reversed cases lower only the maximum, below the default minimum.
TEST(FlungPieceComponent, BadRangesAndSpeedsAreRulesErrors) {
    struct Case {
        const char* What;
        std::function<void(FlungPieceComponentConfig&)> Change;
        bool Fails;
    };
    const Case cases[] = {
        {"defaults", [](FlungPieceComponentConfig&) {}, false},
        {"speed 0", [](FlungPieceComponentConfig& c) { c.Speed = 0; }, true},
        {"speed -5", [](FlungPieceComponentConfig& c) { c.Speed = -5; }, true},
        {"distances reversed", [](FlungPieceComponentConfig& c) { c.MaxDistance = 100; }, true},
        {"equal distances", [](FlungPieceComponentConfig& c) { c.MinDistance = c.MaxDistance = 300; }, false},
        {"pitches reversed", [](FlungPieceComponentConfig& c) { c.MaxPitch = TurnAngle(10); }, true},
    };
    for (const Case& c : cases) {
        // A new config for each case, so that one change cannot make the next case fail.
        FlungPieceComponentConfig config;
        c.Change(config);
        if (c.Fails)
            EXPECT_THROW(config.Validate(), ContentError) << c.What;
        else
            EXPECT_NO_THROW(config.Validate()) << c.What;
    }
}

} // namespace FlungPieceComponentTests
} // namespace Veltor::Common
