/*
 * Exercises the free functions that answer questions about a concealment or act on its changes,
 * without a real concealment component. FakeConcealment stands in for the state they read, so a
 * test sets plain fields and calls the function under test directly. AnimationWorld adds a world
 * with one positioned entity for the animation and position functions, where queued effects turn
 * up only after a world tick. PaletteProbe counts the copies the palette filter asks for, and
 * DetectorWorld places detectors around one enemy unit for the range, alliance and kind rules.
 */
#include "Veltor.Mods.Common/Visibility/ConcealmentCallbacks.h"

#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponent.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentState.h"

#include "../Effects/ShownEffectWorld.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace ConcealmentCallbacksTests {

// The overrides read public fields, so a test can change the state between two calls. The defaults
// describe a concealed entity: neither disabled nor paused, with a countdown of 0.
class FakeConcealment final : public ConcealmentState {
public:
    bool IsDisabled() const override { return disabled; }
    bool IsPaused() const override { return paused; }
    int32_t Countdown() const override { return countdown; }
    Int3Offset EffectOffset() const override { return offset; }
    bool EffectFollowsEntity() const override { return follows; }
    ModifierKindSet DetectionKinds() const override { return kinds; }

    bool disabled = false;
    bool paused = false;
    int32_t countdown = 0;
    // The three components differ in size and sign, so a dropped or swapped axis shows up in the
    // expected positions: (4096, 2048, 0) becomes (4106, 2028, 30).
    Int3Offset offset{10, -20, 30};
    bool follows = false;
    ModifierKindSet kinds{"Sonar"};
};

TEST(ConcealmentCallbacksTests, ConcealedOnlyWhenActiveAndTheCountdownHasRunOut) {
    struct Case {
        bool Disabled, Paused;
        int32_t Countdown;
        bool Concealed;
    };
    // A countdown below zero counts as run out just like 0, while 1 still holds concealment back.
    // In the last two rows the countdown has run out, so the disabled or paused flag alone
    // decides.
    const Case cases[] = {{false, false, 0, true},
                          {false, false, -3, true},
                          {false, false, 1, false},
                          {true, false, 0, false},
                          {false, true, 0, false}};
    for (const Case& c : cases) {
        FakeConcealment state;
        state.disabled = c.Disabled;
        state.paused = c.Paused;
        state.countdown = c.Countdown;
        EXPECT_EQ(IsConcealed(state), c.Concealed) << c.Disabled << c.Paused << c.Countdown;
        EXPECT_EQ(SharedConcealedTest(ConcealmentChange::Revealed)(state), c.Concealed);
    }
    // The addresses are compared, not the results: the two kinds of change have separate function
    // objects, and asking twice for one kind returns the same object rather than a fresh one.
    EXPECT_NE(&SharedConcealedTest(ConcealmentChange::Concealed), &SharedConcealedTest(ConcealmentChange::Revealed));
    EXPECT_EQ(&SharedConcealedTest(ConcealmentChange::Concealed), &SharedConcealedTest(ConcealmentChange::Concealed));
}

TEST(ConcealmentCallbacksTests, AChangeShowsNothingWhileASiblingIsAlreadyConcealed) {
    FakeConcealment waiting, hidden;
    // Only this state is still counting. The other keeps the default countdown of 0 and so counts
    // as concealed, which makes the second list the one that gives true.
    waiting.countdown = 5;
    const ConcealmentState* one[] = {&waiting};
    const ConcealmentState* two[] = {&waiting, &hidden};
    EXPECT_FALSE(AnySiblingConcealed(one, ConcealmentChange::Concealed));
    EXPECT_TRUE(AnySiblingConcealed(two, ConcealmentChange::Concealed));
    EXPECT_TRUE(AnySiblingConcealed(two, ConcealmentChange::Revealed));
    // With no siblings there is nothing that could already be concealed, so the answer is false.
    EXPECT_FALSE(AnySiblingConcealed({}, ConcealmentChange::Revealed));
    EXPECT_EQ(SharedZeroFacing(ConcealmentChange::Concealed)(), TurnAngle::Zero);
    EXPECT_NE(&SharedZeroFacing(ConcealmentChange::Concealed), &SharedZeroFacing(ConcealmentChange::Revealed));
}

struct AnimationWorld {
    AnimationWorld()
        : shown([](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("thing", {Veltor::Testing::Makes<Testing::Spot>(Int3Position(4096, 2048, 0))});
          }),
          entity(shown.World().CreateEntity(true, "thing", TypeIndexedSet{})) {}
    // Relies on the Spot being the first component of the entity; adding another component before
    // it in the rules above would break this cast.
    Testing::Spot& Spot() { return *TypeCast<Testing::Spot>(entity->Components()[0].get()); }
    const PositionedSpriteEffect* Only() {
        const auto& effects = shown.World().Effects();
        // Gives null both for a count other than one and for an effect of another type, so a
        // single null check in the test covers a missing, a doubled and a wrong effect.
        if (effects.size() != 1) return nullptr;
        return dynamic_cast<const PositionedSpriteEffect*>(effects[0].get());
    }

    // Must stay declared before the entity, because members are initialised in declaration order
    // and the entity is created from this world.
    Veltor::Testing::ShownEffectWorld shown;
    std::shared_ptr<SimEntity> entity;
    ConcealmentAnimation animation{"fx", "long", ""};
};

TEST(ConcealmentCallbacksTests, TheAnimationStaysWhereTheChangeHappenedUnlessItFollowsTheEntity) {
    for (bool follows : {false, true}) {
        SCOPED_TRACE(follows);
        AnimationWorld w;
        FakeConcealment state;
        state.follows = follows;
        QueueConcealmentAnimation(*w.entity, state, ConcealmentChange::Concealed, w.animation, w.shown.sequences.get());
        // Queueing does not add the effect at once; it appears during the next tick.
        EXPECT_TRUE(w.shown.World().Effects().empty());
        w.shown.World().Tick();
        ASSERT_NE(w.Only(), nullptr);
        // The entity moves only after the effect exists, which separates the two modes. Following
        // gives 6144 + 10 and 3072 - 20, so (6154, 3052, 30); staying keeps 4096 + 10 and 2048 -
        // 20, so (4106, 2028, 30).
        w.Spot().at = Int3Position(6144, 3072, 0);
        w.shown.World().Tick();
        w.shown.World().Tick();
        const Int3Position expected = follows ? Int3Position(6154, 3052, 30) : Int3Position(4106, 2028, 30);
        EXPECT_EQ(w.Only()->Position(), expected);
        EXPECT_TRUE(w.Only()->Started());
    }
}

TEST(ConcealmentCallbacksTests, NoAnimationWithoutAnImageASequenceOrSequences) {
    AnimationWorld w;
    FakeConcealment state;
    // These three calls each leave out one thing only: the image, the sequence name, then the
    // sequences object. A check that went missing would therefore let exactly one effect through.
    QueueConcealmentAnimation(*w.entity, state, ConcealmentChange::Revealed, {"", "long", ""}, w.shown.sequences.get());
    QueueConcealmentAnimation(*w.entity, state, ConcealmentChange::Revealed, {"fx", "", ""}, w.shown.sequences.get());
    QueueConcealmentAnimation(*w.entity, state, ConcealmentChange::Revealed, w.animation, nullptr);
    // Without this tick the list would be empty even if an effect had been queued, and the test
    // would prove nothing.
    w.shown.World().Tick();
    EXPECT_TRUE(w.shown.World().Effects().empty());
}

TEST(ConcealmentCallbacksTests, ThePositionSourcesReadTheCentreAnewOrKeepThePointOfTheChange) {
    AnimationWorld w;
    FakeConcealment state;
    ChangePositionSource following = MakeFollowingPosition(w.entity, state);
    // The centre is worked out here, before the entity moves, so this source has only a point to
    // go by and no entity to ask again.
    ChangePositionSource fixed = MakeFixedPosition(w.entity->CenterPosition(), state);
    EXPECT_EQ(following(), Int3Position(4106, 2028, 30));
    // Moving to (0, 0, 512) turns the following source into (10, -20, 542), as the offset is added
    // to the centre read at the time of the call.
    w.Spot().at = Int3Position(0, 0, 512);
    EXPECT_EQ(following(), Int3Position(10, -20, 542));
    EXPECT_EQ(fixed(), Int3Position(4106, 2028, 30));
    // A null entity is refused when the source is made, not later when it is first called.
    EXPECT_THROW(MakeFollowingPosition(nullptr, state), ArgumentNullError);
}

// Records the palette copies asked of it; copies keep its marked flag.
class PaletteProbe final : public SelfPreparedRenderable {
public:
    // The counter belongs to the test and is shared by a probe and its copies, so it must outlive
    // them and adds up over several probes.
    PaletteProbe(bool marked, bool keepsPalette, int32_t* copies)
        : marked_(marked), keepsPalette_(keepsPalette), copies_(copies) {}
    Int3Position Position() const override { return {}; }
    int32_t ZOffset() const override { return 0; }
    bool Marked() const override { return marked_; }
    RenderablePtr WithPalette(std::optional<PaletteReference>) const override {
        ++*copies_;
        // With keepsPalette false the probe counts the request but hands back itself, so the
        // caller sees an unchanged pointer.
        return keepsPalette_ ? std::make_shared<PaletteProbe>(marked_, keepsPalette_, copies_) : Self();
    }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return std::make_shared<PaletteProbe>(true, keepsPalette_, copies_); }
    void Render(const WorldDrawView&) const override {}
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

private:
    bool marked_;
    bool keepsPalette_;
    int32_t* copies_;
};

TEST(ConcealmentCallbacksTests, ThePaletteFilterRecoloursAllButOverlayItems) {
    int32_t copies = 0;
    // Even without a palette the filter still asks ordinary items for a copy, which is why the
    // sprite below comes back as a new object.
    PaletteFilter filter = MakePaletteFilter(std::nullopt);
    RenderablePtr sprite = std::make_shared<PaletteProbe>(false, true, &copies);
    RenderablePtr overlay = std::make_shared<PaletteProbe>(true, true, &copies);
    RenderablePtr plain = std::make_shared<PaletteProbe>(false, false, &copies);
    RenderablePtr line =
        std::make_shared<GradientLineItem>(Int3Position{}, Int3Position(10, 0, 0), 1.0f, ArgbColor(0xFF00FF00u));
    RenderablePtr recoloured = filter(sprite);
    EXPECT_NE(recoloured, sprite);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(filter(overlay), overlay);
    EXPECT_EQ(filter(line), line);
    // The count is still 1, so the overlay item and the line were passed through without asking
    // the probe for a copy that was then thrown away.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(filter(plain), plain);
    EXPECT_THROW(filter(nullptr), NullReferenceError);
}

struct DetectorWorld {
    DetectorWorld() {
        w.Start();
        config.Kinds = ModifierKindSet{"Sonar"};
        config.BaseRange = 5120;
        // Ranges in the tests are measured from this point, (8192, 8192, 0).
        hidden = w.Unit(w.enemy, {8192, 8192, 0});
    }
    SimEntity* Detector(ParticipantObject* owner, Int3Position at, const ModifierListComponentConfig& with) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ModifierListComponent>(&with));
        SimEntity* e = w.Unit(owner, at, std::move(parts));
        detectors.push_back(e);
        return e;
    }
    bool Sees(const SimEntity& detector) {
        return DetectorSees(w.viewer, state, *hidden, detector, detector.Get<ModifierListComponent>());
    }

    Testing::RulesWorld w;
    ModifierListComponentConfig config;
    FakeConcealment state;
    SimEntity* hidden = nullptr;
    std::vector<SimEntity*> detectors;
};

TEST(ConcealmentCallbacksTests, AnAlliedDetectorInTheWorldSeesUpToItsRangeInclusive) {
    DetectorWorld d;
    ModifierListComponentConfig far;
    far.Kinds = ModifierKindSet{"Sonar"};
    // 100000 squared is 10,000,000,000, while a signed 32-bit integer ends at 2,147,483,647.
    far.BaseRange = 100000; // its square needs 64 bits
    ModifierListComponentConfig radar;
    radar.Kinds = ModifierKindSet{"Radar"};
    radar.BaseRange = 5120;
    struct Case {
        const char* Name;
        ParticipantObject* Owner;
        Int3Position At;
        const ModifierListComponentConfig* Config;
        bool Sees;
    };
    ParticipantObject* viewer = d.w.viewer;
    ParticipantObject* ally = d.w.ally;
    ParticipantObject* enemy = d.w.enemy;
    // Range is compared in three dimensions. On the diagonal 3072² + 4096² is 26,214,400, exactly
    // 5120², so it is seen; a height of 4097 gives 26,222,593 and is not. The enemy and radar rows
    // sit at distance 0, so only alliance or kind can refuse them.
    const Case cases[] = {
        {"exactly at range", ally, {8192 - 5120, 8192, 0}, &d.config, true},
        {"one unit beyond", ally, {8192 - 5121, 8192, 0}, &d.config, false},
        {"at range on a diagonal", viewer, {8192 - 3072, 8192 + 4096, 0}, &d.config, true},
        {"height counts", ally, {8192 - 3072, 8192, 4097}, &d.config, false},
        {"not allied with the viewer", enemy, {8192, 8192, 0}, &d.config, false},
        {"no shared detection kind", ally, {8192, 8192, 0}, &radar, false},
        {"far range in 64 bits", ally, {8192 - 99999, 8192, 0}, &far, true},
        {"just beyond a far range", ally, {8192 - 100001, 8192, 0}, &far, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Detectors from earlier cases stay in the world, which does no harm because Sees asks
        // about this one alone.
        SimEntity* detector = d.Detector(c.Owner, c.At, *c.Config);
        EXPECT_EQ(d.Sees(*detector), c.Sees);
    }
}

TEST(ConcealmentCallbacksTests, ADetectorOutOfTheWorldNeverSeesAndAnyDetectorStopsAtTheFirstThatDoes) {
    DetectorWorld d;
    EXPECT_FALSE(AnyDetectorSees(d.w.viewer, d.state, *d.hidden));
    SimEntity* gone = d.Detector(d.w.ally, {8192, 8192, 0}, d.config);
    // Owner, kind and place would all let this detector see, so being out of the world is the only
    // reason left for the refusal.
    gone->SetInWorld(false);
    EXPECT_FALSE(d.Sees(*gone));
    EXPECT_FALSE(AnyDetectorSees(d.w.viewer, d.state, *d.hidden));
    d.Detector(d.w.enemy, {8192, 8192, 0}, d.config);
    EXPECT_FALSE(AnyDetectorSees(d.w.viewer, d.state, *d.hidden));
    // This detector is 192 units away and allied with the viewer. The two added before it remain
    // refused, so the change to true comes from this one.
    d.Detector(d.w.ally, {8192, 8000, 0}, d.config);
    EXPECT_TRUE(AnyDetectorSees(d.w.viewer, d.state, *d.hidden));
    // The enemy sees with its own detector, not the viewer's allies'.
    EXPECT_TRUE(AnyDetectorSees(d.w.enemy, d.state, *d.hidden));
}

} // namespace ConcealmentCallbacksTests
} // namespace Veltor::Common
