/*
 * Table-driven tests of the checks that judge an impact case: id sets in EffectTracker, the entity
 * rule in CaseOccupants, the numeric class of a sound in EffectKindClass and two helpers of
 * ScenarioChecks. The tracker and occupant tables build a new object for each row, so no row sees
 * ids left by another. Both start from the message "stale", so a passing check that leaves old
 * text in place fails its test. Sounds come from a fixed substitute, which lets the rows use
 * positions such as NaN.
 */
#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CaseOccupants.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectKindClass.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/EffectTracker.h"
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace CaseChecksTests {

// Position and finished flag stay as constructed, and the setters do nothing, so a classification
// depends only on these two values and the arguments passed beside the sound.
class FixedSound final : public PlayingSoundApi {
public:
    FixedSound(float position, bool finished) : position_(position), finished_(finished) {}
    float Volume() const override { return 1.0f; }
    void SetVolume(float) override {}
    float PositionSeconds() const override { return position_; }
    bool Finished() const override { return finished_; }
    void MoveTo(Int3Position) override {}

private:
    float position_;
    bool finished_;
};

TEST(EffectTrackerTest, PassesOnlyWhenEverySeenEffectWasDrawnAndHasGone) {
    const std::vector<int64_t> four = {1, 2, 3, 4};
    struct Case {
        std::vector<int64_t> seen, rendered, gone;
        const char* failsAt; // nullptr: passes
    };
    // The rows with id 5 hold four ids, as many as expected, yet must fail because 4 is missing:
    // comparing counts is not enough. In the last row all three sets agree, but only 3 of 4
    // effects were seen.
    const Case cases[] = {
        {four, four, four, nullptr},
        {four, four, {1, 2, 3, 5}, "gone"},
        {four, four, {1, 2, 3}, "gone"},
        {four, {1, 2, 3, 5}, four, "drawn"},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, "seen 3"},
    };
    for (const Case& c : cases) {
        EffectTracker tracker(4);
        tracker.AddSeenRange(c.seen);
        tracker.AddRenderedRange(c.rendered);
        tracker.AddGoneRange(c.gone);
        std::string message = "stale";
        EXPECT_EQ(tracker.Check(message), c.failsAt == nullptr);
        if (c.failsAt == nullptr) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(c.failsAt), std::string::npos) << message;
            // The last row never adds id 4, so there the digit has to come from the expected
            // count; in the other failing rows 4 is also the missing id.
            EXPECT_NE(message.find('4'), std::string::npos) << message;
        }
    }
}

TEST(EffectTrackerTest, IdsBelowOneAreNeverKept) {
    EffectTracker tracker(0);
    tracker.AddSeen(0);
    tracker.AddSeen(-7);
    // Four values leave one id: -1 and 0 are dropped, and the repeated 3 is kept once.
    tracker.AddGoneRange(std::vector<int64_t>{-1, 0, 3, 3});
    EXPECT_EQ(tracker.SeenCount(), 0);
    EXPECT_EQ(tracker.GoneCount(), 1);
    // RenderedIds() gives access to the tracker's own set, so an id added through it shows in
    // RenderedCount().
    EffectTracker::AddTo(tracker.RenderedIds(), 9);
    EXPECT_EQ(tracker.RenderedCount(), 1);
    // An expected count of 0 is accepted above, -1 is not. The try block is used because the
    // parameter name is checked as well as the error type.
    try {
        EffectTracker negative(-1);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "expectedCount");
    }
}

TEST(CaseOccupantsTest, PositionCasesNeedAnEmptyTargetEntityCasesTheirSubjectAlone) {
    struct Case {
        bool targetsEntity;
        std::vector<uint32_t> ids;
        bool absent;
        bool passes;
        const char* detail;
    };
    // The subject's id is 9 in every row. The ids {12, 9} are reported as "9,12", so the message
    // lists them in ascending order, not in the order given.
    const Case cases[] = {
        {false, {}, false, true, ""},
        {false, {}, true, true, ""},
        {false, {7}, false, false, "only 0 at the target; found 1 entities: 7."},
        {true, {9}, false, true, ""},
        {true, {}, true, false, "only 9 at the target; found 0 entities: ."},
        {true, {12, 9}, false, false, "only 9 at the target; found 2 entities: 9,12."},
        {true, {9, 9}, false, true, ""}, // each id once
        {true, {8}, false, false, "found 1 entities: 8."},
    };
    for (const Case& c : cases) {
        const CaseOccupants occupants(c.ids);
        std::string message = "stale";
        // A null occupant list counts as no entities: it passes a position case and fails an
        // entity case with "found 0 entities".
        EXPECT_EQ(CaseOccupants::Check(c.targetsEntity, 9, c.absent ? nullptr : &occupants, message), c.passes);
        if (c.passes)
            EXPECT_EQ(message, "");
        else
            EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    }
}

TEST(EffectKindClassTest, SortsObservedSounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float position;
        bool finished;
        uint8_t flag;
        int32_t expected;
    };
    // An unfinished sound is class 2 at a positive finite position and class 0 at zero, where -0.0
    // counts as zero. A finished sound at zero is class 3, as are negative, NaN and infinite
    // positions.
    const Case cases[] =
        {
            {0.5f, false, 0, 2},  {0.0f, false, 0, 0},  {-0.0f, false, 0, 0}, {-0.0f, true, 0, 3},
            {0.0f, true, 0, 3},   {-1.0f, false, 0, 3}, {nan, false, 0, 3},   {infinity, false, 0, 3},
            {-1.0f, false, 1, 1}, // the flag wins before the position is read
        };
    for (const Case& c : cases) {
        const FixedSound sound(c.position, c.finished);
        const EffectKindClass result = EffectKindClass::ClassifyDetail(&sound, c.flag);
        EXPECT_EQ(result.Class, c.expected) << c.position << " " << c.finished;
        EXPECT_EQ(result.Detail.empty(), c.expected == 0);
    }
    // Without a sound, a set flag does not help here; the calls below differ through their third
    // argument.
    EXPECT_EQ(EffectKindClass::ClassifyDetail(nullptr, 1).Class, 3);
    // A kind already held is judged on its flag, the sound unread.
    EXPECT_EQ(EffectKindClass::Classify(nullptr, 1, true).Class, 1);
    EXPECT_EQ(EffectKindClass::Classify(nullptr, 0, true).Class, 2);
    EXPECT_EQ(EffectKindClass::Classify(nullptr, 0, false).Class, 3);
}

TEST(ScenarioChecksTest, SmallHelpers) {
    EXPECT_FALSE(ScenarioChecks::IsSet(0));
    // A value other than 1 must count as set too, so a test of the lowest bit alone would fail
    // here.
    EXPECT_TRUE(ScenarioChecks::IsSet(128));
    struct Case {
        int32_t a, b, c, d, e, f;
        bool expected;
    };
    // With a = 10, b = -1 and b = 10 fail while b = 0 passes. Rows four and five differ only in f,
    // 5 against 4. The last row shows that b = 9, though below a, can still fail when d is 1.
    const Case cases[] = {
        {10, -1, 0, 0, 1, 0, false}, {10, 10, 0, 0, 1, 0, false}, {10, 0, 0, 0, 1, 0, true},
        {10, 0, 5, 2, 1, 5, true},   {10, 0, 5, 2, 1, 4, false},  {10, 9, 0, 1, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScenarioChecks::InWindow(c.a, c.b, c.c, c.d, c.e, c.f), c.expected) << c.b << " " << c.f;
    // Checked while compiling, so a constructor that stops being constexpr breaks the build, not a
    // test run.
    constexpr ScenarioChecks::Triple triple(1, 2, true);
    static_assert(triple.First == 1 && triple.Second == 2 && triple.Flag);
}

} // namespace CaseChecksTests
} // namespace Veltor::Yarv2
